/*
 * Defines two pop-ups that end in different ways. The push alert reports its button through a
 * CLOSE event and does not remove itself, so whoever listens must do that. The payment pop-up
 * offers no button and clears its dismissible flag, so a tap on the overlay leaves it up and other
 * code has to take it down.
 */
#include "dravik/view/components/PushAlertPopup.h"

#include "dravik/theme/DravikTheme.h"
#include "dravik/view/components/Preloader.h"

#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"

namespace dravik {

using namespace platform;

PushAlertPopup::PushAlertPopup()
    : MessagePopUp({}, {})
{
    _close = addButton(QStringLiteral("CLOSE"));
    _closeListener = _close->addEventListener(display::Event::TRIGGERED, [this](const mvc::EventPtr&) {
        // Only the first trigger counts.
        _close->removeEventListener(display::Event::TRIGGERED, _closeListener);
        dispatchEventWith(display::Event::CLOSE);
    });
}

// Works before or after the pop-up is shown, since the base constructor has already made both
// texts.
void PushAlertPopup::setNotificationData(const PushNotificationVO& notification)
{
    setTitle(notification.title);
    setMessage(notification.message);
}

ProcessingPaymentPopUp::ProcessingPaymentPopUp()
{
    _title = std::make_shared<ui::Label>();
    _title->setStyleName(QStringLiteral("CENTERED_LABEL_SMALL_STYLE_NAME"));
    _title->setText(QStringLiteral("Processing payment"));
}

void ProcessingPaymentPopUp::initialize()
{
    // Before the pop-up layer looks at it.
    setDismissible(false);
    PopUpBase::initialize();
    setLayout(std::make_shared<ui::AnchorLayout>());
    setBackgroundSkin(std::make_shared<display::Quad>(100, 100, ThemeColors::POPUP_BG_COLOR));
    auto* st = stage();
    const double w = st ? st->stageWidth() * 0.9 : width();
    // On a stage of 800 by 1000 this gives 720 by 300, with side margins of 72.
    setSize(w, st ? st->stageHeight() * 0.3 : height());
    const double side = 0.1 * w;
    _title->setLayoutData(std::make_shared<ui::AnchorLayoutData>(70 * DravikTheme::designScaleFactor(), side, std::nullopt, side));
    addChild(_title);
    auto spinner = std::make_shared<Preloader>();
    auto centre = std::make_shared<ui::AnchorLayoutData>();
    // Zero offsets put the spinner in the middle of the panel, independent of the title's height.
    centre->setHorizontalCenter(0);
    centre->setVerticalCenter(0);
    spinner->setLayoutData(centre);
    addChild(spinner);
}

} // namespace dravik
