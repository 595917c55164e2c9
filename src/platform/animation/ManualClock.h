#pragma once

#include "platform/animation/AnimationClock.h"

namespace platform::animation {

// A clock that moves only when told to, for deterministic tests.
class ManualClock : public AnimationClock {
public:
    static constexpr double FrameMs = 1000.0 / 60.0;

    double nowMs() const override { return _nowMs; }

    // Moves the time on by ms and delivers it as one tick.
    void advance(double ms);
    // Delivers count ticks of one display frame each, as the stage would at 60 frames a second.
    void advanceFrames(int count, double frameMs = FrameMs);

private:
    double _nowMs = 0.0;
};

} // namespace platform::animation
