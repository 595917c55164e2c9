/*
 * Keeps an ordered list of children and adds, removes, measures, hit tests and draws them. List
 * order is paint order, so hit tests walk it backwards. Adding links the child to parent and stage
 * before its events go out, while removing sends the events first and unlinks afterwards; both
 * check the links again, because listeners may rearrange the tree. Drawing goes through
 * renderChildren(), which skips unchanged children out of the painter's reach, may hand a child to
 * renderAsPicture(), and records what was drawn for later frames.
 */
#include "platform/display/DisplayObjectContainer.h"

#include "platform/display/Painter.h"
#include "platform/display/Stage.h"
#include "platform/logging/Log.h"

#include <QPainter>

#include <algorithm>

namespace platform::display {

namespace {

// Antialiased and smoothed edges reach into the next pixel.
constexpr int EdgeMargin = 2;

void collectSubtree(const DisplayObjectPtr& object, std::vector<DisplayObjectPtr>& out)
{
    out.push_back(object);
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(object.get()))
        for (const auto& child : container->children())
            collectSubtree(child, out);
}

} // namespace

DisplayObjectContainer::~DisplayObjectContainer()
{
    // Children held elsewhere outlive us: they must not point back here or at our stage.
    for (auto& child : _children) {
        child->setParent(nullptr);
        std::vector<DisplayObjectPtr> subtree;
        collectSubtree(child, subtree);
        for (auto& o : subtree)
            Stage::forget(*o);
    }
}

