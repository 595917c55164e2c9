#pragma once

#include "platform/ui/Button.h"

namespace dravik {

// The items screen's switch between the cards and the grid; selected means the grid.
class GridToggleButton : public platform::ui::ToggleButton {
public:
    GridToggleButton();
};

} // namespace dravik
