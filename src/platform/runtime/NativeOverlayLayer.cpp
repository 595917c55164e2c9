#include "platform/runtime/NativeOverlayLayer.h"

#include <algorithm>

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
    const QRectF r(entry.rect.x() * _scale, entry.rect.y() * _scale, entry.rect.width() * _scale,
        entry.rect.height() * _scale);
    entry.widget->setGeometry(r.toAlignedRect());
}

void NativeOverlayLayer::add(QWidget* widget, const QRectF& stageRect)
{
    if (!widget)
        return;
    prune();
    if (contains(widget)) {
        setRect(widget, stageRect);
        return;
    }
    if (_host)
        widget->setParent(_host);
    _entries.push_back({ widget, stageRect });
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
    for (auto& e : _entries)
        if (e.widget == widget && widget) {
            widget->hide();
            e.widget = nullptr;
        }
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
    return static_cast<int>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.widget.isNull(); }));
}

void NativeOverlayLayer::setScale(double scale)
{
    if (scale <= 0)
        return;
    _scale = scale;
    prune();
    for (const auto& e : _entries)
        place(e);
}

} // namespace platform::runtime
