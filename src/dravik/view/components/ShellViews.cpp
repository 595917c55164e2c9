/*
 * Fills the catalogue with the update, push alert and payment pop-ups. Each name gets a factory,
 * not an instance, so nothing is built here and each call of a factory makes a new pop-up.
 */
#include "dravik/view/ViewCatalogue.h"

#include "dravik/view/components/PushAlertPopup.h"
#include "dravik/view/components/UpdateScreen.h"
#include "dravik/view/consts/PopupNames.h"

namespace dravik {

void addShellViews(ViewCatalogue& catalogue)
{
    catalogue.popups[PopupNames::POPUP_UPDATE] = [] { return std::make_shared<UpdateScreen>(); };
    catalogue.popups[PopupNames::POPUP_FORCE] = [] { return std::make_shared<ForceUpdateScreen>(); };
    catalogue.popups[PopupNames::POPUP_PUSH_ALERT] = [] { return std::make_shared<PushAlertPopup>(); };
    catalogue.popups[PopupNames::POPUP_PROCESSING_PAYMENT] = [] { return std::make_shared<ProcessingPaymentPopUp>(); };
}

} // namespace dravik
