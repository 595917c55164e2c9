#pragma once

// The base of everything on the display list.
//
// Ownership: objects live in std::shared_ptr (make them with std::make_shared); a container owns
// its children; parent() is a plain back pointer.
//
// Geometry, in the parent's coordinates unless said otherwise:
//   x, y            position of the pivot point
//   pivotX, pivotY  the point of the object's own coordinates that sits at (x, y), about which it
//                   rotates and scales
//   scaleX, scaleY  may be negative (mirroring);  rotation in degrees, clockwise
//   width, height   of the bounds in the parent; setting one changes the scale (controls of the
//                   toolkit override them to mean their own size)
//   transformationMatrix()          own coordinates -> parent coordinates (QTransform)
//   getTransformationMatrix(space)  own coordinates -> space (nullptr: the stage / the root)
//   getBounds(space), localToGlobal(p), globalToLocal(p)
//
// Appearance and input: alpha (0 still takes touches), visible, touchable (both false: no
// touches for the object and its children), name, setHitArea(rect) for a touch area larger than
// the bounds, hitTest(localPoint) -> the object hit or nullptr.
//
// Events: addEventListener / removeEventListener / dispatchEvent (bubbling display events, see
// Event.h). Typed listeners: addEventListener<TouchEvent>(type, [](const std::shared_ptr<TouchEvent>&){}).
// The object is an mvc::IEventDispatcher, so a ListenerGroup can hold view listeners.
//
// Stage: stage() is the stage the object is on (nullptr when off it); ADDED_TO_STAGE and
// REMOVED_FROM_STAGE reach every object of a subtree inside the add or remove call.
//
// Drawing: render(Painter&) draws the object in its own coordinates; any change that alters
// what is drawn calls setRequiresRedraw(), which marks the object for the stage's next frame: the
// frame repaints where the object was drawn last and where it is now (Stage.h).
//
// Drawn as a picture: setCachedAsPicture(true) makes a frame that draws the object at part opacity
// draw it and its children once into a picture of their own, in device pixels, and then draw that
// picture at the opacity, frame after frame. The picture is drawn again when anything inside
// changes or leaves, when the object itself changes other than by its opacity or visibility, and
// when it stands elsewhere on the device. The subtree fades as one layer (what lies below one of
// its children does not show through it). At full opacity, or with a native widget inside that is
// placed while drawn, it is drawn as usual.

#include "platform/display/Event.h"
#include "platform/mvc/EventDispatcher.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <functional>
#include <memory>
#include <optional>

namespace platform::display {

class DisplayObjectContainer;
class Painter;
class Stage;

class DisplayObject : public mvc::IEventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    ~DisplayObject() override;

    // -- geometry
    double x() const { return _x; }
    double y() const { return _y; }
    void setX(double value);
    void setY(double value);
    void setPosition(double x, double y);
    double pivotX() const { return _pivotX; }
    double pivotY() const { return _pivotY; }
    void setPivotX(double value);
    void setPivotY(double value);
    double scaleX() const { return _scaleX; }
    double scaleY() const { return _scaleY; }
    void setScaleX(double value);
    void setScaleY(double value);
    void setScale(double value);
    double rotation() const { return _rotation; }
    void setRotation(double degrees);

    virtual double width() const;
    virtual double height() const;
    virtual void setWidth(double value);
    virtual void setHeight(double value);

    const QTransform& transformationMatrix() const;
    QTransform getTransformationMatrix(const DisplayObject* targetSpace) const;
    // The object's own bounds in its coordinates (leaves: their natural size).
    virtual QRectF localBounds() const;
    virtual QRectF getBounds(const DisplayObject* targetSpace) const;
    QPointF localToGlobal(const QPointF& localPoint) const;
    QPointF globalToLocal(const QPointF& globalPoint) const;

    // -- appearance and input
    double alpha() const { return _alpha; }
    void setAlpha(double value);
    bool visible() const { return _visible; }
    void setVisible(bool value);
    bool touchable() const { return _touchable; }
    void setTouchable(bool value);
    const QString& name() const { return _name; }
    void setName(const QString& name) { _name = name; }

    // A touch area in own coordinates that replaces the bounds for hit tests (may be larger).
    void setHitArea(const QRectF& area) { _hitArea = area; }
    void clearHitArea() { _hitArea.reset(); }
    const std::optional<QRectF>& hitArea() const { return _hitArea; }
    virtual DisplayObject* hitTest(const QPointF& localPoint);

