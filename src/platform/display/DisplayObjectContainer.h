#pragma once

// A display object with children, drawn in order (the last child on top).
//
//   addChild(child) / addChildAt(child, index)   takes the child from its old parent first
//   removeChild(child, dispose) / removeChildAt(index, dispose) / removeChildren(dispose)
//   getChildAt(i), getChildIndex(child), setChildIndex(child, i), swapChildren(a, b)
//   getChildByName(name), numChildren(), contains(object)  (the object or any descendant)
//   setClipRect(rect)   own coordinates; nothing is drawn or hit outside it
//
// Adding and removing inside a running event dispatch is allowed. Added and removed events
// (ADDED/REMOVED on the child, ADDED_TO_STAGE/REMOVED_FROM_STAGE on the whole subtree) are
// delivered before the call returns.

#include "platform/display/DisplayObject.h"

#include <vector>

namespace platform::display {

class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer() = default;
    ~DisplayObjectContainer() override;

    DisplayObjectPtr addChild(const DisplayObjectPtr& child);
    DisplayObjectPtr addChildAt(const DisplayObjectPtr& child, int index);
    DisplayObjectPtr removeChild(const DisplayObjectPtr& child, bool dispose = false);
    DisplayObjectPtr removeChild(DisplayObject* child, bool dispose = false);
    DisplayObjectPtr removeChildAt(int index, bool dispose = false);
    void removeChildren(bool dispose = false);

    int numChildren() const { return static_cast<int>(_children.size()); }
    const std::vector<DisplayObjectPtr>& children() const { return _children; }
    DisplayObjectPtr getChildAt(int index) const;
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObjectPtr& child, int index);
    void swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b);
    DisplayObjectPtr getChildByName(const QString& name) const;
    bool contains(const DisplayObject* object) const { return isAncestorOf(object); }

    const std::optional<QRectF>& clipRect() const { return _clipRect; }
    void setClipRect(const std::optional<QRectF>& rect);

    QRectF localBounds() const override;
    QRectF getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(const QPointF& localPoint) override;
    void render(Painter& painter) override;
    QRectF drawnBounds() const override { return _drawnChildren; }
    bool drawsOnlyChildren() const override { return true; }
    void dispose() override;

protected:
    // Draws the children; subclasses that draw their own background call it after.
    void renderChildren(Painter& painter);

private:
    // A child drawn at part opacity from its picture, drawn again first when out of date.
    static void renderAsPicture(DisplayObject& child, Painter& painter);

private:
    std::vector<DisplayObjectPtr> _children;
    std::optional<QRectF> _clipRect;
    QRectF _drawnChildren; // own coordinates, at the last frame
};

// The plain container that views derive from.
class Sprite : public DisplayObjectContainer { };

using DisplayObjectContainerPtr = std::shared_ptr<DisplayObjectContainer>;
using SpritePtr = std::shared_ptr<Sprite>;

} // namespace platform::display
