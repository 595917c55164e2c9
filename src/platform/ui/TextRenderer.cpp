/*
 * Lays text out with QTextLayout, paints it into a QImage and draws that image. The setters only
 * store and invalidate; draw() measures and lays out through layoutFor(), and render() validates
 * first, then paints the picture when it is first needed. Layouts and pictures sit in one static
 * table reached through shape(), so renderers with equal content, format, wrap and box width share
 * them, while each holds its own reference in _shaped. The table has no lock, so all renderers
 * must be used from one thread.
 */
#include "platform/ui/TextRenderer.h"

#include "platform/display/Painter.h"

#include <QPainter>
#include <QHash>
#include <QTextOption>

#include <algorithm>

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
    // draw() does not look at which flag was set; what is laid out again is decided by comparing
    // keys in layoutFor().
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

// A laid-out text at one wrap and box width, aligned in the box, with its picture once painted.
struct TextRenderer::Shaped {
    Key key;
    double box = -1;
    size_t hash = 0;
    quint64 lastUse = 0;
    std::unique_ptr<QTextLayout> layout;
    Measures measures;
    QImage picture;
};

namespace {

// The texts shaped lately, by what they show. Bounded by count and by the bytes of their pictures;
// a text a renderer still shows lives on in it when the cache lets it go.
struct SharedTexts {
    static constexpr int MaxEntries = 512;
    static constexpr qint64 MaxPictureBytes = 24LL * 1024 * 1024;
    // Held as void because Shaped is private to TextRenderer and can't be named here; the members
    // that use it cast back. A bucket is a list, since different keys may share a hash.
    QHash<size_t, QList<std::shared_ptr<void>>> byHash;
    int entries = 0;
    qint64 pictureBytes = 0;
    quint64 tick = 0;
};

SharedTexts& sharedTexts()
{
    // Never destroyed: its layouts hold fonts, which must not be released after the application.
    static auto* texts = new SharedTexts;
    return *texts;
}

size_t hashFormat(size_t seed, const ElementFormat& f)
{
    // A field left out of this hash would only add collisions, since shape() compares the whole
    // key before it shares an entry.
    return qHashMulti(seed, f.fontName, f.fontSize, f.color, f.bold, f.italic);
}

} // namespace

void TextRenderer::clearSharedTexts()
{
    auto& texts = sharedTexts();
    // Entries still held in some renderer's _shaped outlive this, but a new lookup of the same
    // text shapes it afresh.
    texts.byHash.clear();
    texts.entries = 0;
    texts.pictureBytes = 0;
}

std::shared_ptr<TextRenderer::Shaped> TextRenderer::shape(const Key& key, double boxWidth) const
{
    auto& texts = sharedTexts();
    size_t hash = qHash(key.text);
    for (const TextRun& r : key.runs)
        hash = hashFormat(qHashMulti(hash, r.text), r.format);
    // The box width is hashed beside the key because the aligned positions are stored in the
    // layout: one text in two boxes needs two entries.
    hash = qHashMulti(hashFormat(hash, key.format), key.wordWrap, int(key.align), key.width, boxWidth);
    for (const auto& any : texts.byHash.value(hash)) {
        auto shaped = std::static_pointer_cast<Shaped>(any);
        if (shaped->box == boxWidth && shaped->key == key) {
            shaped->lastUse = ++texts.tick;
            return shaped;
        }
    }

    ++g_layouts;
    auto shaped = std::make_shared<Shaped>();
    shaped->key = key;
    shaped->box = boxWidth;
    shaped->hash = hash;
    shaped->lastUse = ++texts.tick;
    QString text = key.text;
    if (!key.runs.empty()) {
        text.clear();
        for (const TextRun& r : key.runs)
            text += r.text;
    }
    const bool empty = text.isEmpty();
    // QTextLayout breaks lines at LineSeparator, not at a newline. The swap is one character for
    // one, so the run offsets computed below stay right.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    shaped->layout = std::make_unique<QTextLayout>(text, key.format.font());
    QTextLayout& layout = *shaped->layout;
    // Lines are aligned by hand in the box below; left to Qt as well, they would move twice.
    QTextOption option(key.align == TextAlign::Justify ? qtAlign(key.align) : Qt::AlignLeft);
    const double wrapWidth = key.width;
    option.setWrapMode(key.wordWrap && wrapWidth >= 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    if (!key.runs.empty()) {
        QList<QTextLayout::FormatRange> ranges;
        int start = 0;
        for (const TextRun& r : key.runs) {
            QTextLayout::FormatRange range;
            range.start = start;
            range.length = static_cast<int>(r.text.size());
            range.format.setFont(r.format.font());
            range.format.setForeground(color(r.format.color));
            ranges.append(range);
            start += range.length;
        }
        layout.setFormats(ranges);
    }
    // Keeps the shaped glyphs after endLayout(), so painting needs no second shaping.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    double y = 0;
    // A huge finite width stands for no limit, and a wrap width of 0 is raised to 1.
    const double lineWidth = key.wordWrap && wrapWidth >= 0 ? std::max(1.0, wrapWidth) : std::numeric_limits<qreal>::max() / 4;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, y));
        y += line.height();
        shaped->measures.naturalWidth = std::max(shaped->measures.naturalWidth, line.naturalTextWidth());
        ++shaped->measures.lineCount;
    }
    layout.endLayout();
    shaped->measures.layoutHeight = std::ceil(y);

    // Align the lines inside the box the renderer ends up with.
    double left = std::numeric_limits<double>::max();
    double right = 0;
    const double box = boxWidth >= 0 ? boxWidth : shaped->measures.naturalWidth;
    for (int i = 0; i < layout.lineCount(); ++i) {
        QTextLine line = layout.lineAt(i);
        const double w = line.naturalTextWidth();
        double x = 0;
        if (key.align == TextAlign::Center)
            x = (box - w) / 2;
        else if (key.align == TextAlign::Right)
            x = box - w;
        line.setPosition(QPointF(std::max(0.0, x), line.position().y()));
        left = std::min(left, std::max(0.0, x));
        right = std::max(right, std::max(0.0, x) + w);
    }
    // An empty text still has a line with a height, so only its horizontal extent is zeroed.
    if (layout.lineCount() == 0 || empty)
        left = right = 0;
    shaped->measures.textRect = QRectF(left, 0, right - left, shaped->measures.layoutHeight);

    texts.byHash[hash].append(shaped);
    if (++texts.entries > SharedTexts::MaxEntries)
        trimSharedTexts();
    return shaped;
}

