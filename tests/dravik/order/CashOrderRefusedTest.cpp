#include "support/ShellFixture.h"

#include "dravik/controller/event/AlertEvent.h"
#include "dravik/controller/event/NavigationEvent.h"
#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/model/ConfigModel.h"
#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/view/PayOnDeliveryScreenMediator.h"
#include "dravik/view/components/AlertRoot.h"
#include "dravik/view/components/RootPanel.h"
#include "dravik/view/components/controls/RootHeader.h"
#include "dravik/view/components/sidemenu/SideMenu.h"
#include "dravik/view/components/payondelivery/PayOnDeliveryScreen.h"
#include "dravik/view/consts/ScreensNames.h"

#include "platform/runtime/NativeOverlayLayer.h"
#include "platform/runtime/StageHost.h"
#include "platform/ui/Alert.h"
#include "platform/ui/NativeOverlay.h"
#include "platform/ui/Scroller.h"
#include "platform/ui/TextEditor.h"

#include <QLineEdit>
#include <QTest>

using namespace dravik;

namespace {

// Cash orders in the whole shell.
class CashOrderFixture : public ShellFixture {
protected:
    std::shared_ptr<PayOnDeliveryScreen> openForm()
    {
        QJsonObject pictures;
        for (const auto& size : { "100", "240", "480", "original" })
            pictures[size] = standin.origin() + "/img/items/E02/" + size + ".jpg";
        auto request = std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::PAY_ON_DELIVERY_SCREEN);
        request->itemVO = std::make_shared<ItemVO>(QJsonObject { { "id", "E02" }, { "title", "Earrings" },
            { "price", 20000 }, { "discount", 0 }, { "enabled", "1" }, { "pictures", pictures } });
        dispatch(request);
        seconds(0.6);
        return activeScreen<PayOnDeliveryScreen>();
    }
    ~CashOrderFixture() override
    {
        // This body runs before the base fixture is torn down, so the runtime's overlay still
        // exists when it is uninstalled. Without a started runtime there is nothing to remove.
        if (runtime)
            platform::ui::NativeOverlay::uninstall(&runtime->nativeOverlay());
    }
    // Native editors open over the stage.
    int openEditors()
    {
        int open = 0;
        // Both conditions are needed: a line edit elsewhere in the host does not count, nor does
        // one of the overlay that has been hidden. isHidden looks at the widget's own state, so
        // the count does not depend on the window being on screen.
        for (auto* line : runtime->host().findChildren<QLineEdit*>())
            open += runtime->nativeOverlay().contains(line) && !line->isHidden();
        return open;
    }
    // Frames and the event loop until `done` holds.
    bool until(const std::function<bool()>& done)
    {
        // A frame runs before each check, so conditions that depend on frame updates can come true
        // while waiting. The result is false if they never do.
        return standinWaitUntil([&] {
            frames(1);
            return done();
        }, 10000);
    }
};

// A cash order the shop refuses: the alert over the delivery form.
class CashOrderRefused : public CashOrderFixture, public ::testing::WithParamInterface<const char*> { };

TEST_P(CashOrderRefused, SaysTheOrderFailedWithoutACardTitleOverTheKeptForm)
{
    const QString device = GetParam();
    start(device);
    // Recording starts before the order is sent, so the counts below cover everything the order
    // causes.
    record({ AlertEvent::ORDER_PLACED, AlertEvent::CREDIT_CARD_ERROR, AlertEvent::ORDER_FAILED });
    user->setFloxID("u-cod");
    auto form = openForm();
    ASSERT_TRUE(form);
    // The stand-in refuses the orders of this buyer.
    form->inputName()->setText("FAILORDER");
    form->cityInput()->setText("Pune");
    form->inputAddress()->setText("12 MG Road");
    form->inputAreaCode()->setText("411001");
    // The phone typed last, its editor still open when the shopper taps "Place Order".
    platform::ui::NativeOverlay::install(&runtime->nativeOverlay());
    // With the overlay installed, focus opens a native line edit over the stage. The digits are
    // then typed as keys into that widget, while the other fields are simply set.
    form->inputPhone()->setFocus();
    auto* phone = qobject_cast<QLineEdit*>(
        dynamic_cast<platform::ui::NativeTextEditor*>(form->inputPhone()->textEditor().get())->nativeWidget());
    ASSERT_TRUE(phone);
    QTest::keyClicks(phone, "9876543210");
    // The submit button stands at the end of the form, so the form is scrolled down before the
    // tap. The phone editor must still be open after that, or the check following the tap would
    // prove nothing.
    form->scroller()->setVerticalScrollPosition(form->scroller()->maxVerticalScrollPosition());
    frames(2);
    ASSERT_EQ(openEditors(), 1);
    tap(*form->submitButton());
    // Read straight after the tap, before waiting for the shop: the editor must close on
    // submission, not when the answer comes.
    EXPECT_EQ(openEditors(), 0) << "an editor stays over the waiting form";
    ASSERT_TRUE(until([&] { return panel->alertRoot()->currentAlert() != nullptr; }));
    seconds(0.6);
    save("cash-order-refused-" + device);

    const auto alert = panel->alertRoot()->currentAlert();
    EXPECT_EQ(alert->message(), PayOnDeliveryScreenMediator::ORDER_FAILED_MESSAGE);
    // No card was involved: no card title, and no header at all.
    EXPECT_EQ(alert->title(), QString());
    // Passes either with no header at all or with one that is not visible.
    EXPECT_FALSE(alert->header() && alert->header()->visible());
    EXPECT_EQ(count(AlertEvent::ORDER_FAILED), 1);
    EXPECT_EQ(count(AlertEvent::CREDIT_CARD_ERROR), 0);
    EXPECT_EQ(count(AlertEvent::ORDER_PLACED), 0);
    // Shared pointers compare by identity, so this must be the very same form, not a new one with
    // the same contents.
    EXPECT_EQ(activeScreen<PayOnDeliveryScreen>(), form);
    // A single request shows that a refused order is not sent again.
    EXPECT_EQ(standin.requestsTo("/api/item/order").size(), 1);
    EXPECT_EQ(openEditors(), 0);

    // OK gives the form back as it was filled.
    tap(*alert->buttons().front());
    seconds(0.5);
    // A closed alert may still be held as the current one, so it counts as gone when it is null or
    // off the stage.
    EXPECT_FALSE(panel->alertRoot()->currentAlert() && panel->alertRoot()->currentAlert()->stage());
    EXPECT_EQ(form->inputName()->text(), "FAILORDER");
    EXPECT_EQ(form->inputAddress()->text(), "12 MG Road");
    // The phone was typed only into the native editor, so this also shows that its text reached
    // the form.
    EXPECT_EQ(form->inputPhone()->text(), "9876543210");
}

