/*
 * Holds one display object's placement, appearance and listeners, and converts points and
 * rectangles between coordinate spaces. A geometry, alpha or visibility setter that finds a new
 * value stores it and tells the stage, if there is one, through changed() or placementChanged().
 * The matrix is rebuilt only when next asked for, and bounds and point conversions multiply such
 * matrices up the parent chain. Events climb the same chain: dispatchEvent() fixes the path, then
 * deliver() runs on one object after another.
 */
#include "platform/display/DisplayObject.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/logging/Log.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::display {

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() = default;

// The cached matrix is marked stale before the stage hears of the change, so that a bounds query
// made from there on uses the new values.
void DisplayObject::changed()
{
    _matrixValid = false;
    placementChanged();
}

void DisplayObject::setRequiresRedraw()
{
    _contentChanged = true;
    if (_stage)
        _stage->markChanged(*this);
}

void DisplayObject::placementChanged()
{
    if (_stage)
        _stage->markChanged(*this);
}

void DisplayObject::setCachedAsPicture(bool value)
{
    if (value == cachedAsPicture())
        return;
    if (value)
        _picture = std::make_unique<Picture>();
    else
        _picture.reset();
    // Faded as one layer or child by child: the pixels differ where children overlap.
    setRequiresRedraw();
}

void DisplayObject::setX(double value)
{
    if (_x != value) {
        _x = value;
        changed();
    }
}

void DisplayObject::setY(double value)
{
    if (_y != value) {
        _y = value;
        changed();
    }
}

void DisplayObject::setPosition(double x, double y)
{
    setX(x);
    setY(y);
}

void DisplayObject::setPivotX(double value)
{
    if (_pivotX != value) {
        _pivotX = value;
        changed();
    }
}

void DisplayObject::setPivotY(double value)
{
    if (_pivotY != value) {
        _pivotY = value;
        changed();
    }
}

void DisplayObject::setScaleX(double value)
{
    if (_scaleX != value) {
        _scaleX = value;
        changed();
    }
}

void DisplayObject::setScaleY(double value)
{
    if (_scaleY != value) {
        _scaleY = value;
        changed();
    }
}

void DisplayObject::setScale(double value)
{
    setScaleX(value);
    setScaleY(value);
}

void DisplayObject::setRotation(double degrees)
{
    if (_rotation != degrees) {
        _rotation = degrees;
        changed();
    }
}

void DisplayObject::setAlpha(double value)
{
    // Clamped before the comparison, so 1.5 on an opaque object becomes 1 and marks nothing. The
    // matrix does not depend on alpha, hence placementChanged() and not changed().
    value = std::clamp(value, 0.0, 1.0);
    if (_alpha != value) {
        _alpha = value;
        placementChanged();
    }
}

void DisplayObject::setVisible(bool value)
{
    if (_visible != value) {
        _visible = value;
        placementChanged();
    }
}

void DisplayObject::setTouchable(bool value)
{
    _touchable = value;
}

const QTransform& DisplayObject::transformationMatrix() const
{
    if (!_matrixValid) {
        // QTransform applies the later calls to a point first, so it passes through these steps
        // from the bottom up: pivot to the origin, scale, rotation, move to (x, y). With x 10,
        // pivotX 5 and scaleX 2, own x 7 becomes (7 - 5) * 2 + 10 = 14, and the pivot itself lands
        // on 10.
        QTransform m;
        m.translate(_x, _y);
        if (_rotation != 0)
            m.rotate(_rotation);
        if (_scaleX != 1 || _scaleY != 1)
            m.scale(_scaleX, _scaleY);
        if (_pivotX != 0 || _pivotY != 0)
            m.translate(-_pivotX, -_pivotY);
        _matrix = m;
        _matrixValid = true;
    }
    return _matrix;
}

QTransform DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const
{
    if (targetSpace == this)
        return {};
    if (targetSpace == _parent && _parent)
        return transformationMatrix();
    // Up to the target when it is an ancestor; otherwise to global space (the root's transform
    // included, which for a stage is the identity) and back down.
    QTransform toAncestor;
    // The left factor acts first, so each step up appends a matrix on the right. With a null
    // target the loop ends with o null too, which counts as reaching it and gives the global
    // transform.
    const DisplayObject* o = this;
    for (; o && o != targetSpace; o = o->_parent)
        toAncestor = toAncestor * o->transformationMatrix();
    if (o == targetSpace)
        return toAncestor;
    // inverted() yields the identity for a matrix without an inverse, such as that of a target
    // with scaleX 0; the result then stays in global coordinates.
    QTransform targetToGlobal;
    for (const DisplayObject* t = targetSpace; t; t = t->_parent)
        targetToGlobal = targetToGlobal * t->transformationMatrix();
    return toAncestor * targetToGlobal.inverted();
}

QRectF DisplayObject::localBounds() const
{
    return {};
}

QRectF DisplayObject::getBounds(const DisplayObject* targetSpace) const
{
    // mapRect() returns the upright box around the mapped rectangle: 100 by 50 turned by 90
    // degrees measures 50 by 100.
    return getTransformationMatrix(targetSpace).mapRect(localBounds());
}

double DisplayObject::width() const
{
    return getBounds(_parent).width();
}

double DisplayObject::height() const
{
    return getBounds(_parent).height();
}

namespace {

bool sameExtent(double actual, double wanted)
{
    // The tolerance grows with the wanted size but never falls below 1e-9: for 200 it is 2e-7.
    return std::abs(actual - wanted) <= 1e-9 * std::max(1.0, std::abs(wanted));
}

} // namespace

