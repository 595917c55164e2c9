#pragma once

#include "dravik/controller/event/ContextEvent.h"

#include "platform/mvc/ClonedEvent.h"

namespace dravik {

// "REGISTRATION_FAILED", with whether the backend refused the address as taken.
class RegistrationFailedEvent : public platform::mvc::ClonedEvent<RegistrationFailedEvent, ContextEvent> {
public:
    explicit RegistrationFailedEvent(bool emailTaken = false)
        : ClonedEvent(ContextEvent::REGISTRATION_FAILED)
        , emailTaken(emailTaken)
    {
    }

    bool emailTaken;
};

} // namespace dravik
