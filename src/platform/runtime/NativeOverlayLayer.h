#pragma once

// Native widgets above the stage (text editors, the web view), placed in stage coordinates:
//
//   layer.add(editor, QRectF(40, 300, 1000, 120));   // stage pixels; the layer owns no widget
//   layer.add(editor, rect, NativeOverlayLayer::fontOfStagePixels(40)); // its text scales too
//   layer.setRect(editor, rect);  layer.remove(editor);
//   layer.scale(), layer.origin()                    // host pixels per stage pixel; where the
//                                                    // stage's corner stands on the host
//
// Widgets become children of the host widget and follow its placement of the stage: geometry,
// and whatever their scaleContent hook scales (a font, a page's zoom), from the same scale.
// A widget deleted elsewhere is forgotten.

#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace platform::runtime {

class NativeOverlayLayer {
public:
    // Scales a widget's content to the host's scale; called whenever the widget is placed.
    using ScaleContent = std::function<void(QWidget& widget, double scale)>;

    explicit NativeOverlayLayer(QWidget* host);

    void add(QWidget* widget, const QRectF& stageRect, ScaleContent scaleContent = {});
    void setRect(QWidget* widget, const QRectF& stageRect);
    void remove(QWidget* widget);
    bool contains(const QWidget* widget) const;
    std::optional<QRectF> rectOf(const QWidget* widget) const;
    int count() const;

    double scale() const { return _scale; }
    QPointF origin() const { return _origin; }
    void setPlacement(double scale, const QPointF& origin = {});
    // A stage rectangle in host pixels, as the layer places widgets.
    QRect toHost(const QRectF& stageRect) const;

    // Sets the widget's font to this many stage pixels, in host pixels.
    static ScaleContent fontOfStagePixels(double stagePixels);

private:
    struct Entry {
        QPointer<QWidget> widget;
        QRectF rect;
        ScaleContent scaleContent;
    };
    void place(const Entry& entry) const;
    void prune();

    QPointer<QWidget> _host;
    double _scale = 1;
    QPointF _origin;
    std::vector<Entry> _entries;
};

} // namespace platform::runtime
