/*
 * Measures the real time between timer shots and ticks with that, so a late shot gives a longer
 * tick and no time is lost.
 */
#include "platform/animation/TimerClock.h"

namespace platform::animation {

TimerClock::TimerClock()
{
    _elapsed.start();
    _timer.setTimerType(Qt::PreciseTimer);
    _timer.setInterval(16);
    QObject::connect(&_timer, &QTimer::timeout, [this] { onTimer(); });
}

double TimerClock::nowMs() const
{
    return static_cast<double>(_elapsed.nsecsElapsed()) / 1.0e6;
}

void TimerClock::tickingChanged(bool ticking)
{
    if (ticking) {
        // Starts the measure afresh, or the first tick would include the time the timer stood
        // still.
        _lastMs = nowMs();
        _timer.start();
    } else {
        _timer.stop();
    }
}

void TimerClock::onTimer()
{
    const double now = nowMs();
    const double elapsedMs = now - _lastMs;
    _lastMs = now;
    tick(elapsedMs / 1000.0);
}

} // namespace platform::animation
