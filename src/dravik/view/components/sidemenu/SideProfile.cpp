#include "dravik/view/components/sidemenu/SideProfile.h"

#include "dravik/theme/DravikTheme.h"

#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"

namespace dravik {

using namespace platform::ui;

SideProfile::SideProfile()
{
    _picture = std::make_shared<ProfilePicture>();
    _name = std::make_shared<Label>();
    _name->setStyleName(SIDEMENU_PROFILE_USERNAME);
    _name->setText(YOUR_PROFILE);
    _buttons = std::make_shared<ProfileButtons>();
}

void SideProfile::initialize()
{
    LayoutGroup::initialize();
    setLayout(std::make_shared<AnchorLayout>());
    const double dsf = DravikTheme::designScaleFactor();
    _picture->setLayoutData(std::make_shared<AnchorLayoutData>(0, std::nullopt, std::nullopt, 0));
    _picture->setTouchable(false);
    addChild(_picture);

    auto beside = std::make_shared<AnchorLayoutData>(0, 0, std::nullopt, 54 * dsf);
    beside->setLeftAnchorDisplayObject(_picture);
    _name->setLayoutData(beside);
    _name->setTouchable(false);
    addChild(_name);

    // Placed right of the picture at the foot of the block; not on the display list yet.
    auto foot = std::make_shared<AnchorLayoutData>(std::nullopt, 0, 0, 54 * dsf);
    foot->setLeftAnchorDisplayObject(_picture);
    _buttons->setLayoutData(foot);
    // The block answers taps as a whole (the menu turns them into the wish list).
    setHitsOwnBounds(true);
}

void SideProfile::showEmailView(const QString& email)
{
    if (!email.isEmpty())
        _name->setText(email);
}

void SideProfile::showFacebookView(const QUrl& pictureHref, const QString& username)
{
    _picture->setPictureURL(pictureHref);
    _name->setText(username);
}

void SideProfile::logout()
{
    _picture->setPictureURL(QUrl());
    _name->setText(YOUR_PROFILE);
}

} // namespace dravik
