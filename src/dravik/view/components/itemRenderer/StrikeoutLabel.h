#pragma once

#include "platform/display/Quad.h"
#include "platform/ui/Label.h"

namespace dravik {

// A label with a red line through the middle of its text, exactly as wide as the text (not the
// label). Its text look comes from the style its user puts on it.
class StrikeoutLabel : public platform::ui::Label {
    PARVEL_STYLE_SLOT(StrikeoutLabel)
public:
    static constexpr quint32 LINE_COLOR = 0xFF0000;
    static constexpr double LINE_THICKNESS = 2;

    StrikeoutLabel();

    // The line's place in the label, after the last draw.
    QRectF strikeLineBounds() const;

protected:
    void draw() override;
    void beforeMeasure() override;

private:
    std::shared_ptr<platform::display::Quad> _line;
};

} // namespace dravik
