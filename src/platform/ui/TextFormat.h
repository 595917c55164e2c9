#pragma once

#include <QFont>
#include <QString>

#include <memory>

namespace platform::ui {

enum class TextAlign { Left, Center, Right, Justify };

// The format of a run of text in a text-block renderer: a face by its registered name, a size in
// pixels (fractions kept), a 24-bit colour, and weight and posture.
struct ElementFormat {
    QString fontName;
    double fontSize = 12;
    quint32 color = 0x000000;
    bool bold = false;
    bool italic = false;

    ElementFormat() = default;
    ElementFormat(QString name, double size, quint32 colour, bool isBold = false)
        : fontName(std::move(name))
        , fontSize(size)
        , color(colour)
        , bold(isBold)
    {
    }

    QFont font() const;
    bool operator==(const ElementFormat&) const = default;
};

// The format of the classic text-field renderer and of native editors: font, size, colour, weight
// and alignment in one.
struct TextFormat {
    QString font;
    double size = 12;
    quint32 color = 0x000000;
    bool bold = false;
    TextAlign align = TextAlign::Left;

    TextFormat() = default;
    TextFormat(QString face, double pixelSize, quint32 colour, bool isBold = false, TextAlign a = TextAlign::Left)
        : font(std::move(face))
        , size(pixelSize)
        , color(colour)
        , bold(isBold)
        , align(a)
    {
    }

    ElementFormat elementFormat() const { return ElementFormat(font, size, color, bold); }
    bool operator==(const TextFormat&) const = default;
};

using ElementFormatPtr = std::shared_ptr<const ElementFormat>;

} // namespace platform::ui
