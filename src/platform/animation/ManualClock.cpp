/*
 * Moves the time first and ticks afterwards, in seconds, so listeners already read the new time.
 */
#include "platform/animation/ManualClock.h"

namespace platform::animation {

void ManualClock::advance(double ms)
{
    _nowMs += ms;
    tick(ms / 1000.0);
}

void ManualClock::advanceFrames(int count, double frameMs)
{
    for (int i = 0; i < count; ++i)
        advance(frameMs);
}

} // namespace platform::animation