void TextRenderer::trimSharedTexts()
{
    // The least used lately go, down to three quarters of the bounds.
    auto& texts = sharedTexts();
    std::vector<std::shared_ptr<Shaped>> all;
    for (const auto& bucket : std::as_const(texts.byHash))
        for (const auto& any : bucket)
            all.push_back(std::static_pointer_cast<Shaped>(any));
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a->lastUse > b->lastUse; });
    texts.byHash.clear();
    texts.entries = 0;
    texts.pictureBytes = 0;
    for (const auto& shaped : all) {
        const qint64 bytes = shaped->picture.sizeInBytes();
        // The limits are 384 entries and 18 MiB. An entry too large is passed over rather than
        // ending the loop, so older, smaller ones can still fit.
        if (texts.entries >= SharedTexts::MaxEntries * 3 / 4 || texts.pictureBytes + bytes > SharedTexts::MaxPictureBytes * 3 / 4)
            continue;
        texts.byHash[shaped->hash].append(shaped);
        ++texts.entries;
        texts.pictureBytes += bytes;
    }
}

void TextRenderer::layoutFor(double wrapWidth, double boxWidth)
{
    Key key { _text, _runs, _format, _wordWrap, _textAlign, wrapWidth };
    // The box is compared apart from the key, since draw() may ask for the same wrap in a
    // different box.
    if (_shaped && _laidOut && *_laidOut == key && _alignedBox == boxWidth)
        return;
    _shaped = shape(key, boxWidth);
    _laidOut = std::move(key);
    _alignedBox = boxWidth;
    _measures = _shaped->measures;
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
    // The first pass measures, with the wrap width as the box. If the control ends up with another
    // width, a second pass aligns the lines in that; wrap is passed unchanged, so the line breaks
    // stay the same. With no limit wrap is -1, and a natural width of 83.2 is saved as 84.
    layoutFor(wrap, wrap);
    saveMeasurements(std::ceil(_measures.naturalWidth), _measures.layoutHeight);
    if (width() != wrap)
        layoutFor(wrap, width());
}

void TextRenderer::paintCache()
{
    // At least 1 by 1, as a QImage with a zero side is null. The height covers a layout taller
    // than the control, so its lower lines are not cut off.
    const int w = std::max(1, static_cast<int>(std::ceil(width())));
    const int h = std::max(1, static_cast<int>(std::ceil(std::max(height(), _measures.layoutHeight))));
    _cacheValid = true;
    // The height isn't in the key, so sharers may need pictures of different sizes; only an exact
    // fit is reused.
    if (_shaped && _shaped->picture.width() == w && _shaped->picture.height() == h) {
        _cache = _shaped->picture;
        return;
    }
    // A picture of its own: the one shared with other renderers is never painted over.
    _cache = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    _cache.fill(Qt::transparent);
    ++g_paints;
    if (_shaped) {
        QPainter p(&_cache);
        p.setRenderHint(QPainter::TextAntialiasing);
        // The pen colours text without runs. It comes from the format, which is in the key, so all
        // sharers of the picture agree on it.
        p.setPen(color(_format.color));
        _shaped->layout->draw(&p, QPointF(0, 0));
        p.end();
        auto& texts = sharedTexts();
        // Adds only the difference, because this picture may replace one of another size.
        texts.pictureBytes += _cache.sizeInBytes() - _shaped->picture.sizeInBytes();
        _shaped->picture = _cache;
        if (texts.pictureBytes > SharedTexts::MaxPictureBytes)
            trimSharedTexts();
    }
}

void TextRenderer::render(display::Painter& painter)
{
    // Must come first: width(), _measures and _cacheValid below are settled by draw().
    validate();
    // A text outside what is drawn is painted when it first comes into view.
    if (!plainText().isEmpty() && width() > 0
        && (_cacheValid || painter.reaches(QRectF(0, 0, width(), std::max(height(), _measures.layoutHeight))))) {
        if (!_cacheValid)
            paintCache();
        const QRectF target(0, 0, _cache.width(), _cache.height());
        // A label that grows or shrinks (a menu row's entry) would leave a smooth scaled copy of
        // its text behind in every frame.
        if (_drawnSize.changes(painter, target)) {
            painter.drawImageInMotion(target, _cache, QRectF(_cache.rect()), display::TextureSmoothing::Bilinear);
            // Another frame is needed so that the text is drawn the plain way once its size stops
            // changing.
            setRequiresRedraw();
        } else {
            painter.drawImage(target, _cache, QRectF(_cache.rect()), display::TextureSmoothing::Bilinear);
        }
    }
    renderChildren(painter);
}

void TextRendererProperties::applyTo(TextRenderer& renderer) const
{
    // The setters ignore equal values, so applying the same properties again invalidates nothing.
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
