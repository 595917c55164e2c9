#pragma once

#include <memory>
#include <type_traits>

namespace platform::animation {

// Anything the animator moves on each tick.
class Animatable {
public:
    virtual ~Animatable() = default;
    // Moves on by seconds. Returns false once finished, and the animator lets it go.
    virtual bool advanceTime(double seconds) = 0;
};

// An animation the animator owns and that ends by itself or when stopped: a tween, a delayed call.
class Stoppable : public Animatable {
public:
    // Ends it where it is; no completion runs.
    void stop() { _active = false; }
    bool isActive() const { return _active; }

private:
    bool _active = true;
};

// What the caller keeps of a tween or delayed call: it does not keep the animation alive.
class AnimationHandle {
public:
    AnimationHandle() = default;
    explicit AnimationHandle(std::weak_ptr<Stoppable> animation)
        : _animation(std::move(animation))
    {
    }

    // A tween stops where it is without its completion; a delayed call is cancelled.
    void stop()
    {
        if (const auto a = _animation.lock())
            a->stop();
    }
    void cancel() { stop(); }
    bool isActive() const
    {
        const auto a = _animation.lock();
        return a && a->isActive();
    }

private:
    std::weak_ptr<Stoppable> _animation;
};

// The address that names a target, the same whichever base class pointer it is reached through.
template <class T> const void* identityOf(const T* object)
{
    if constexpr (std::is_polymorphic_v<T>)
        return dynamic_cast<const void*>(object);
    else
        return static_cast<const void*>(object);
}

} // namespace platform::animation
