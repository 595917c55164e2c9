/*
 * Passes the stage's frame times on as ticks through a single ENTER_FRAME listener, added when
 * ticking starts and removed when it ends; once the stage has gone, both do nothing.
 */
#include "platform/animation/StageClock.h"

namespace platform::animation {

StageClock::StageClock(const display::StagePtr& stage)
    : _stage(stage)
{
    _elapsed.start();
}

StageClock::~StageClock()
{
    // The listener captures this, so it must leave the stage before the clock goes.
    tickingChanged(false);
}

double StageClock::nowMs() const
{
    return static_cast<double>(_elapsed.nsecsElapsed()) / 1.0e6;
}

void StageClock::tickingChanged(bool ticking)
{
    const auto stage = _stage.lock();
    if (!stage)
        return;
    if (ticking && !_frameListener) {
        _frameListener = stage->addEventListener<display::EnterFrameEvent>(display::Event::ENTER_FRAME,
            [this](const std::shared_ptr<display::EnterFrameEvent>& e) { tick(e->passedTime()); });
    } else if (!ticking && _frameListener) {
        stage->removeEventListener(display::Event::ENTER_FRAME, std::exchange(_frameListener, 0));
    }
}

} // namespace platform::animation