void DisplayObject::setWidth(double value)
{
    // Scale so that the bounds in the parent take the width asked for.
    if (_scaleX == 0)
        setScaleX(1);
    const double actual = width();
    // Rescaling to the width it has would drift by rounding at each call: a layout that sets the
    // same width every pass would then change the object every frame.
    if (sameExtent(actual, value))
        return;
    // The present scale produces the actual width, so it is multiplied by the ratio: scale 2
    // showing 100 becomes 3 for a width of 150. The sign survives, so a mirrored object stays
    // mirrored.
    if (actual > 0)
        setScaleX(_scaleX * value / actual);
    else if (value == 0)
        setScaleX(0);
}

void DisplayObject::setHeight(double value)
{
    // A scale of 0 leaves no height to take a ratio from, so measuring starts again from 1.
    if (_scaleY == 0)
        setScaleY(1);
    const double actual = height();
    if (sameExtent(actual, value))
        return;
    if (actual > 0)
        setScaleY(_scaleY * value / actual);
    else if (value == 0)
        setScaleY(0);
}

QPointF DisplayObject::localToGlobal(const QPointF& localPoint) const
{
    return getTransformationMatrix(nullptr).map(localPoint);
}

QPointF DisplayObject::globalToLocal(const QPointF& globalPoint) const
{
    // An object flattened by a zero scale has no inverse; Qt then supplies the identity and the
    // point comes back unchanged.
    return getTransformationMatrix(nullptr).inverted().map(globalPoint);
}

DisplayObject* DisplayObject::hitTest(const QPointF& localPoint)
{
    if (!_visible || !_touchable)
        return nullptr;
    const QRectF area = _hitArea ? *_hitArea : localBounds();
    return hitContains(area, localPoint) ? this : nullptr;
}

DisplayObject* DisplayObject::root()
{
    DisplayObject* o = this;
    while (o->_parent)
        o = o->_parent;
    return o;
}

bool DisplayObject::isAncestorOf(const DisplayObject* other) const
{
    for (const DisplayObject* o = other; o; o = o->_parent)
        if (o == this)
            return true;
    return false;
}

void DisplayObject::removeFromParent(bool dispose)
{
    // The parent may hold the last reference, in which case this object is gone once the call
    // returns; no member may be touched after it.
    if (_parent)
        _parent->removeChild(this, dispose);
    else if (dispose)
        this->dispose();
}

void DisplayObject::dispose()
{
    _disposed = true;
    removeEventListeners();
}

mvc::ListenerId DisplayObject::addEventListener(const QString& type, mvc::Listener listener, int priority)
{
    if (!_listeners)
        _listeners = std::make_unique<mvc::EventDispatcher>();
    return _listeners->addEventListener(type, std::move(listener), priority);
}

void DisplayObject::removeEventListener(const QString& type, mvc::ListenerId id)
{
    if (_listeners)
        _listeners->removeEventListener(type, id);
}

void DisplayObject::removeEventListeners()
{
    if (_listeners)
        _listeners->removeAllListeners();
}

bool DisplayObject::hasEventListener(const QString& type) const
{
    return _listeners && _listeners->hasEventListener(type);
}

bool DisplayObject::deliver(const mvc::EventPtr& event, Event* displayEvent)
{
    if (!_listeners || !_listeners->hasEventListener(event->type()))
        return true;
    if (displayEvent)
        displayEvent->_currentTarget = this;
    // dispatchEvent holds every object on the path, and dispose() only empties the listener list,
    // so the dispatcher stays valid even when a listener disposes or removes this object.
    return _listeners->dispatchEvent(event);
}

bool DisplayObject::dispatchEvent(const mvc::EventPtr& event)
{
    if (!event)
        return true;
    mvc::EventPtr travelling = event;
    auto displayEvent = std::dynamic_pointer_cast<Event>(event);
    // An event sent on from inside one of its own listeners is still travelling. A copy makes the
    // second trip, so the outer dispatch keeps its target, current target and stop flag.
    if (displayEvent && displayEvent->_dispatching) {
        travelling = displayEvent->clone();
        displayEvent = std::dynamic_pointer_cast<Event>(travelling);
    }
    if (!event->bubbles() && !hasEventListener(event->type()))
        return true;

    // The path is fixed when the dispatch starts and held, so listeners may rearrange the tree.
    std::vector<std::shared_ptr<DisplayObject>> held;
    std::vector<DisplayObject*> path;
    // A non-bubbling event gets a path of one object. An object not owned by a shared_ptr gives no
    // strong pointer: it is still visited, but its owner must keep it alive meanwhile.
    for (DisplayObject* o = this; o; o = event->bubbles() ? o->_parent : nullptr) {
        path.push_back(o);
        if (auto strong = o->weak_from_this().lock())
            held.push_back(std::move(strong));
    }

    if (displayEvent) {
        displayEvent->_target = this;
        displayEvent->_stopsPropagation = false;
        displayEvent->_dispatching = true;
    }
    bool ok = true;
    for (DisplayObject* o : path) {
        // deliver() stands before ok, so that a failure lower down does not short-circuit the
        // calls for the parents.
        ok = o->deliver(travelling, displayEvent.get()) && ok;
        if (displayEvent && displayEvent->_stopsPropagation)
            break;
    }
    if (displayEvent) {
        displayEvent->_dispatching = false;
        displayEvent->_currentTarget = nullptr;
    }
    return ok;
}

bool DisplayObject::dispatchEventWith(const QString& type, bool bubbles, const QVariant& data)
{
    if (!bubbles && !hasEventListener(type))
        return true;
    return dispatchEvent(std::make_shared<Event>(type, bubbles, data));
}

void DisplayObject::render(Painter&)
{
}

} // namespace platform::display
