/*
 * Makes the two update prompts, one that can be declined and one that offers only the update. The
 * buttons are kept in public fields, and no press is handled here.
 */
#include "dravik/view/components/UpdateScreen.h"

namespace dravik {

UpdateScreen::UpdateScreen()
    : MessagePopUp(QStringLiteral("Parvel update"),
                   QStringLiteral("A new version of Parvel is available for your device. Update now?"))
{
    updateButton = addButton(QStringLiteral("Yes Please!"));
    notNowButton = addButton(QStringLiteral("No Thanks!"));
}

ForceUpdateScreen::ForceUpdateScreen()
    : MessagePopUp(QStringLiteral("Parvel update"),
                   QStringLiteral("A new version of Parvel is available for your device. Please update to continue."))
{
    submitButton = addButton(QStringLiteral("Update"));
}

} // namespace dravik
