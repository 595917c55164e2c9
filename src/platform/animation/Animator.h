#pragma once

#include "platform/animation/AnimationClock.h"
#include "platform/animation/DelayedCall.h"
#include "platform/animation/Tween.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace platform::animation {

class Animator;

// A built tween that nobody started is a mistake that shows nowhere else.
void warnNeverStarted();

// Collects the properties and options of one tween; start() hands it to the animator.
template <class T> class [[nodiscard]] TweenBuilder {
public:
    TweenBuilder(Animator& animator, const std::shared_ptr<T>& target, double seconds)
        : _animator(animator)
        , _tween(std::make_shared<Tween>(std::weak_ptr<T>(target), identityOf(target.get()), seconds))
    {
    }
    TweenBuilder(const TweenBuilder&) = delete;
    TweenBuilder& operator=(const TweenBuilder&) = delete;
    ~TweenBuilder()
    {
        if (!_started)
            warnNeverStarted();
    }

    template <class U> TweenBuilder& to(const NumberProperty<U>& property, double value)
    {
        static_assert(std::is_base_of_v<U, T>, "the property belongs to another class");
        _tween->addTrack(std::make_unique<NumberTrack<T, U>>(property, value));
        return *this;
    }
    template <class U> TweenBuilder& to(const ColourProperty<U>& property, const QColor& value)
    {
        static_assert(std::is_base_of_v<U, T>, "the property belongs to another class");
        _tween->addTrack(std::make_unique<ColourTrack<T, U>>(property, value));
        return *this;
    }
    TweenBuilder& delay(double seconds)
    {
        _tween->setDelay(seconds);
        return *this;
    }
    TweenBuilder& easing(const QEasingCurve& curve)
    {
        _tween->setEasing(curve);
        return *this;
    }
    TweenBuilder& onUpdate(std::function<void()> fn)
    {
        _tween->setOnUpdate(std::move(fn));
        return *this;
    }
    TweenBuilder& onComplete(std::function<void()> fn)
    {
        _tween->setOnComplete(std::move(fn));
        return *this;
    }

    // Starts the tween: it takes its properties over from running tweens of the same target.
    AnimationHandle start();

private:
    Animator& _animator;
    std::shared_ptr<Tween> _tween;
    bool _started = false;
};

// Runs tweens, delayed calls and other animatables on one clock. It owns its tweens and delayed calls;
// other animatables (frame animations) it only references, and drops them when they go.
//
// Replacement: a tween started for a property of a target ends the running tween of that property of
// that target; a tween that loses all its properties this way ends without its completion.
class Animator {
public:
    explicit Animator(std::shared_ptr<AnimationClock> clock);
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;
    ~Animator();

    // The application's animator, used by views and controls. Until one is set it is made on a
    // TimerClock. setShared returns the previous one (tests put one on a ManualClock and restore it).
    static Animator& shared();
    static std::shared_ptr<Animator> setShared(std::shared_ptr<Animator> animator);

    const std::shared_ptr<AnimationClock>& clock() const { return _clock; }

    template <class T> TweenBuilder<T> tween(const std::shared_ptr<T>& target, double seconds)
    {
        return TweenBuilder<T>(*this, target, seconds);
    }
    AnimationHandle add(std::shared_ptr<Tween> tween);

    AnimationHandle delayedCall(double seconds, std::function<void()> fn);
    // Dropped unrun if owner has gone when the time comes.
    template <class T>
    AnimationHandle delayedCall(const std::shared_ptr<T>& owner, double seconds, std::function<void()> fn)
    {
        return addOwned(std::make_shared<DelayedCall>(std::weak_ptr<const T>(owner), seconds, std::move(fn)));
    }

    // Referenced weakly: the caller keeps it alive and removes it when done.
    void add(const std::shared_ptr<Animatable>& animatable);
    void remove(const Animatable* animatable);
    bool contains(const Animatable* animatable) const;

    // Stops every running tween of the target; no completion runs.
    template <class T> void removeTweens(const std::shared_ptr<T>& target)
    {
        removeTweensOf(identityOf(target.get()));
    }
    template <class T> bool isTweening(const std::shared_ptr<T>& target) const
    {
        return isTweeningOf(identityOf(target.get()));
    }
    void removeTweensOf(const void* identity);
    bool isTweeningOf(const void* identity) const;

    // Drops everything without running any completion.
    void clear();
    // What is running or waiting (tweens, delayed calls, referenced animatables).
    int count() const;

    // Moves everything on; the clock calls it on each tick.
    void advanceTime(double seconds);

private:
    struct Entry {
        std::shared_ptr<Stoppable> owned;
        std::weak_ptr<Animatable> referenced;
        Tween* tween = nullptr;
        bool removed = false;

        std::shared_ptr<Animatable> object() const;
        bool alive() const;
    };

    AnimationHandle addOwned(std::shared_ptr<Stoppable> animation, Tween* tween = nullptr);
    void compact();
    void updateTicking();

    std::shared_ptr<AnimationClock> _clock;
    AnimationClock::ListenerId _tickId = 0;
    std::vector<Entry> _entries;
    int _advancing = 0;
};

template <class T> AnimationHandle TweenBuilder<T>::start()
{
    _started = true;
    return _animator.add(_tween);
}

} // namespace platform::animation
