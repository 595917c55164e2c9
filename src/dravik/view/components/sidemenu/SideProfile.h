#pragma once

#include "dravik/view/components/sidemenu/ProfileButtons.h"
#include "dravik/view/components/sidemenu/ProfilePicture.h"

#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"

namespace dravik {

// Who is signed in, at the foot of the side menu: a picture and one line of text.
class SideProfile : public platform::ui::LayoutGroup {
public:
    static inline const QString SIDEMENU_PROFILE_USERNAME = QStringLiteral("SIDEMENU_PROFILE_USERNAME");
    static inline const QString YOUR_PROFILE = QStringLiteral("Your profile");

    SideProfile();

    // A non-empty e-mail replaces the text; the picture stays.
    void showEmailView(const QString& email);
    void showFacebookView(const QUrl& pictureHref, const QString& username);
    void logout();

    const std::shared_ptr<ProfilePicture>& picture() const { return _picture; }
    const platform::ui::LabelPtr& nameLabel() const { return _name; }

protected:
    void initialize() override;

private:
    std::shared_ptr<ProfilePicture> _picture;
    platform::ui::LabelPtr _name;
    std::shared_ptr<ProfileButtons> _buttons;
};

} // namespace dravik
