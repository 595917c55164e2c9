#pragma once

#include "platform/ui/Button.h"

namespace dravik {

// The arrow that tells a first-time shopper the card has more to show; a button without action,
// turned a quarter anticlockwise about its centre. Its skin comes from the theme's class default.
class HintArrow : public platform::ui::Button {
    PARVEL_STYLE_SLOT(HintArrow)
public:
    HintArrow();
};

} // namespace dravik