    // -- tree
    DisplayObjectContainer* parent() const { return _parent; }
    Stage* stage() const { return _stage; }
    DisplayObject* root();
    // True when this is other or one of other's ancestors.
    bool isAncestorOf(const DisplayObject* other) const;
    void removeFromParent(bool dispose = false);
    // Drops every listener and, for containers, disposes the children. Safe to call twice.
    virtual void dispose();
    bool isDisposed() const { return _disposed; }

    // -- events
    mvc::ListenerId addEventListener(const QString& type, mvc::Listener listener, int priority = 0) override;
    template <class E>
    mvc::ListenerId addEventListener(
        const QString& type, std::function<void(const std::shared_ptr<E>&)> handler, int priority = 0)
    {
        return addEventListener(
            type,
            [handler = std::move(handler)](const mvc::EventPtr& e) {
                if (auto typed = std::dynamic_pointer_cast<E>(e))
                    handler(typed);
            },
            priority);
    }
    void removeEventListener(const QString& type, mvc::ListenerId id) override;
    void removeEventListeners();
    bool hasEventListener(const QString& type) const override;
    // Display events bubble (when their flag says so) through every parent; other mvc events
    // reach this object's listeners and bubble without stopPropagation. Returns false when a
    // listener threw.
    bool dispatchEvent(const mvc::EventPtr& event) override;
    bool dispatchEventWith(const QString& type, bool bubbles = false, const QVariant& data = {});

    // -- drawing
    virtual void render(Painter& painter);
    void setRequiresRedraw();
    // What render() covers, in own coordinates (a container: what its children drew last).
    virtual QRectF drawnBounds() const { return localBounds(); }
    // Brings the object up to date before a frame measures what changed (controls validate here,
    // so that their layout moves children before the frame, not while it draws).
    virtual void prepareFrame() { }
    // Whether render() draws the children alone: then a change of the object itself (a layout
    // to run) leaves its picture as it is, and the children's own changes redraw it.
    virtual bool drawsOnlyChildren() const { return false; }
    void setCachedAsPicture(bool value);
    bool cachedAsPicture() const { return _picture != nullptr; }
    // How many times the picture was drawn again (for tests and tools).
    int pictureRenders() const { return _picture ? _picture->renders : 0; }
    // Kept by the frames that draw the picture.
    struct Picture {
        QImage image;
        QRect area;            // device pixels
        QTransform transform;  // own coordinates -> device, when drawn
        QTransform stageToDevice;
        QRect device;
        bool valid = false;
        // Where the picture is out of date (device pixels), from the changes collected for one frame.
        QRegion damage;
        quint64 damageFrame = 0;
        int renders = 0;
    };

protected:
    // Called when the object's own bounds change without a property of this class changing.
    void invalidateBounds() { setRequiresRedraw(); }

private:
    friend class DisplayObjectContainer;
    friend class Stage;
    friend class TouchProcessor;

    void setParent(DisplayObjectContainer* parent) { _parent = parent; }
    void changed();
    // A change of where or how strongly the object shows, not of what it draws.
    void placementChanged();
    // What the object's picture shows is out of date as a whole.
    void dropPicture()
    {
        if (_picture)
            _picture->valid = false;
    }

    bool deliver(const mvc::EventPtr& event, Event* displayEvent);

    double _x = 0, _y = 0;
    double _pivotX = 0, _pivotY = 0;
    double _scaleX = 1, _scaleY = 1;
    double _rotation = 0;
    double _alpha = 1;
    bool _visible = true;
    bool _touchable = true;
    bool _disposed = false;
    QString _name;
    std::optional<QRectF> _hitArea;
    mutable QTransform _matrix;
    mutable bool _matrixValid = true;
    DisplayObjectContainer* _parent = nullptr;
    Stage* _stage = nullptr;
    std::unique_ptr<mvc::EventDispatcher> _listeners;

    // Kept by the stage's frames: what the object and its children drew last, in the parent's
    // coordinates and in the stage's.
    QRectF _drawnInParent;
    QRectF _drawnOnStage;
    bool _drawn = false;
    bool _dirtyQueued = false;
    quint64 _forcedFrame = 0;
    // Set by setRequiresRedraw(): what the object draws itself changed.
    bool _contentChanged = false;
    std::unique_ptr<Picture> _picture;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

// Hit tests take the left and top edges but not the right and bottom ones, so neighbours
// sharing an edge never both claim a point.
inline bool hitContains(const QRectF& rect, const QPointF& p)
{
    return p.x() >= rect.left() && p.x() < rect.right() && p.y() >= rect.top() && p.y() < rect.bottom();
}

} // namespace platform::display
