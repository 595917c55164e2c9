/*
 * Plays touch gestures into a stage's touch processor under a clock that moves only by hand. Every
 * gesture is broken into calls of step(), which advances the time before it hands over the points,
 * so the processor sees the new time while handling them.
 */
#include "support/TouchDriver.h"

namespace test {

using platform::display::TouchPhase;
using platform::display::TouchProcessor;

TouchDriver::TouchDriver(const std::shared_ptr<platform::display::Stage>& stage, double stepSeconds)
    : _stage(stage)
    , _step(stepSeconds)
    , _time(std::make_shared<double>(0.0))
{
    // The processor may keep this clock longer than the driver lives; the weak pointer then yields
    // 0 instead of reading freed memory.
    std::weak_ptr<double> time = _time;
    _stage->touchProcessor().setClock([time] {
        auto t = time.lock();
        return t ? *t : 0.0;
    });
}

void TouchDriver::step(const std::vector<TouchProcessor::Point>& points)
{
    *_time += _step;
    _stage->touchProcessor().process(points);
}

void TouchDriver::began(int id, const QPointF& p)
{
    step({ { id, TouchPhase::Began, p } });
}

void TouchDriver::moved(int id, const QPointF& p)
{
    step({ { id, TouchPhase::Moved, p } });
}

void TouchDriver::ended(int id, const QPointF& p)
{
    step({ { id, TouchPhase::Ended, p } });
}

void TouchDriver::tap(const QPointF& p, int id)
{
    began(id, p);
    ended(id, p);
}

void TouchDriver::drag(const QPointF& from, const QPointF& to, int moves, int id)
{
    began(id, from);
    // Counting from 1 skips the starting point and lands the last move on `to`: from x 0 to 80 in
    // 8 moves gives 10, 20, up to 80.
    for (int i = 1; i <= moves; ++i)
        moved(id, from + (to - from) * (static_cast<double>(i) / moves));
    ended(id, to);
}

void TouchDriver::twoFingers(
    const QPointF& a0, const QPointF& b0, const QPointF& a1, const QPointF& b1, int moves)
{
    step({ { 0, TouchPhase::Began, a0 }, { 1, TouchPhase::Began, b0 } });
    for (int i = 1; i <= moves; ++i) {
        const double k = static_cast<double>(i) / moves;
        step({ { 0, TouchPhase::Moved, a0 + (a1 - a0) * k }, { 1, TouchPhase::Moved, b0 + (b1 - b0) * k } });
    }
    step({ { 0, TouchPhase::Ended, a1 }, { 1, TouchPhase::Ended, b1 } });
}

} // namespace test
