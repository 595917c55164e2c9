/*
 * Builds three buttons on initialization and pins them to the left edge, the centre and the right
 * edge of an anchor layout, so their spacing follows the group's width. A style name gives each
 * its look; no listeners are attached here.
 */
#include "dravik/view/components/sidemenu/ProfileButtons.h"

#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"

namespace dravik {

using namespace platform::ui;

void ProfileButtons::initialize()
{
    LayoutGroup::initialize();
    setLayout(std::make_shared<AnchorLayout>());
    auto place = [this](const QString& style, auto&& anchor) {
        auto button = std::make_shared<Button>();
        button->setStyleName(style);
        auto data = std::make_shared<AnchorLayoutData>();
        anchor(*data);
        button->setLayoutData(data);
        addChild(button);
    };
    place(SIDEMENU_WISHLIST_ICON, [](AnchorLayoutData& d) { d.setLeft(0); });
    place(SIDEMENU_CART_ICON, [](AnchorLayoutData& d) { d.setHorizontalCenter(0); });
    place(SIDEMENU_SETTINGS_ICON, [](AnchorLayoutData& d) { d.setRight(0); });
}

} // namespace dravik
