#pragma once

#include "platform/display/Quad.h"
#include "platform/ui/Control.h"

namespace dravik {

// One filled rectangle of the control's own size (at least 1 by 1) in `color`. The colour is read
// when the rectangle is first drawn; later draws only resize it.
class Line : public platform::ui::Control {
    PARVEL_STYLE_SLOT(Line)
public:
    static inline const QString HEADER_SEPARATOR_STYLE_NAME = QStringLiteral("HEADER_SEPARATOR_STYLE_NAME");

    quint32 color = 0x000000;

    const std::shared_ptr<platform::display::Quad>& rectangle() const { return _rectangle; }

protected:
    void draw() override;

private:
    std::shared_ptr<platform::display::Quad> _rectangle;
};

} // namespace dravik
