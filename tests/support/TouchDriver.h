#pragma once

// Synthetic touches on a stage, in stage coordinates, through the stage's touch processor (the
// same path real input takes). Time is manual: every step advances the processor's clock by
// `stepSeconds` unless a time is given with at().
//
//   test::TouchDriver touch(stage);
//   touch.tap({100, 200});                       // began + ended, one finger
//   touch.began(0, {10, 10}); touch.moved(0, {50, 10}); touch.ended(0, {50, 10});
//   touch.drag({10, 10}, {300, 10}, 10);          // began, 10 moves, ended
//   touch.twoFingers({100,100}, {200,100}, {50,100}, {250,100}, 5);   // a pinch outwards
//   touch.wait(0.5);                             // lets time pass without input

#include "platform/display/Stage.h"
#include "platform/display/TouchProcessor.h"

#include <QPointF>

#include <memory>
#include <vector>

namespace test {

class TouchDriver {
public:
    explicit TouchDriver(
        const std::shared_ptr<platform::display::Stage>& stage, double stepSeconds = 1.0 / 60);

    double now() const { return *_time; }
    void wait(double seconds) { *_time += seconds; }

    void began(int id, const QPointF& p);
    void moved(int id, const QPointF& p);
    void ended(int id, const QPointF& p);
    // Several points in one input step (e.g. two fingers moving together).
    void step(const std::vector<platform::display::TouchProcessor::Point>& points);

    void tap(const QPointF& p, int id = 0);
    void drag(const QPointF& from, const QPointF& to, int moves = 8, int id = 0);
    // Two fingers from (a0, b0) to (a1, b1), moving together in `moves` steps, then lifted.
    void twoFingers(
        const QPointF& a0, const QPointF& b0, const QPointF& a1, const QPointF& b1, int moves = 8);

private:
    std::shared_ptr<platform::display::Stage> _stage;
    double _step;
    std::shared_ptr<double> _time;
};

} // namespace test
