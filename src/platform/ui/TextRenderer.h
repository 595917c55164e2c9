#pragma once

#include "platform/display/Painter.h"
#include "platform/ui/Control.h"
#include "platform/ui/TextFormat.h"

#include <QImage>
#include <QTextLayout>

#include <memory>
#include <optional>
#include <vector>

namespace platform::ui {

// A run of rich text: its own text in its own format.
struct TextRun {
    QString text;
    ElementFormat format;
    bool operator==(const TextRun&) const = default;
};

// The engine every text of the toolkit is drawn with: Qt's text layout with word wrap,
// alignment and runs of different formats. Laying out is cached: a redraw with the same text,
// formats and width lays out nothing. The laid-out text's left, width and bottom are readable.
// Laid-out texts and their pictures are shared by every renderer that shows the same text the same
// way, and kept a while after the last one goes, so a view made again shapes and paints nothing.
class TextRenderer : public Control {
public:
    TextRenderer();
    ~TextRenderer() override;

    const QString& text() const { return _text; }
    void setText(const QString& text);
    bool wordWrap() const { return _wordWrap; }
    void setWordWrap(bool value);
    TextAlign textAlign() const { return _textAlign; }
    void setTextAlign(TextAlign align);
    // The renderer's current format (its face and size also serve the rich runs' callers).
    const ElementFormat& elementFormat() const { return _format; }
    void setElementFormat(const ElementFormat& format);

    // Rich content: when set, replaces the text; each run keeps its own format.
    const std::vector<TextRun>& runs() const { return _runs; }
    void setRuns(std::vector<TextRun> runs);
    void clearRuns();

    // After validation: the laid-out text, in the renderer's coordinates.
    double textLeft() const { return _measures.textRect.left(); }
    double textTop() const { return _measures.textRect.top(); }
    double textWidth() const { return _measures.textRect.width(); }
    double textHeight() const { return _measures.textRect.height(); }
    double textBottom() const { return _measures.textRect.bottom(); }
    int lineCount() const { return _measures.lineCount; }

    // Laid-out passes since start, for tests and benchmarks.
    static long long layoutCount();
    // Texts painted into their pictures since start, for tests and benchmarks.
    static long long paintCount();
    // Forgets the shared texts that no renderer shows.
    static void clearSharedTexts();

    void render(display::Painter& painter) override;
    bool drawsOnlyChildren() const override { return false; }
    // The painted text may run past the control's size (a layout taller than it).
    QRectF drawnBounds() const override
    {
        return Control::drawnBounds().united(QRectF(0, 0, _cache.width(), _cache.height()));
    }

protected:
    void draw() override;

private:
    struct Key {
        QString text;
        std::vector<TextRun> runs;
        ElementFormat format;
        bool wordWrap = true;
        TextAlign align = TextAlign::Left;
        double width = -1; // -1: no limit
        bool operator==(const Key&) const = default;
    };
    struct Shaped;
    void layoutFor(double wrapWidth, double boxWidth);
    std::shared_ptr<Shaped> shape(const Key& key, double boxWidth) const;
    static void trimSharedTexts();
    void paintCache();
    QString plainText() const;

    QString _text;
    bool _wordWrap = false;
    TextAlign _textAlign = TextAlign::Left;
    ElementFormat _format;
    std::vector<TextRun> _runs;

    // What a laid-out text measures.
    struct Measures {
        QRectF textRect;
        double layoutHeight = 0;
        double naturalWidth = 0;
        int lineCount = 0;
    };

    std::optional<Key> _laidOut;
    std::optional<double> _alignedBox;
    std::shared_ptr<Shaped> _shaped;
    Measures _measures;
    QImage _cache;
    bool _cacheValid = false;
    display::DrawnSize _drawnSize;
};

// What an owner sets on its text renderer, on top of the renderer's own style: unset fields keep
// the renderer's values.
struct TextRendererProperties {
    std::optional<ElementFormat> elementFormat;
    std::optional<bool> wordWrap;
    std::optional<TextAlign> textAlign;

    void applyTo(TextRenderer& renderer) const;
    bool operator==(const TextRendererProperties&) const = default;
};

using TextRendererPtr = std::shared_ptr<TextRenderer>;

// The global default text renderer: a rich text block. The theme styles it by its own slot.
class TextBlockTextRenderer : public TextRenderer {
    PARVEL_STYLE_SLOT(TextBlockTextRenderer)
public:
    TextBlockTextRenderer() = default;
};

// The classic text field kind: one format with font, size, colour and alignment.
class TextFieldTextRenderer : public TextRenderer {
    PARVEL_STYLE_SLOT(TextFieldTextRenderer)
public:
    TextFieldTextRenderer() = default;
    const TextFormat& textFormat() const { return _textFormat; }
    void setTextFormat(const TextFormat& format);

private:
    TextFormat _textFormat;
};

} // namespace platform::ui
