#pragma once

#include "platform/ui/LayoutGroup.h"

namespace dravik {

// A cover that blocks a whole form while something runs. Its look (background, stage size, the
// spinner in its centre) comes from the theme; it keeps its top-left corner on the stage's, under
// whatever parent it is added to.
class CustomPreloader : public platform::ui::LayoutGroup {
    PARVEL_STYLE_SLOT(CustomPreloader)
public:
    CustomPreloader();

protected:
    void draw() override;
};

} // namespace dravik
