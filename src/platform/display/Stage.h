#pragma once

// The root of a display list: its size is the screen's, in device pixels.
//
//   auto stage = std::make_shared<Stage>(1080, 1920, QColor(0xF2F2F2));
//   stage->addChild(view);                  // view and its subtree get ADDED_TO_STAGE
//   stage->advanceTime(1.0 / 60);           // ENTER_FRAME to every listening object on the stage
//   if (stage->requiresRedraw()) stage->drawFrame(painter);   // RENDER event, then the scene
//   stage->hitTest(stagePoint)              // the object hit, or the stage itself inside it
//   stage->touchProcessor()                 // feeds touches (TouchProcessor.h)
//   stage->setSize(w, h)                    // RESIZE
//
// As an mvc::IViewLifecycleSource it tells a mediator map about every object that arrives on the
// stage or leaves it, anywhere below it; its ADDED_TO_STAGE listeners run first, so a view has
// built its children when its mediator is made.

#include "platform/display/DisplayObjectContainer.h"
#include "platform/mvc/ViewLifecycle.h"

#include <QColor>
#include <QImage>

#include <memory>

namespace platform::display {

class TouchProcessor;

class Stage : public DisplayObjectContainer, public mvc::IViewLifecycleSource {
public:
    Stage(double width, double height, QColor color = QColor(Qt::white));
    ~Stage() override;

    double stageWidth() const { return _width; }
    double stageHeight() const { return _height; }
    void setSize(double width, double height);
    // A transparent colour leaves what is below (another layer) uncleared.
    const QColor& color() const { return _color; }
    void setColor(const QColor& color);
    // Stage units per device pixel: the stage is sized in device pixels, so always 1.
    double contentScaleFactor() const { return 1.0; }

    DisplayObject* hitTest(const QPointF& stagePoint) override;
    void advanceTime(double seconds);

    bool requiresRedraw() const { return _requiresRedraw; }
    void markRedrawn() { _requiresRedraw = false; }
    // Dispatches RENDER, then clears with the colour and draws the children.
    void drawFrame(Painter& painter);
    // A picture of the stage at its size (for tests and tools).
    QImage drawToImage();

    TouchProcessor& touchProcessor() { return *_touches; }

    void setViewLifecycleListener(mvc::IViewLifecycleListener* listener) override { _lifecycle = listener; }
    void forEachViewOnStage(
        const std::function<void(const std::shared_ptr<void>&, const std::type_info&)>& visit) override;

private:
    friend class DisplayObject;
    friend class DisplayObjectContainer;
    void requestRedraw() { _requiresRedraw = true; }
    void notifyAdded(DisplayObject& object);
    void notifyRemoved(DisplayObject& object);

    double _width;
    double _height;
    QColor _color;
    bool _requiresRedraw = true;
    std::unique_ptr<TouchProcessor> _touches;
    mvc::IViewLifecycleListener* _lifecycle = nullptr;
};

using StagePtr = std::shared_ptr<Stage>;

} // namespace platform::display
