#pragma once

// Turns raw touch points into TouchEvents on a stage.
//
//   processor.process({{id, TouchPhase::Began, stagePoint}, ...});   // one input step
//   processor.begin(id, p) / move(id, p) / end(id, p)                 // one point per step
//   processor.cancelAll()                                             // ends every touch
//
// A touch takes the object hit at its start as its target and keeps it (and the parents it had
// then) until it ends. In each step, touches that are down but not listed become Stationary;
// the step's event goes to the target of every touch, changed ones first, bubbling, and no
// object hears the same step twice. Timestamps come from clock() (seconds); tests set their own.

#include "platform/display/Touch.h"

#include <QPointF>

#include <functional>
#include <memory>
#include <vector>

namespace platform::display {

class DisplayObject;
class Stage;

class TouchProcessor {
public:
    struct Point {
        int id;
        TouchPhase phase;
        QPointF position;
    };

    explicit TouchProcessor(Stage& stage);
    ~TouchProcessor();

    void process(const std::vector<Point>& points);
    void begin(int id, const QPointF& position) { process({ { id, TouchPhase::Began, position } }); }
    void move(int id, const QPointF& position) { process({ { id, TouchPhase::Moved, position } }); }
    void end(int id, const QPointF& position) { process({ { id, TouchPhase::Ended, position } }); }
    void cancelAll();

    int activeTouchCount() const { return static_cast<int>(_touches.size()); }
    bool isTouchDown(int id) const;

    void setClock(std::function<double()> clock) { _clock = std::move(clock); }
    double now() const;
    // Two taps closer than this in time (seconds) and distance (stage pixels) count up tapCount.
    double multiTapTime = 0.3;
    double multiTapDistance = 25;

private:
    TouchPtr find(int id) const;

    Stage& _stage;
    std::vector<TouchPtr> _touches;
    std::function<double()> _clock;
    QPointF _lastTapPosition;
    double _lastTapTime = -1;
    int _lastTapCount = 0;
};

} // namespace platform::display
