/*
 * Lays a line over a label's text, shrinking it before measuring and fitting it to the text on
 * each draw.
 */
#include "dravik/view/components/itemRenderer/StrikeoutLabel.h"

#include <cmath>

namespace dravik {

StrikeoutLabel::StrikeoutLabel()
    : _line(std::make_shared<platform::display::Quad>(1, LINE_THICKNESS, LINE_COLOR))
{
    addChild(_line);
}

void StrikeoutLabel::beforeMeasure()
{
    // Small and at the corner, so the line never enlarges what the label measures.
    _line->readjustSize(1, LINE_THICKNESS);
    _line->setPosition(0, 0);
}

void StrikeoutLabel::draw()
{
    // The base draw comes first, as the line is placed from the text renderer's results.
    Label::draw();
    const auto& renderer = textRenderer();
    if (!renderer)
        return;
    _line->setVisible(!text().isEmpty());
    _line->readjustSize(std::floor(renderer->textWidth()), LINE_THICKNESS);
    _line->setPosition(renderer->x() + renderer->textLeft(), std::floor((renderer->y() + renderer->textBottom()) / 2));
    // Keeps the line as the last child, so that it is painted over the text.
    if (getChildIndex(_line.get()) != numChildren() - 1)
        setChildIndex(_line, numChildren() - 1);
}

QRectF StrikeoutLabel::strikeLineBounds() const
{
    return { _line->x(), _line->y(), _line->width(), _line->height() };
}

} // namespace dravik
