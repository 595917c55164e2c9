#pragma once

#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace platform::ui {

// Where native widgets go over the stage: the host window's widget, and how stage pixels map to
// its coordinates. The runtime's host window installs itself; tests may install any widget.
class NativeOverlay {
public:
    using StageToWidget = std::function<QPointF(const QPointF&)>;

    static void install(QWidget* host, StageToWidget mapping = {}, double pixelsPerStageUnit = 1.0);
    static void uninstall(QWidget* host);
    static QWidget* host();
    static QPointF toWidget(const QPointF& stagePoint);
    // Widget units per stage pixel (1 ÷ the device pixel ratio on a high-density window).
    static double scale();
};

} // namespace platform::ui
