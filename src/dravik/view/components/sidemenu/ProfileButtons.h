#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"

namespace dravik {

// Wish list, cart and settings icons for the profile block; made and placed but not shown yet.
class ProfileButtons : public platform::ui::LayoutGroup {
public:
    static inline const QString SIDEMENU_WISHLIST_ICON = QStringLiteral("SIDEMENU_WISHLIST_ICON");
    static inline const QString SIDEMENU_CART_ICON = QStringLiteral("SIDEMENU_CART_ICON");
    static inline const QString SIDEMENU_SETTINGS_ICON = QStringLiteral("SIDEMENU_SETTINGS_ICON");

protected:
    void initialize() override;
};

} // namespace dravik
