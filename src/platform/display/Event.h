#pragma once

// Events of the display list.
//
//   auto e = std::make_shared<display::Event>("LOAD_MORE_ITEMS", /*bubbles*/ true, QVariant(item));
//   object->dispatchEvent(e);          // listeners of object, then of every parent while bubbling
//   e->target(), e->currentTarget()    // valid while the event is being dispatched
//   e->stopPropagation()               // no further object gets it (the current one finishes)
//   e->data()                          // the payload; typed events derive from
//                                      // mvc::ClonedEvent<TheirClass, display::Event>
//
// A display Event is also an mvc::Event, so the same object can be passed on to the bus. An
// event that is dispatched again while it is still travelling is copied (clone) first; one
// dispatched again later is reused with its propagation state reset.

#include "platform/mvc/ClonedEvent.h"

#include <QVariant>

namespace platform::display {

class DisplayObject;

class Event : public mvc::ClonedEvent<Event, mvc::Event> {
public:
    // Standard types. None of them bubbles.
    static const QString ADDED; // the object got a parent
    static const QString REMOVED; // the object is about to lose its parent
    static const QString ADDED_TO_STAGE; // the object (or an ancestor) was connected to the stage
    static const QString REMOVED_FROM_STAGE; // the object is about to be disconnected from the stage
    static const QString ENTER_FRAME; // once per display frame, to every listening object on a stage
    static const QString RESIZE; // the stage's size changed
    static const QString RENDER; // on the stage, right before it is drawn
    static const QString CHANGE;
    static const QString COMPLETE;
    static const QString IO_ERROR;
    static const QString TRIGGERED;
    static const QString CLOSE;

    explicit Event(QString type, bool bubbles = false, QVariant data = {});

    const QVariant& data() const { return _data; }
    void setData(QVariant data) { _data = std::move(data); }

    DisplayObject* target() const { return _target; }
    DisplayObject* currentTarget() const { return _currentTarget; }
    void stopPropagation() { _stopsPropagation = true; }
    bool isPropagationStopped() const { return _stopsPropagation; }
    bool isDispatching() const { return _dispatching; }

    // A copy starts fresh: no target, not stopped, not travelling.
    Event(const Event& other);

    QString toString() const override;

private:
    friend class DisplayObject;
    friend class TouchProcessor;
    QVariant _data;
    DisplayObject* _target = nullptr;
    DisplayObject* _currentTarget = nullptr;
    bool _stopsPropagation = false;
    bool _dispatching = false;
};

// ENTER_FRAME, with the time since the previous frame.
class EnterFrameEvent : public mvc::ClonedEvent<EnterFrameEvent, Event> {
public:
    explicit EnterFrameEvent(double passedTime);
    double passedTime() const { return _passedTime; }

private:
    double _passedTime;
};

// RESIZE on the stage.
class ResizeEvent : public mvc::ClonedEvent<ResizeEvent, Event> {
public:
    ResizeEvent(double width, double height);
    double width() const { return _width; }
    double height() const { return _height; }

private:
    double _width;
    double _height;
};

using EventPtr = std::shared_ptr<Event>;

} // namespace platform::display
