#pragma once

#include "platform/animation/AnimationClock.h"

#include <QElapsedTimer>
#include <QTimer>

namespace platform::animation {

// Real time at 60 ticks a second from a precise QTimer, running only while listened to. Serves
// where no stage gives display frames (before the stage exists, headless programs).
class TimerClock : public AnimationClock {
public:
    TimerClock();

    double nowMs() const override;

protected:
    void tickingChanged(bool ticking) override;

private:
    void onTimer();

    QElapsedTimer _elapsed;
    QTimer _timer;
    double _lastMs = 0.0;
};

} // namespace platform::animation
