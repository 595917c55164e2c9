#include "platform/display/Stage.h"

#include "platform/display/Painter.h"
#include "platform/display/TouchProcessor.h"
#include "platform/logging/Log.h"

#include <QPainter>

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
    requestRedraw();
    dispatchEvent(std::make_shared<ResizeEvent>(width, height));
}

void Stage::setColor(const QColor& color)
{
    _color = color;
    requestRedraw();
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

void Stage::drawFrame(Painter& painter)
{
    dispatchEventWith(Event::RENDER);
    if (_color.alpha() > 0)
        painter.clear(_color);
    render(painter);
    _requiresRedraw = false;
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
