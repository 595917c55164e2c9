#include "platform/display/Stage.h"

#include "platform/display/Painter.h"
#include "platform/display/TouchProcessor.h"
#include "platform/logging/Log.h"

#include <QPainter>
#include <QtMath>

#include <utility>

namespace platform::display {

namespace {

void visitTree(const DisplayObjectPtr& object, const std::function<void(const DisplayObjectPtr&)>& visit)
{
    visit(object);
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(object.get()))
        for (const auto& child : container->children())
            visitTree(child, visit);
}

} // namespace

Stage::Stage(double width, double height, QColor color)
    : _width(width)
    , _height(height)
    , _color(std::move(color))
    , _touches(std::make_unique<TouchProcessor>(*this))
{
    _stage = this;
    damageAll();
}

Stage::~Stage()
{
    // A mediator map still watching must not call back into a stage that is gone.
    if (auto* listener = std::exchange(_lifecycle, nullptr))
        listener->sourceDestroyed();
}

void Stage::setSize(double width, double height)
{
    if (width == _width && height == _height)
        return;
    _width = width;
    _height = height;
    damageAll();
    dispatchEvent(std::make_shared<ResizeEvent>(width, height));
}

void Stage::setColor(const QColor& color)
{
    _color = color;
    damageAll();
}

DisplayObject* Stage::hitTest(const QPointF& stagePoint)
{
    if (!visible() || !touchable())
        return nullptr;
    if (!hitContains(QRectF(0, 0, _width, _height), stagePoint))
        return nullptr;
    if (DisplayObject* hit = DisplayObjectContainer::hitTest(stagePoint))
        return hit;
    return this;
}

void Stage::advanceTime(double seconds)
{
    // Who listens is fixed when the frame starts; objects that leave meanwhile are skipped.
    std::vector<DisplayObjectPtr> listeners;
    if (hasEventListener(Event::ENTER_FRAME))
        if (auto self = weak_from_this().lock())
            listeners.push_back(self);
    for (const auto& child : children())
        visitTree(child, [&](const DisplayObjectPtr& o) {
            if (o->hasEventListener(Event::ENTER_FRAME))
                listeners.push_back(o);
        });
    if (listeners.empty())
        return;
    auto event = std::make_shared<EnterFrameEvent>(seconds);
    for (const auto& o : listeners)
        if (o->stage() == this)
            o->dispatchEvent(event);
}

namespace {

// Damage past this share of the stage is drawn as a whole frame: walking and clipping would cost
// more than they save.
constexpr double WholeFrameShare = 0.6;
// Antialiased and smoothed edges reach into the next pixel.
constexpr double EdgeMargin = 2;
// Beyond this many rectangles the damage is kept as their bounding box.
constexpr int MaxDamageRects = 24;
// Preparing objects may change others; rounds are bounded so that a layout that never settles
// cannot hold the frame.
constexpr int MaxPrepareRounds = 8;

// A region of many rectangles costs more to clip and test than it saves: kept as its box then.
void keepSimple(QRegion& region)
{
    if (region.rectCount() > MaxDamageRects)
        region = region.boundingRect();
}

} // namespace

QRegion Stage::wholeStage() const
{
    return QRegion(0, 0, qMax(0, qCeil(_width)), qMax(0, qCeil(_height)));
}

void Stage::markChanged(DisplayObject& object)
{
    if (&object == this) {
        damageAll();
        return;
    }
    if (object._dirtyQueued)
        return;
    auto strong = object.weak_from_this();
    if (strong.expired())
        return; // still being made: it is drawn when it reaches the stage
    object._dirtyQueued = true;
    _changed.push_back(std::move(strong));
}

void Stage::addDamage(const QRectF& stageRect)
{
    if (stageRect.isNull())
        return;
    const QRect r = stageRect.adjusted(-EdgeMargin, -EdgeMargin, EdgeMargin, EdgeMargin).toAlignedRect();
    _damage |= r & wholeStage().boundingRect();
    keepSimple(_damage);
}

namespace {

// The picture is out of date over a rectangle of the stage, changed for the frame given.
void damagePictureArea(DisplayObject::Picture& picture, const QRectF& stageRect, quint64 frame)
{
    if (!picture.valid || stageRect.isNull())
        return;
    if (!picture.damage.isEmpty() && picture.damageFrame != frame) {
        // Damage of a frame that did not draw the picture: the walk's marks of that frame are gone.
        picture.valid = false;
        return;
    }
    picture.damageFrame = frame;
    const QRect r = picture.stageToDevice.mapRect(stageRect)
                        .adjusted(-EdgeMargin, -EdgeMargin, EdgeMargin, EdgeMargin)
                        .toAlignedRect()
        & picture.device;
    // Grown past the picture: it is drawn again at its new size.
    if (!r.isEmpty() && !picture.area.contains(r))
        picture.valid = false;
    picture.damage |= r & picture.area;
    keepSimple(picture.damage);
}

} // namespace

void Stage::damagePicture(DisplayObject& holder, DisplayObject& object, quint64 frame)
{
    DisplayObject::Picture& picture = *holder._picture;
    if (object._drawn)
        damagePictureArea(picture, object._drawnOnStage, frame);
    if (object._stage == this)
        damagePictureArea(picture, object.getBounds(nullptr), frame);
    // Walked when the picture is drawn again, wherever their old records say they drew.
    for (DisplayObject* o = &object; o && o != &holder; o = o->_parent)
        o->_forcedFrame = frame;
}

void Stage::pictureLosesChild(DisplayObjectContainer& container, const DisplayObject& child)
{
    if (!child._drawn)
        return;
    for (DisplayObject* holder = &container; holder; holder = holder->_parent)
        if (holder->_picture)
            damagePictureArea(*holder->_picture, child._drawnOnStage, _frame.serial + 1);
}

