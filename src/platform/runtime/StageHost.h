#pragma once

// The QWidget that shows a stage (and the classic layer above it) on a desktop or a device.
//
// The stage keeps its device size in pixels; the widget shows the whole of it, scaled to fit
// the widget with its proportions kept and centred (scale() host pixels per stage pixel, its
// corner at origin()), and fits it again whenever the widget is resized. The drawing, touches
// and the native overlay layer all take the one placement, stageTransform(). Touches (QTouchEvent) and the mouse (as touch 0, while a button is down) go to
// the stage's touch processor in stage coordinates; the classic layer takes no input. Keys,
// closing and minimising are handed to the callbacks the runtime sets.

#include "platform/display/Stage.h"
#include "platform/runtime/NativeOverlayLayer.h"

#include <QTransform>
#include <QWidget>

class QTouchEvent;

#include <functional>
#include <memory>

namespace platform::runtime {

class StageHost : public QWidget {
    Q_OBJECT
public:
    StageHost(std::shared_ptr<display::Stage> stage, std::shared_ptr<display::Stage> classic,
        QWidget* parent = nullptr);
    ~StageHost() override;

    const std::shared_ptr<display::Stage>& stage() const { return _stage; }
    const std::shared_ptr<display::Stage>& classicStage() const { return _classic; }
    NativeOverlayLayer& nativeOverlay() { return _overlay; }

    double scale() const { return _scale; }
    QPointF origin() const { return _origin; }
    // Stage pixels to widget pixels.
    QTransform stageTransform() const;
    // Sizes the widget to the stage at this scale.
    void setScale(double scale);
    QPointF toStage(const QPointF& widgetPoint) const { return (widgetPoint - _origin) / _scale; }
    // Asks for a paint of what changed on either stage since the last one; nothing when nothing did.
    void redrawChanges();

    // A key (Qt key code); returns nothing. The runtime turns it into a key event.
    std::function<void(int qtKey)> onKey;
    // The window is asked to close; return false to keep it open.
    std::function<bool()> onCloseRequested;
    // Minimised (false) or shown again (true).
    std::function<void(bool visible)> onVisibilityChanged;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fit(const QSize& size);
    QRegion toWidget(const QRegion& stageArea) const;
    QRegion toStageArea(const QRegion& widgetArea) const;
    void mouseTouch(QMouseEvent* event, int phase);
    bool touchEvent(QTouchEvent* event);

    std::shared_ptr<display::Stage> _stage;
    std::shared_ptr<display::Stage> _classic;
    NativeOverlayLayer _overlay;
    double _scale = 1;
    QPointF _origin;
    bool _mouseDown = false;
};

} // namespace platform::runtime
