#pragma once

#include "dravik/view/components/MessagePopUp.h"

namespace dravik {

// The optional update prompt.
class UpdateScreen : public MessagePopUp {
public:
    UpdateScreen();

    platform::ui::ButtonPtr updateButton;
    platform::ui::ButtonPtr notNowButton;
};

// The forced update prompt: its one button opens the update; nothing takes it away.
class ForceUpdateScreen : public MessagePopUp {
public:
    ForceUpdateScreen();

    platform::ui::ButtonPtr submitButton;
};

} // namespace dravik
