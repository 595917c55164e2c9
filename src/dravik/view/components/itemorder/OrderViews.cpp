/*
 * Registers the ordering, payment, login, sharing and e-mail views in the catalogue as factories,
 * keyed by screen or popup name.
 */
#include "dravik/view/ViewCatalogue.h"
#include "dravik/view/components/LoginScreen.h"
#include "dravik/view/components/ShareScreen.h"
#include "dravik/view/components/SubmitEmail.h"
#include "dravik/view/components/itemorder/ItemOrderScreen.h"
#include "dravik/view/components/payondelivery/PayOnDeliveryScreen.h"
#include "dravik/view/components/payonline/PayOnlineScreen.h"
#include "dravik/view/components/payonline/PayOnlineUserInfoScreen.h"
#include "dravik/view/consts/PopupNames.h"
#include "dravik/view/consts/ScreensNames.h"

namespace dravik {

// Registering constructs no view: each entry is a function that makes a new one whenever it is
// called. An entry already stored under the same name is replaced, so the last registration wins.
void addOrderViews(ViewCatalogue& catalogue)
{
    catalogue.screens[ScreensNames::ITEM_ORDER_SCREEN] = [] { return std::make_shared<ItemOrderScreen>(); };
    catalogue.screens[ScreensNames::PAY_ON_DELIVERY_SCREEN] = [] { return std::make_shared<PayOnDeliveryScreen>(); };
    catalogue.screens[ScreensNames::PAY_ONLINE_USER_INFO_SCREEN]
        = [] { return std::make_shared<PayOnlineUserInfoScreen>(); };
    catalogue.screens[ScreensNames::PAY_ONLINE_SCREEN] = [] { return std::make_shared<PayOnlineScreen>(); };
    catalogue.screens[ScreensNames::LOGIN_SCREEN] = [] { return std::make_shared<LoginScreen>(); };
    catalogue.screens[ScreensNames::SHARE_SCREEN] = [] { return std::make_shared<ShareScreen>(); };
    // The same class serves as a screen and as a popup; the two tables are separate, and each
    // factory makes its own instance.
    catalogue.popups[PopupNames::POPUP_SHARE] = [] { return std::make_shared<ShareScreen>(); };
    catalogue.popups[PopupNames::POPUP_EMAIL_REGISTER] = [] { return std::make_shared<SubmitEmail>(); };
}

} // namespace dravik
