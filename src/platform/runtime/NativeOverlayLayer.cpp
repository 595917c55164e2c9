/*
 * Keeps native widgets aligned with a stage that is scaled and moved inside a host widget. Each
 * entry stores its rectangle in stage pixels, and place() derives the host geometry from it, so
 * repeated rescaling adds up no rounding errors. Adding, moving and changing the placement all end
 * in place(). Entries watch their widgets through QPointer, which turns null when a widget is
 * deleted, and prune() drops those entries later.
 */
#include "platform/runtime/NativeOverlayLayer.h"

#include <algorithm>
#include <cmath>

namespace platform::runtime {

NativeOverlayLayer::NativeOverlayLayer(QWidget* host)
    : _host(host)
{
}

void NativeOverlayLayer::prune()
{
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.widget; }),
        _entries.end());
}

void NativeOverlayLayer::place(const Entry& entry) const
{
    if (!entry.widget)
        return;
    entry.widget->setGeometry(toHost(entry.rect));
    if (entry.scaleContent)
        entry.scaleContent(*entry.widget, _scale);
}

QRect NativeOverlayLayer::toHost(const QRectF& stageRect) const
{
    // At scale 0.5 and origin (10, 20), the stage rectangle (40, 300, 1000, 120) becomes (30, 170,
    // 500, 60). Fractions are rounded outwards, so the result covers the whole area.
    const QRectF r(_origin + stageRect.topLeft() * _scale, stageRect.size() * _scale);
    return r.toAlignedRect();
}

NativeOverlayLayer::ScaleContent NativeOverlayLayer::fontOfStagePixels(double stagePixels)
{
    return [stagePixels](QWidget& widget, double scale) {
        QFont font = widget.font();
        // Qt refuses pixel sizes below 1, hence the floor. 40 stage pixels at scale 0.5 give 20;
        // an unchanged size skips setFont() and the relayout it may cause.
        const int pixels = std::max(1, static_cast<int>(std::lround(stagePixels * scale)));
        if (font.pixelSize() != pixels) {
            font.setPixelSize(pixels);
            widget.setFont(font);
        }
    };
}

void NativeOverlayLayer::add(QWidget* widget, const QRectF& stageRect, ScaleContent scaleContent)
{
    if (!widget)
        return;
    prune();
    // Adding a widget again only updates it: a new hook replaces the old one, an empty one keeps
    // it. The hook is stored before setRect(), which already calls it.
    if (contains(widget)) {
        for (auto& e : _entries)
            if (e.widget == widget && scaleContent)
                e.scaleContent = scaleContent;
        setRect(widget, stageRect);
        return;
    }
    // Reparenting comes first, because geometry is relative to the parent and setParent() hides
    // the widget until show().
    if (_host)
        widget->setParent(_host);
    _entries.push_back({ widget, stageRect, std::move(scaleContent) });
    place(_entries.back());
    widget->raise();
    widget->show();
}

void NativeOverlayLayer::setRect(QWidget* widget, const QRectF& stageRect)
{
    for (auto& e : _entries)
        if (e.widget == widget) {
            e.rect = stageRect;
            place(e);
        }
}

void NativeOverlayLayer::remove(QWidget* widget)
{
    // The null test matters: entries of deleted widgets are null as well and would match a null
    // argument.
    for (auto& e : _entries)
        if (e.widget == widget && widget) {
            widget->hide();
            e.widget = nullptr;
        }
    // Erasing waits until the loop is over, as it would invalidate the loop's iterators. The
    // widget is hidden but keeps its parent.
    prune();
}

bool NativeOverlayLayer::contains(const QWidget* widget) const
{
    return std::any_of(_entries.begin(), _entries.end(),
        [widget](const Entry& e) { return e.widget && e.widget == widget; });
}

std::optional<QRectF> NativeOverlayLayer::rectOf(const QWidget* widget) const
{
    for (const auto& e : _entries)
        if (e.widget && e.widget == widget)
            return e.rect;
    return std::nullopt;
}

int NativeOverlayLayer::count() const
{
    // Entries of deleted widgets may linger until the next prune(), so the list's size could be
    // too high.
    return static_cast<int>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.widget.isNull(); }));
}

void NativeOverlayLayer::setPlacement(double scale, const QPointF& origin)
{
    // A scale of zero or less is ignored whole, origin included, and the former placement stays.
    if (scale <= 0)
        return;
    _scale = scale;
    _origin = origin;
    prune();
    for (const auto& e : _entries)
        place(e);
}

} // namespace platform::runtime
