/*
 * Styles the toggle and pins it by anchor layout data; the right offset follows the design scale
 * (55 at 0.5), the top one stays 25.
 */
#include "dravik/view/components/GridToggleButton.h"

#include "dravik/theme/DravikTheme.h"
#include "dravik/theme/ItemBrowsingStyleNames.h"
#include "platform/ui/LayoutData.h"

namespace dravik {

GridToggleButton::GridToggleButton()
{
    styleNameList().add(ItemsScreenStyle::ITEM_SCREEN_TOGGLE_BUTTON);
    auto anchor = std::make_shared<platform::ui::AnchorLayoutData>();
    anchor->setRight(110 * DravikTheme::designScaleFactor());
    anchor->setTop(25);
    setLayoutData(anchor);
}

} // namespace dravik