INSTANTIATE_TEST_SUITE_P(Devices, CashOrderRefused, ::testing::Values("androidphone", "iphone4", "ipad"),
    [](const auto& info) { return std::string(info.param); });

struct WaitingCase {
    const char* name;
    const char* buyer; // the stand-in refuses the orders of "FAILORDER"
    bool placed;
};
void PrintTo(const WaitingCase& c, std::ostream* os) { *os << c.name; }

class CashOrderWaiting : public CashOrderFixture, public ::testing::WithParamInterface<WaitingCase> { };

// While the shop has not answered, the back key and the side menu leave nothing; a screen
// that comes meanwhile (a link, a push) does not hide the answer.
TEST_P(CashOrderWaiting, TheShopperCannotLeaveItAndIsToldOverAnyScreen)
{
    const auto& c = GetParam();
    start();
    record({ AlertEvent::ORDER_PLACED, AlertEvent::ORDER_FAILED });
    user->setFloxID("u-cod");
    auto form = openForm();
    ASSERT_TRUE(form);
    form->inputName()->setText(c.buyer);
    form->cityInput()->setText("Pune");
    form->inputAddress()->setText("12 MG Road");
    form->inputAreaCode()->setText("411001");
    form->inputPhone()->setText("9876543210");
    form->scroller()->setVerticalScrollPosition(form->scroller()->maxVerticalScrollPosition());
    frames(2);
    tap(*form->submitButton());

    // The back event follows the tap directly, with no wait for the shop's answer in between.
    dispatch(std::make_shared<NavigationEvent>(NavigationEvent::BACK_PRESSED));
    seconds(0.5);
    EXPECT_EQ(activeScreen<PayOnDeliveryScreen>(), form) << "the back key left a waiting order";
    tap(*panel->header->menuButton());
    seconds(0.5);
    EXPECT_FALSE(panel->sideMenu->isOpened()) << "the menu opened over a waiting order";

    // Shown from code, the way a link would bring it, since the shopper's own ways out have just
    // been tried.
    show(ScreensNames::FAQ_SCREEN);
    ASSERT_TRUE(until([&] { return panel->alertRoot()->currentAlert() != nullptr; })) << "no word of the order";
    seconds(0.6);
    const auto alert = panel->alertRoot()->currentAlert();
    // The success text comes from the configuration, the failure text from the delivery screen's
    // mediator.
    EXPECT_EQ(alert->message(),
        c.placed ? get<ConfigModel>()->orderPlacedMessage() : PayOnDeliveryScreenMediator::ORDER_FAILED_MESSAGE);
    EXPECT_EQ(count(c.placed ? AlertEvent::ORDER_PLACED : AlertEvent::ORDER_FAILED), 1);
    // Whichever way the shop answers, interaction must be enabled again by the time the alert is
    // up.
    EXPECT_TRUE(get<NavigationAndScreensModel>()->userInteractionEnabled);
    // Neither the back key, the menu nor the new screen may have caused a second order.
    EXPECT_EQ(standin.requestsTo("/api/item/order").size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, CashOrderWaiting,
    ::testing::Values(WaitingCase { "Placed", "Asha K", true }, WaitingCase { "Refused", "FAILORDER", false }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
