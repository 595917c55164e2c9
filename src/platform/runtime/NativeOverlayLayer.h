#pragma once

// Native widgets above the stage (text editors, the web view), placed in stage coordinates:
//
//   layer.add(editor, QRectF(40, 300, 1000, 120));   // stage pixels; the layer owns no widget
//   layer.setRect(editor, rect);  layer.remove(editor);
//   layer.scale()                                    // host pixels per stage pixel
//
// Widgets become children of the host widget and follow its scale; a widget deleted elsewhere
// is forgotten.

#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <optional>
#include <vector>

namespace platform::runtime {

class NativeOverlayLayer {
public:
    explicit NativeOverlayLayer(QWidget* host);

    void add(QWidget* widget, const QRectF& stageRect);
    void setRect(QWidget* widget, const QRectF& stageRect);
    void remove(QWidget* widget);
    bool contains(const QWidget* widget) const;
    std::optional<QRectF> rectOf(const QWidget* widget) const;
    int count() const;

    double scale() const { return _scale; }
    void setScale(double scale);

private:
    struct Entry {
        QPointer<QWidget> widget;
        QRectF rect;
    };
    void place(const Entry& entry) const;
    void prune();

    QPointer<QWidget> _host;
    double _scale = 1;
    std::vector<Entry> _entries;
};

} // namespace platform::runtime
