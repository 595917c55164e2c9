#pragma once

#include "dravik/model/vo/PushNotificationVO.h"
#include "dravik/view/components/MessagePopUp.h"

namespace dravik {

// A push notification's title and message with a "CLOSE" button, which raises CLOSE once.
class PushAlertPopup : public MessagePopUp {
public:
    PushAlertPopup();

    void setNotificationData(const PushNotificationVO& notification);
    const platform::ui::ButtonPtr& closeButton() const { return _close; }

private:
    platform::ui::ButtonPtr _close;
    platform::mvc::ListenerId _closeListener = 0;
};

// "Processing payment" with a spinner while a card order is placed; a tap beside it does nothing.
class ProcessingPaymentPopUp : public PopUpBase {
public:
    ProcessingPaymentPopUp();
    const platform::ui::LabelPtr& title() const { return _title; }

protected:
    void initialize() override;

private:
    platform::ui::LabelPtr _title;
};

} // namespace dravik
