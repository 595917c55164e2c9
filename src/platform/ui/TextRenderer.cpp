#include "platform/ui/TextRenderer.h"

#include "platform/display/Painter.h"

#include <QPainter>
#include <QTextOption>

#include <cmath>
#include <limits>

namespace platform::ui {

namespace {
long long g_layouts = 0;
long long g_paints = 0;

Qt::Alignment qtAlign(TextAlign a)
{
    switch (a) {
    case TextAlign::Center:
        return Qt::AlignHCenter;
    case TextAlign::Right:
        return Qt::AlignRight;
    case TextAlign::Justify:
        return Qt::AlignJustify;
    case TextAlign::Left:
        break;
    }
    return Qt::AlignLeft;
}

QColor color(quint32 rgb)
{
    return QColor::fromRgb(static_cast<QRgb>(rgb | 0xFF000000u));
}
} // namespace

long long TextRenderer::layoutCount()
{
    return g_layouts;
}

long long TextRenderer::paintCount()
{
    return g_paints;
}

TextRenderer::TextRenderer()
{
    setTouchable(false);
}

TextRenderer::~TextRenderer() = default;

void TextRenderer::setText(const QString& text)
{
    if (_text == text)
        return;
    _text = text;
    invalidate(INVALIDATION_FLAG_DATA);
}

void TextRenderer::setWordWrap(bool value)
{
    if (_wordWrap == value)
        return;
    _wordWrap = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void TextRenderer::setTextAlign(TextAlign align)
{
    if (_textAlign == align)
        return;
    _textAlign = align;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void TextRenderer::setElementFormat(const ElementFormat& format)
{
    if (_format == format)
        return;
    _format = format;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void TextRenderer::setRuns(std::vector<TextRun> runs)
{
    if (_runs == runs)
        return;
    _runs = std::move(runs);
    invalidate(INVALIDATION_FLAG_DATA);
}

void TextRenderer::clearRuns()
{
    setRuns({});
}

QString TextRenderer::plainText() const
{
    if (_runs.empty())
        return _text;
    QString all;
    for (const TextRun& r : _runs)
        all += r.text;
    return all;
}

void TextRenderer::layoutFor(double wrapWidth, double boxWidth)
{
    Key key { _text, _runs, _format, _wordWrap, _textAlign, wrapWidth };
    if (!_laidOut || !(*_laidOut == key) || !_layout) {
        ++g_layouts;
        QString text = plainText();
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        _layout = std::make_unique<QTextLayout>(text, _format.font());
        // Lines are aligned by hand in the box below; left to Qt as well, they would move twice.
        QTextOption option(_textAlign == TextAlign::Justify ? qtAlign(_textAlign) : Qt::AlignLeft);
        option.setWrapMode(_wordWrap && wrapWidth >= 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        _layout->setTextOption(option);
        if (!_runs.empty()) {
            QList<QTextLayout::FormatRange> ranges;
            int start = 0;
            for (const TextRun& r : _runs) {
                QTextLayout::FormatRange range;
                range.start = start;
                range.length = static_cast<int>(r.text.size());
                range.format.setFont(r.format.font());
                range.format.setForeground(color(r.format.color));
                ranges.append(range);
                start += range.length;
            }
            _layout->setFormats(ranges);
        }
        _layout->setCacheEnabled(true);
        _layout->beginLayout();
        double y = 0;
        _naturalWidth = 0;
        _lineCount = 0;
        const double lineWidth = _wordWrap && wrapWidth >= 0 ? std::max(1.0, wrapWidth) : std::numeric_limits<qreal>::max() / 4;
        for (;;) {
            QTextLine line = _layout->createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(lineWidth);
            line.setPosition(QPointF(0, y));
            y += line.height();
            _naturalWidth = std::max(_naturalWidth, line.naturalTextWidth());
            ++_lineCount;
        }
        _layout->endLayout();
        _layoutHeight = std::ceil(y);
        _laidOut = key;
        _alignedBox.reset();
    }
    if (_alignedBox == boxWidth)
        return;
    // Align the lines inside the box the renderer ends up with.
    double left = std::numeric_limits<double>::max();
    double right = 0;
    const double box = boxWidth >= 0 ? boxWidth : _naturalWidth;
    for (int i = 0; i < _layout->lineCount(); ++i) {
        QTextLine line = _layout->lineAt(i);
        const double w = line.naturalTextWidth();
        double x = 0;
        if (_textAlign == TextAlign::Center)
            x = (box - w) / 2;
        else if (_textAlign == TextAlign::Right)
            x = box - w;
        line.setPosition(QPointF(std::max(0.0, x), line.position().y()));
        left = std::min(left, std::max(0.0, x));
        right = std::max(right, std::max(0.0, x) + w);
    }
    if (_layout->lineCount() == 0 || plainText().isEmpty())
        left = right = 0;
    _textRect = QRectF(left, 0, right - left, _layoutHeight);
    _alignedBox = boxWidth;
    _cacheValid = false;
}

void TextRenderer::draw()
{
    // Wrap at the explicit width, else at the maximum; without wrapping, one line per paragraph.
    double wrap = -1;
    if (explicitWidth())
        wrap = *explicitWidth();
    else if (std::isfinite(maxWidth()))
        wrap = maxWidth();
    layoutFor(wrap, wrap);
    saveMeasurements(std::ceil(_naturalWidth), _layoutHeight);
    if (width() != wrap)
        layoutFor(wrap, width());
}

void TextRenderer::paintCache()
{
    const int w = std::max(1, static_cast<int>(std::ceil(width())));
    const int h = std::max(1, static_cast<int>(std::ceil(std::max(height(), _layoutHeight))));
    if (_cache.width() != w || _cache.height() != h)
        _cache = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    _cache.fill(Qt::transparent);
    ++g_paints;
    if (_layout) {
        QPainter p(&_cache);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setPen(color(_format.color));
        _layout->draw(&p, QPointF(0, 0));
    }
    _cacheValid = true;
}

void TextRenderer::render(display::Painter& painter)
{
    validate();
    // A text outside what is drawn is painted when it first comes into view.
    if (!plainText().isEmpty() && width() > 0
        && (_cacheValid || painter.reaches(QRectF(0, 0, width(), std::max(height(), _layoutHeight))))) {
        if (!_cacheValid)
            paintCache();
        painter.drawImage(QRectF(0, 0, _cache.width(), _cache.height()), _cache, QRectF(_cache.rect()),
                          display::TextureSmoothing::Bilinear);
    }
    renderChildren(painter);
}

void TextRendererProperties::applyTo(TextRenderer& renderer) const
{
    if (elementFormat)
        renderer.setElementFormat(*elementFormat);
    if (wordWrap)
        renderer.setWordWrap(*wordWrap);
    if (textAlign)
        renderer.setTextAlign(*textAlign);
}

void TextFieldTextRenderer::setTextFormat(const TextFormat& format)
{
    _textFormat = format;
    setElementFormat(format.elementFormat());
    setTextAlign(format.align);
}

} // namespace platform::ui
