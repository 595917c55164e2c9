#pragma once

#include "platform/animation/AnimationClock.h"
#include "platform/display/Stage.h"

#include <QElapsedTimer>

namespace platform::animation {

// Ticks on the stage's display frames: while it has tick listeners it listens to the stage's
// ENTER_FRAME, and so tells the host that frames are wanted (the host runs frames while any object
// on the stage listens to ENTER_FRAME). nowMs is real time, which goes on between frames.
class StageClock : public AnimationClock {
public:
    explicit StageClock(const display::StagePtr& stage);
    ~StageClock() override;

    double nowMs() const override;

protected:
    void tickingChanged(bool ticking) override;

private:
    std::weak_ptr<display::Stage> _stage;
    mvc::ListenerId _frameListener = 0;
    QElapsedTimer _elapsed;
};

} // namespace platform::animation