DisplayObjectPtr DisplayObjectContainer::addChild(const DisplayObjectPtr& child)
{
    return addChildAt(child, numChildren());
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(const DisplayObjectPtr& child, int index)
{
    if (!child) {
        logging::Log::getLogger().warn(QStringLiteral("display: addChild without a child"));
        return nullptr;
    }
    // isAncestorOf() is also true for the object itself, so one test rules out both self-parenting
    // and cycles, on which the walks up and down the tree would not end.
    if (child->isAncestorOf(this) || dynamic_cast<Stage*>(child.get())) {
        logging::Log::getLogger().error(
            QStringLiteral("display: an object cannot be added to itself or below itself"),
            { child->name() });
        return nullptr;
    }
    if (child->parent() == this) {
        setChildIndex(child, index);
        return child;
    }
    const DisplayObjectPtr hold = child;
    if (child->parent())
        child->removeFromParent();
    // Clamped after the child has left its old parent, because listeners run there may have
    // changed this list. With 3 children, 10 becomes 3 and appends, while -1 becomes 0.
    index = std::clamp(index, 0, numChildren());
    _children.insert(_children.begin() + index, child);
    child->setParent(this);
    Stage* s = stage();
    std::vector<DisplayObjectPtr> subtree;
    // The whole subtree gets its stage before the first event, so a listener on any level finds
    // stage() set. Off stage the list stays empty and only ADDED is sent.
    if (s) {
        collectSubtree(child, subtree);
        for (auto& o : subtree) {
            o->_stage = s;
            s->markChanged(*o);
        }
    }
    child->dispatchEventWith(Event::ADDED);
    for (auto& o : subtree) {
        if (o->_stage != s)
            continue; // taken off again by an earlier listener
        o->dispatchEventWith(Event::ADDED_TO_STAGE);
        if (o->_stage == s)
            s->notifyAdded(*o);
    }
    return child;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObjectPtr& child, bool dispose)
{
    return removeChild(child.get(), dispose);
}

DisplayObjectPtr DisplayObjectContainer::removeChild(DisplayObject* child, bool dispose)
{
    const int index = getChildIndex(child);
    if (index < 0)
        return nullptr;
    return removeChildAt(index, dispose);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index, bool dispose)
{
    if (index < 0 || index >= numChildren()) {
        logging::Log::getLogger().warn(
            QStringLiteral("display: removeChildAt out of range"), { index, numChildren() });
        return nullptr;
    }
    // This reference keeps the child alive after it leaves the list and becomes the result.
    // REMOVED goes out while parent and stage are still set, so listeners can use both.
    DisplayObjectPtr child = _children[static_cast<size_t>(index)];
    child->dispatchEventWith(Event::REMOVED);

    if (Stage* s = stage(); s && child->parent() == this) {
        std::vector<DisplayObjectPtr> subtree;
        collectSubtree(child, subtree);
        for (auto& o : subtree) {
            if (o->_stage != s)
                continue;
            o->dispatchEventWith(Event::REMOVED_FROM_STAGE);
            s->notifyRemoved(*o);
        }
        // A detached child is no longer reached by the walk that draws, so the area it occupied is
        // reported here, ahead of the unlinking below.
        s->damageDrawnArea(*child);
        s->pictureLosesChild(*this, *child);
    }

    // Listeners may have moved the child meanwhile; remove it from where it is now.
    if (child->parent() == this) {
        // Searched anew: listeners may have added or removed siblings, so the index passed in need
        // not point to the child any more.
        auto it = std::find(_children.begin(), _children.end(), child);
        if (it != _children.end())
            _children.erase(it);
        child->setParent(nullptr);
        std::vector<DisplayObjectPtr> subtree;
        collectSubtree(child, subtree);
        for (auto& o : subtree)
            Stage::forget(*o);
    }
    if (dispose)
        child->dispose();
    return child;
}

void DisplayObjectContainer::removeChildren(bool dispose)
{
    while (!_children.empty())
        removeChildAt(numChildren() - 1, dispose);
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const
{
    // Negative positions count from the end: with 3 children, -1 gives index 2, while -4 gives -1
    // and so nullptr.
    if (index < 0)
        index += numChildren();
    if (index < 0 || index >= numChildren())
        return nullptr;
    return _children[static_cast<size_t>(index)];
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const
{
    for (size_t i = 0; i < _children.size(); ++i)
        if (_children[i].get() == child)
            return static_cast<int>(i);
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObjectPtr& child, int index)
{
    const int old = getChildIndex(child.get());
    if (old < 0) {
        logging::Log::getLogger().warn(
            QStringLiteral("display: setChildIndex of an object that is no child"));
        return;
    }
    index = std::clamp(index, 0, numChildren() - 1);
    if (old == index)
        return;
    // The argument may refer to the very slot that erase() overwrites, so a copy is inserted. The
    // index is the place after the move: A of A B C D sent to 2 gives B C A D.
    DisplayObjectPtr hold = child;
    _children.erase(_children.begin() + old);
    _children.insert(_children.begin() + index, hold);
    dropPicture();
    setRequiresRedraw();
}

void DisplayObjectContainer::swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b)
{
    const int ia = getChildIndex(a.get());
    const int ib = getChildIndex(b.get());
    if (ia < 0 || ib < 0)
        return;
    std::swap(_children[static_cast<size_t>(ia)], _children[static_cast<size_t>(ib)]);
    dropPicture();
    setRequiresRedraw();
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(const QString& name) const
{
    for (const auto& child : _children)
        if (child->name() == name)
            return child;
    return nullptr;
}

void DisplayObjectContainer::setClipRect(const std::optional<QRectF>& rect)
{
    _clipRect = rect;
    dropPicture();
    setRequiresRedraw();
}

QRectF DisplayObjectContainer::localBounds() const
{
    return getBounds(this);
}

QRectF DisplayObjectContainer::getBounds(const DisplayObject* targetSpace) const
{
    const QTransform toTarget = getTransformationMatrix(targetSpace);
    // The clip is a plain rectangle only in own coordinates, so the children are cut there and the
    // result is mapped afterwards. A child reaching from -20 to 150 under a clip of 0 to 100
    // counts as 0 to 100.
    if (_clipRect) {
        QRectF content;
        for (const auto& child : _children)
            content = content.united(child->getBounds(this));
        return toTarget.mapRect(content.intersected(*_clipRect));
    }
    if (_children.empty()) {
        const QPointF origin = toTarget.map(QPointF(0, 0));
        return { origin, QSizeF(0, 0) };
    }
    QRectF result;
    bool first = true;
    for (const auto& child : _children) {
        // Measured straight in the target space, since boxing twice would inflate the result: a 10
        // by 10 child turned by 45 degrees in a container turned back by 45 is 10 wide, but by way
        // of a box of about 14.1 it would come out as 20. Invisible children count too.
        const QRectF b = child->getBounds(targetSpace);
        // united() ignores empty rectangles; keep zero-size children as points.
        if (first) {
            result = b;
            first = false;
        } else {
            const double left = std::min(result.left(), b.left());
            const double top = std::min(result.top(), b.top());
            const double right = std::max(result.right(), b.right());
            const double bottom = std::max(result.bottom(), b.bottom());
            result = QRectF(QPointF(left, top), QPointF(right, bottom));
        }
    }
    return result;
}

DisplayObject* DisplayObjectContainer::hitTest(const QPointF& localPoint)
{
    if (!visible() || !touchable())
        return nullptr;
    if (_clipRect && !hitContains(*_clipRect, localPoint))
        return nullptr;
    for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
        DisplayObject* child = it->get();
        if (!child->visible() || !child->touchable())
            continue;
        bool invertible = false;
        // The child's matrix leads up to this container, so its inverse takes the point down. A
        // child with a zero scale has no inverse and covers no area, so it is passed over.
        const QTransform inverse = child->transformationMatrix().inverted(&invertible);
        if (!invertible)
            continue;
        if (DisplayObject* hit = child->hitTest(inverse.map(localPoint)))
            return hit;
    }
    if (hitArea() && hitContains(*hitArea(), localPoint))
        return this;
    return nullptr;
}

// Draws a child as one flat image. The caller must have put the child's matrix and opacity on the
// painter and made sure that _picture exists. The image is reused as it is while the transform and
// device rectangle match and no damage is pending.
void DisplayObjectContainer::renderAsPicture(DisplayObject& child, Painter& painter)
{
    Stage* s = child.stage();
    const QRect device = painter.deviceRect();
    // A native widget below is placed while it is drawn: the subtree is walked then.
    if (!s || device.isEmpty() || s->keepsDrawingBelow(child)) {
        child.render(painter);
        return;
    }
    DisplayObject::Picture& picture = *child._picture;
    const QTransform& toDevice = painter.transform();
    const bool inPlace = picture.valid && picture.transform == toDevice && picture.device == device;
    if (!inPlace || !picture.damage.isEmpty()) {
        // Drawn again where it changed, when that was measured for this frame; else whole, as the
        // subtree shows on the device, whatever part of it this frame repaints.
        const bool partly = inPlace && picture.damageFrame == s->_frame.serial;
        if (!partly) {
            // The image takes whole device pixels plus the margin: 10.3 to 50.6 becomes 10 to 51,
            // then 8 to 53, cut to the device. If nothing is left the image is null and the child
            // is not rendered.
            const QRect area = toDevice.mapRect(child.getBounds(&child))
                                   .toAlignedRect()
                                   .adjusted(-EdgeMargin, -EdgeMargin, EdgeMargin, EdgeMargin)
                & device;
            picture.image = area.isEmpty() ? QImage() : QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
            picture.image.fill(Qt::transparent);
            picture.area = area;
            picture.transform = toDevice;
            picture.stageToDevice = s->_frame.deviceToStage.inverted();
            picture.device = device;
            picture.valid = true;
        }
        // Damage is kept in device pixels, while the image starts at the corner of its area: with
        // the area at (100, 50), damage at (120, 60) lies at (20, 10) in the image.
        const QRegion redrawn = partly ? picture.damage.translated(-picture.area.topLeft()) : QRegion();
        picture.damage = QRegion();
        ++picture.renders;
        if (!picture.image.isNull()) {
            QPainter qp(&picture.image);
            if (partly) {
                qp.setClipRegion(redrawn);
                // Source mode replaces the old pixels with transparency, where the normal mode
                // would leave them. The clip is needed because fillRect() covers the whole
                // bounding box of the region.
                qp.setCompositionMode(QPainter::CompositionMode_Source);
                qp.fillRect(redrawn.boundingRect(), Qt::transparent);
                qp.setCompositionMode(QPainter::CompositionMode_SourceOver);
                qp.setClipping(false);
            }
            QPainterBackend layer(qp);
            if (partly)
                layer.clipTo(redrawn);
            layer.concat(toDevice * QTransform::fromTranslate(-picture.area.x(), -picture.area.y()));
            // The children's records stay in the device's coordinates, as if drawn there.
            const Stage::FrameDrawing saved = s->_frame;
            // A fresh image starts empty, so partial has to be off for it, or unchanged children
            // could be skipped and leave holes. The matrix gets the image's offset in front, since
            // the layer works in image pixels.
            s->_frame.partial = partly;
            s->_frame.deviceToStage
                = QTransform::fromTranslate(picture.area.x(), picture.area.y()) * saved.deviceToStage;
            child.render(layer);
            s->_frame = saved;
        }
    }
    // The opacity sits on the painter and not on the layer, so it takes effect once, on the
    // finished picture.
    painter.drawLayer(picture.area.topLeft(), picture.image);
}

void DisplayObjectContainer::render(Painter& painter)
{
    renderChildren(painter);
}

void DisplayObjectContainer::renderChildren(Painter& painter)
{
    if (_clipRect) {
        painter.pushState();
        painter.clipTo(*_clipRect);
    }
    Stage* s = stage();
    const Stage::FrameDrawing* frame = s ? s->frameDrawing() : nullptr;
    QRectF drawn;
    for (const auto& child : _children) {
        if (!child->visible() || child->alpha() <= 0)
            continue;
        // Outside the frame's damage a child that has not changed keeps its pixels and its
        // record of them; its subtree is not walked.
        const bool unchanged = frame && frame->partial && child->_drawn && child->_forcedFrame != frame->serial;
        if (!unchanged || painter.reaches(child->_drawnInParent)) {
            painter.pushState();
            painter.concat(child->transformationMatrix());
            painter.multiplyOpacity(child->alpha());
            if (child->_picture && frame && painter.opacity() < 1)
                renderAsPicture(*child, painter);
            else
                child->render(painter);
            painter.popState();
            // Read after drawing, since drawnBounds() of a container reports what its children
            // drew last. It also has to follow popState(): the rectangle is in this container's
            // coordinates, so the painter must be back at this container's transform to map it.
            child->_drawnInParent = child->transformationMatrix().mapRect(child->drawnBounds());
            child->_drawnOnStage = frame ? frame->toStage(painter.transform().mapRect(child->_drawnInParent))
                                         : QRectF();
            child->_drawn = frame != nullptr;
        }
        drawn = drawn.united(child->_drawnInParent);
    }
    if (_clipRect) {
        drawn = drawn.intersected(*_clipRect);
        painter.popState();
    }
    _drawnChildren = drawn;
}

void DisplayObjectContainer::dispose()
{
    // A copy is walked, so that a child whose dispose() changes the list cannot upset the loop.
    // The children stay in the list afterwards unless they remove themselves.
    const auto children = _children;
    for (const auto& child : children)
        child->dispose();
    DisplayObject::dispose();
}

} // namespace platform::display
