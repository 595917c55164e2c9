#pragma once

// The root of a display list: its size is the screen's, in device pixels.
//
//   auto stage = std::make_shared<Stage>(1080, 1920, QColor(0xF2F2F2));
//   stage->addChild(view);                  // view and its subtree get ADDED_TO_STAGE
//   stage->advanceTime(1.0 / 60);           // ENTER_FRAME to every listening object on the stage
//   if (stage->requiresRedraw()) stage->drawFrame(painter);   // RENDER event, then the scene
//   QRegion area = stage->collectDamage();  // what changed since the last frame, in stage units
//   stage->drawFrame(painter, area);        // repaints that area alone, over the last frame's pixels
//
// Damage: an object that changes (setRequiresRedraw) damages where it was drawn last and where it
// is now; an object taken off the stage, where it was drawn. A frame drawn over an area walks only
// the subtrees that drew there or changed; when the damage covers most of the stage the whole
// stage is drawn. An object drawn as a picture (DisplayObject.h) keeps its picture while nothing
// inside it changes; its children's records stay those of the frame that drew the picture.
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
#include <QRegion>

#include <memory>
#include <utility>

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

    bool requiresRedraw() const { return !_changed.empty() || !_damage.isEmpty(); }
    // Forgets the damage: what shows was drawn whole by other means.
    void markRedrawn();
    // Dispatches RENDER, then clears with the colour and draws the children.
    void drawFrame(Painter& painter);
    // The same inside an area of the stage (the painter holds the last frame outside it).
    void drawFrame(Painter& painter, const QRegion& area);
    // Prepares the changed objects (controls lay out) and returns the area to draw again, clipped
    // to the stage; the whole stage when most of it changed.
    QRegion collectDamage();
    QRegion wholeStage() const;
    // Keeps an object walked by every frame, even outside the damage (a native widget's place is
    // updated while it is drawn).
    void keepDrawing(const std::shared_ptr<DisplayObject>& object);
    void stopDrawing(const DisplayObject* object);
    // Whether the object or one below it is kept drawing.
    bool keepsDrawingBelow(const DisplayObject& object) const;
    // The area drawn by the frames since the last call (for a second picture kept up to date).
    QRegion takeDrawnArea() { return std::exchange(_drawnArea, {}); }
    // How many frames were drawn, and how many of them over a part of the stage.
    int framesDrawn() const { return _framesDrawn; }
    int partialFramesDrawn() const { return _partialFramesDrawn; }

    // Set while a frame draws.
    struct FrameDrawing {
        quint64 serial = 0;
        bool partial = false;
        QTransform deviceToStage;
        QRectF toStage(const QRectF& device) const { return deviceToStage.mapRect(device); }
    };
    const FrameDrawing* frameDrawing() const { return _drawing ? &_frame : nullptr; }
    // A picture of the stage at its size (for tests and tools).
    QImage drawToImage();

    TouchProcessor& touchProcessor() { return *_touches; }

    void setViewLifecycleListener(mvc::IViewLifecycleListener* listener) override { _lifecycle = listener; }
    void forEachViewOnStage(
        const std::function<void(const std::shared_ptr<void>&, const std::type_info&)>& visit) override;

private:
    friend class DisplayObject;
    friend class DisplayObjectContainer;
    void markChanged(DisplayObject& object);
    void damageDrawnArea(const DisplayObject& object);
    // The picture of holder is out of date where object drew and where it is now.
    void damagePicture(DisplayObject& holder, DisplayObject& object, quint64 frame);
    // A child drawn in the pictures of container and what holds it leaves.
    void pictureLosesChild(DisplayObjectContainer& container, const DisplayObject& child);
    void damageAll() { _damage = wholeStage(); }
    // The object leaves the stage: its frame records go with it.
    static void forget(DisplayObject& object);
    void addDamage(const QRectF& stageRect);
    void notifyAdded(DisplayObject& object);
    void notifyRemoved(DisplayObject& object);

    double _width;
    double _height;
    QColor _color;
    std::vector<std::weak_ptr<DisplayObject>> _changed;
    QRegion _damage;
    QRegion _drawnArea;
    std::vector<std::weak_ptr<DisplayObject>> _keptDrawing;
    FrameDrawing _frame;
    bool _drawing = false;
    int _framesDrawn = 0;
    int _partialFramesDrawn = 0;
    std::unique_ptr<TouchProcessor> _touches;
    mvc::IViewLifecycleListener* _lifecycle = nullptr;
};

using StagePtr = std::shared_ptr<Stage>;

} // namespace platform::display
