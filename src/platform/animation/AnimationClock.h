#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform::animation {

// A source of animation ticks. Listeners get the seconds since the previous tick; the clock only
// needs to produce ticks while it has listeners, so an idle application draws no frames.
class AnimationClock {
public:
    using TickListener = std::function<void(double seconds)>;
    using ListenerId = std::uint64_t;

    AnimationClock() = default;
    AnimationClock(const AnimationClock&) = delete;
    AnimationClock& operator=(const AnimationClock&) = delete;
    virtual ~AnimationClock();

    // Milliseconds on this clock's own time line (monotonic).
    virtual double nowMs() const = 0;

    ListenerId addTickListener(TickListener listener);
    void removeTickListener(ListenerId id);
    bool hasTickListeners() const { return !_listeners.empty(); }

protected:
    // Implementations call this once per frame. Each listener runs guarded; one removed during the
    // tick before its turn is skipped, one added during the tick waits for the next.
    void tick(double seconds);
    // Called when the first listener arrives or the last one leaves: start or stop the frame source.
    virtual void tickingChanged(bool /*ticking*/) { }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<TickListener> listener;
    };
    std::vector<Entry> _listeners;
    ListenerId _nextId = 1;
};

} // namespace platform::animation