void Stage::damageDrawnArea(const DisplayObject& object)
{
    if (object._drawn)
        addDamage(object._drawnOnStage);
}

void Stage::forget(DisplayObject& object)
{
    object._stage = nullptr;
    object._drawn = false;
    object._dirtyQueued = false;
    if (object._picture)
        *object._picture = DisplayObject::Picture();
}

QRegion Stage::collectDamage()
{
    std::vector<DisplayObjectPtr> changed;
    for (int round = 0; round < MaxPrepareRounds && !_changed.empty(); ++round) {
        const auto batch = std::exchange(_changed, {});
        for (const auto& weak : batch) {
            auto object = weak.lock();
            if (!object || object->_stage != this)
                continue;
            object->_dirtyQueued = false;
            object->prepareFrame();
            changed.push_back(std::move(object));
        }
    }
    const quint64 nextFrame = _frame.serial + 1;
    for (const auto& object : changed) {
        // A picture is drawn again where what it holds changed; its own picture entirely when what
        // the object draws changed, not where or how strongly it shows.
        if (object->_contentChanged && !object->drawsOnlyChildren())
            object->dropPicture();
        object->_contentChanged = false;
        for (DisplayObject* holder = object->_parent; holder; holder = holder->_parent)
            if (holder->_picture)
                damagePicture(*holder, *object, nextFrame);
    }
    const QRegion whole = wholeStage();
    const auto coversMostOfTheStage = [&] {
        const QRect box = _damage.boundingRect();
        return double(box.width()) * box.height() >= WholeFrameShare * whole.boundingRect().width() * whole.boundingRect().height();
    };
    for (const auto& object : changed) {
        if (coversMostOfTheStage())
            break; // a whole frame: nothing more to measure
        damageDrawnArea(*object);
        addDamage(object->getBounds(nullptr));
        // The changed object and what holds it are walked by the next frame wherever their old
        // record says they drew.
        for (DisplayObject* o = object.get(); o && o->_forcedFrame != nextFrame; o = o->parent())
            o->_forcedFrame = nextFrame;
    }
    if (coversMostOfTheStage())
        _damage = whole;
    return _damage;
}

void Stage::markRedrawn()
{
    collectDamage();
    _damage = QRegion();
}

void Stage::keepDrawing(const std::shared_ptr<DisplayObject>& object)
{
    if (object)
        _keptDrawing.push_back(object);
}

bool Stage::keepsDrawingBelow(const DisplayObject& object) const
{
    for (const auto& weak : _keptDrawing)
        if (const auto kept = weak.lock(); kept && object.isAncestorOf(kept.get()))
            return true;
    return false;
}

void Stage::stopDrawing(const DisplayObject* object)
{
    std::erase_if(_keptDrawing, [&](const std::weak_ptr<DisplayObject>& w) {
        const auto o = w.lock();
        return !o || o.get() == object;
    });
}

void Stage::drawFrame(Painter& painter)
{
    drawFrame(painter, wholeStage());
}

void Stage::drawFrame(Painter& painter, const QRegion& requested)
{
    dispatchEventWith(Event::RENDER);
    collectDamage();
    const QRegion whole = wholeStage();
    const QRegion area = requested & whole;
    if (area.isEmpty())
        return;
    _frame.serial += 1;
    _frame.partial = area != whole;
    _frame.deviceToStage = painter.transform().inverted();
    if (_frame.partial)
        for (const auto& weak : _keptDrawing)
            if (const auto kept = weak.lock(); kept && kept->_stage == this)
                for (DisplayObject* o = kept.get(); o; o = o->parent())
                    o->_forcedFrame = _frame.serial;
    painter.pushState();
    if (_frame.partial)
        painter.clipTo(area);
    if (_color.alpha() > 0)
        painter.clear(_color);
    _drawing = true;
    render(painter);
    _drawing = false;
    painter.popState();
    _damage -= area;
    _drawnArea |= area;
    keepSimple(_drawnArea);
    ++_framesDrawn;
    if (_frame.partial)
        ++_partialFramesDrawn;
}

QImage Stage::drawToImage()
{
    QImage image(qMax(1, qRound(_width)), qMax(1, qRound(_height)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter qp(&image);
    QPainterBackend backend(qp);
    drawFrame(backend);
    return image;
}

void Stage::notifyAdded(DisplayObject& object)
{
    if (!_lifecycle)
        return;
    auto strong = object.weak_from_this().lock();
    if (!strong)
        return;
    auto* listener = _lifecycle;
    logging::guard("view added", [&] { listener->viewAdded(mvc::mostDerived(strong), typeid(object)); });
}

void Stage::notifyRemoved(DisplayObject& object)
{
    if (!_lifecycle)
        return;
    auto* listener = _lifecycle;
    logging::guard("view removed", [&] { listener->viewRemoved(dynamic_cast<const void*>(&object)); });
}

void Stage::forEachViewOnStage(
    const std::function<void(const std::shared_ptr<void>&, const std::type_info&)>& visit)
{
    // The tree is listed first: a visit (a mediator starting) may add or remove objects. One taken
    // off before its turn is skipped; one added meanwhile was announced when it arrived.
    std::vector<DisplayObjectPtr> onStage;
    for (const auto& child : children())
        visitTree(child, [&](const DisplayObjectPtr& o) { onStage.push_back(o); });
    for (const auto& o : onStage)
        if (o->stage() == this)
            visit(mvc::mostDerived(o), typeid(*o));
}

} // namespace platform::display
