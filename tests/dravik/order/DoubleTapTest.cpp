#include "support/ShellFixture.h"

#include "dravik/controller/event/AlertEvent.h"
#include "dravik/controller/event/EmailSubmitEvent.h"
#include "dravik/controller/event/PopupEvent.h"
#include "dravik/controller/event/ShareEvent.h"
#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/model/OrderModel.h"
#include "dravik/view/components/LoginScreen.h"
#include "dravik/view/components/PopupRoot.h"
#include "dravik/view/components/RootPanel.h"
#include "dravik/view/components/ShareScreen.h"
#include "dravik/view/components/SubmitEmail.h"
#include "dravik/view/components/itemorder/ItemOrderScreen.h"
#include "dravik/view/components/payondelivery/PayOnDeliveryScreen.h"
#include "dravik/view/components/payonline/PayOnlineScreen.h"
#include "dravik/view/components/payonline/PayOnlineUserInfoScreen.h"
#include "dravik/view/consts/PopupNames.h"
#include "dravik/view/consts/ScreensNames.h"

#include "platform/runtime/RuntimeClock.h"
#include "platform/runtime/UrlOpener.h"
#include "platform/ui/ScrollContainer.h"

#include <QJsonDocument>

using namespace dravik;

namespace {

// Every button that sends a request or opens a screen, tapped twice 50 ms apart as a hurried
// shopper does, while its screen is still there to take the second tap: what it sends goes out
// once.
enum class Button { Next, PlaceOrder, BuyNow, Apply, ScreenLogin, PopupLogin, ScreenFacebook, PopupFacebook,
    // Login and Facebook appear twice because the sign-in form exists both as a screen and as a
    // popup, and each has its own buttons.
    ShareFacebook, ShareEmail, Call, PayOnline };

// One row of the test: the name labels it in test output, the button selects the branches in
// prepare and sent.
struct DoubleTapCase {
    const char* name;
    Button button;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DoubleTapCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const DoubleTapCase& c, std::ostream* os) { *os << c.name; }

// Adds to the shell fixture the routes to each button and the counting of what its taps caused.
class DoubleTap : public ShellFixture, public ::testing::WithParamInterface<DoubleTapCase> {
protected:
    DoubleTap()
    {
        // Replaces the opening of URLs for the whole process, so a call is noted in the list
        // instead of being dialled.
        platform::runtime::UrlOpener::setHandler([this](const QUrl& url) {
            dialled << url.toString();
            return true;
        });
    }
    ~DoubleTap() override
    {
        // The handler captures this fixture and is global, so it must go before the fixture does.
        // The pinned date is global as well and would otherwise carry over into later tests.
        platform::runtime::UrlOpener::setHandler({});
        platform::runtime::RuntimeClock::setManualToday(std::nullopt);
    }

    ItemVOPtr ring() const
    {
        return std::make_shared<ItemVO>(QJsonObject { { "id", "R08" }, { "title", "Ring" }, { "price", 48500 },
            { "discount", 10 }, { "enabled", "1" } });
    }
    // Asks for the screen by event, as the app does, and gives the change time to finish. Callers
    // test the result for null, so a screen that did not come up ends as a failed assertion in the
    // test and not as a crash.
    template <class Screen> std::shared_ptr<Screen> open(const QString& id)
    {
        auto request = std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, id);
        request->itemVO = ring();
        dispatch(request);
        seconds(0.6);
        return activeScreen<Screen>();
    }
    // A filled delivery form scrolled to its button.
    template <class Form> std::shared_ptr<Form> filledForm(const QString& id)
    {
        auto form = open<Form>(id);
        if (!form)
            return form;
        form->inputName()->setText("Asha K");
        form->cityInput()->setText("Pune");
        form->inputAddress()->setText("12 MG Road");
        form->inputAreaCode()->setText("411001");
        form->inputPhone()->setText("9876543210");
        // Some forms may have no size picker, hence the test. Where there is one, a size is chosen
        // so that a missing choice cannot hold up the submit.
        if (form->pickerRingSize())
            form->pickerRingSize()->setSelectedIndex(0);
        // Scrolling comes after the filling, and two frames pass so that the button is in its
        // final place when it is tapped.
        form->scroller()->setVerticalScrollPosition(form->scroller()->maxVerticalScrollPosition());
        frames(2);
        return form;
    }
    std::shared_ptr<PayOnlineScreen> filledCardScreen()
    {
        // Fixes today at 3 November 2031, so the expiry 11/32 entered below lies a year ahead
        // whatever the real date is.
        platform::runtime::RuntimeClock::setManualToday(QDate(2031, 11, 3));
        // Stores the delivery details directly, in place of a visit to the delivery form, and
        // before the card screen opens. The null is the coupon, the empty text after it the gift
        // message, and "7" the ring size.
        get<OrderModel>()->setOrderInfo("R08", "u-tap", "asha@example.test", "Asha K", "", "Pune", "12 MG Road",
            "9876543210", "411001", nullptr, "", "7");
        auto screen = open<PayOnlineScreen>(ScreensNames::PAY_ONLINE_SCREEN);
        if (!screen)
            return screen;
        screen->nameOnCC()->setText("ASHA K");
        screen->inputCCNumber()->setText("4111111111111111");
        screen->inputExpiryMM()->setText("11");
        screen->inputExpiryYY()->setText("32");
        screen->inputCVVNumber()->setText("123");
        frames(2);
        return screen;
    }
    // Works for LoginScreen and SubmitEmail alike, since both offer the same three accessors.
    template <class Form> void fillSignIn(const std::shared_ptr<Form>& form)
    {
        form->inputEmail()->setText("asha@example.test");
        form->inputName()->setText("Asha K");
        form->inputPassword()->setText("secret-1");
    }
    std::shared_ptr<SubmitEmail> signInPopup()
    {
        dispatch(std::make_shared<PopupEvent>(PopupEvent::SHOW_POPUP, PopupNames::POPUP_EMAIL_REGISTER));
        seconds(0.5);
        // The cast gives null when there is no popup or a different one is showing, which prepare
        // passes on as a missing button.
        return std::dynamic_pointer_cast<SubmitEmail>(panel->popupRoot()->currentPopup());
    }
    std::shared_ptr<ShareScreen> sharePopup()
    {
        dispatch(std::make_shared<PopupEvent>(PopupEvent::SHOW_POPUP, PopupNames::POPUP_SHARE));
        seconds(0.5);
        return std::dynamic_pointer_cast<ShareScreen>(panel->popupRoot()->currentPopup());
    }

    // The button of the case on its screen, ready to be tapped.
    platform::display::DisplayObjectPtr prepare(Button button)
    {
        switch (button) {
        case Button::Next:
            if (auto form = filledForm<PayOnlineUserInfoScreen>(ScreensNames::PAY_ONLINE_USER_INFO_SCREEN))
                return form->submitButton();
            break;
        case Button::PlaceOrder:
            if (auto form = filledForm<PayOnDeliveryScreen>(ScreensNames::PAY_ON_DELIVERY_SCREEN))
                return form->submitButton();
            break;
        case Button::Apply:
            if (auto form = open<PayOnDeliveryScreen>(ScreensNames::PAY_ON_DELIVERY_SCREEN)) {
                form->coupon()->setText("FLAT500");
                return form->applyCouponButton();
            }
            break;
        case Button::BuyNow:
            if (auto screen = filledCardScreen())
                return screen->buyNowButton();
            break;
        case Button::ScreenLogin:
        case Button::ScreenFacebook:
            if (auto screen = open<LoginScreen>(ScreensNames::LOGIN_SCREEN)) {
                fillSignIn(screen);
                return button == Button::ScreenLogin ? screen->loginButton() : screen->facebookButton();
            }
            break;
        case Button::PopupLogin:
        case Button::PopupFacebook:
            if (auto popup = signInPopup()) {
                fillSignIn(popup);
                return button == Button::PopupLogin ? popup->submitButton() : popup->facebookButton();
            }
            break;
        case Button::ShareFacebook:
        case Button::ShareEmail:
            // The user is signed in before the popup opens, so that sharing is tested for a known
            // user with an email address.
            user->setEmail("asha@example.test");
            user->setIsSignedIn(true);
            if (auto share = sharePopup())
                return button == Button::ShareEmail ? share->emailButton() : share->facebookShareButton();
            break;
        case Button::Call:
        case Button::PayOnline:
            if (auto chooser = open<ItemOrderScreen>(ScreensNames::ITEM_ORDER_SCREEN))
                return button == Button::Call ? chooser->callButton() : chooser->payOnlineButton();
            break;
        }
        return nullptr;
    }

    // How often the case's request went out, or its screen was asked for.
    int sent(Button button) const
    {
        // Recorded events are of several types, so the cast skips those that are not screen
        // requests. The id is compared too, so a request for another screen does not count.
        const auto shows = [this](const QString& id) {
            int n = 0;
            for (const auto& e : events)
                if (auto show = std::dynamic_pointer_cast<ShowScreenEvent>(e); show && show->screenId() == id)
                    ++n;
            return n;
        };
        switch (button) {
        case Button::Next:
            return shows(ScreensNames::PAY_ONLINE_SCREEN);
        case Button::PlaceOrder:
        case Button::BuyNow:
            return int(standin.requestsTo("/api/item/order").size());
        case Button::Apply:
            return int(standin.requestsTo("/api/coupon/").size());
        case Button::ScreenLogin:
        case Button::PopupLogin:
            return count(EmailSubmitEvent::SUBMIT_EMAIL_TRIGGERED);
        case Button::ScreenFacebook:
        case Button::PopupFacebook:
            return count(EmailSubmitEvent::FACEBOOK_BUTTON_TRIGGERED);
        case Button::ShareFacebook:
            return count(ShareEvent::FACEBOOK_SHARE);
        case Button::ShareEmail:
            return count(ShareEvent::EMAIL_SHARE);
        case Button::Call:
            // One tap has two effects, a request to the shop and a dialled URL, and both are added
            // up. A single call therefore gives 1 + 1 = 2.
            return int(standin.requestsTo("/api/item/call").size()) + int(dialled.size());
        case Button::PayOnline:
            return shows(ScreensNames::PAY_ONLINE_USER_INFO_SCREEN);
        }
        // Matches neither expected count, so a button without a branch above fails the test.
        return -1;
    }

    // URLs handed to the opener, in order; the Call case counts them.
    QStringList dialled;
};

TEST_P(DoubleTap, SendsOnce)
{
    const auto& c = GetParam();
    start();
    // The same id that the prepared card order carries as its user.
    user->setFloxID("u-tap");
    auto button = prepare(c.button);
    ASSERT_TRUE(button) << "no button on its screen";
    // Starts after prepare because opening a screen itself dispatches SHOW. The request list is
    // cleared for the same reason, so the counts below start from zero.
    record({ ShowScreenEvent::SHOW, EmailSubmitEvent::SUBMIT_EMAIL_TRIGGERED, EmailSubmitEvent::FACEBOOK_BUTTON_TRIGGERED,
        ShareEvent::FACEBOOK_SHARE, ShareEvent::EMAIL_SHARE });
    standin.clearRequests();
    tap(*button);
    // Lets the first tap be handled and drawn, while the screen is still there for the second.
    frames(2);
    tap(*button);
    // Whatever was sent has arrived, and the app has settled.
    standinWaitUntil([&] {
        frames(1);
        return false;
    }, 400);
    seconds(1);
    // Call expects 2 because its count joins one request and one dialled URL; the others expect
    // exactly 1, so a button that sends nothing fails as well.
    EXPECT_EQ(sent(c.button), c.button == Button::Call ? 2 : 1) << "the second tap sent again";

    if (c.button == Button::Next) {
        // The one card screen keeps the details, so "Buy now" has them to send.
        EXPECT_TRUE(activeScreen<PayOnlineScreen>());
        EXPECT_TRUE(get<OrderModel>()->hasDeliveryDetails());
    }
    if (c.button == Button::BuyNow) {
        const auto orders = standin.requestsTo("/api/item/order");
        ASSERT_FALSE(orders.isEmpty());
        // "Asha K" is the name from the delivery details, while the card holder was typed as "ASHA
        // K"; the comparison is case-sensitive and so tells the two apart.
        EXPECT_EQ(QJsonDocument::fromJson(orders.first().body).object().value("name").toString(), "Asha K");
    }
}

// The lambda makes the row's name the test's suffix, as in Buttons/DoubleTap.SendsOnce/Next.
// GoogleTest requires these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Buttons, DoubleTap,
    ::testing::Values(DoubleTapCase { "Next", Button::Next }, DoubleTapCase { "PlaceOrder", Button::PlaceOrder },
        DoubleTapCase { "BuyNow", Button::BuyNow }, DoubleTapCase { "Apply", Button::Apply },
        DoubleTapCase { "ScreenLogin", Button::ScreenLogin }, DoubleTapCase { "PopupLogin", Button::PopupLogin },
        DoubleTapCase { "ScreenFacebook", Button::ScreenFacebook },
        DoubleTapCase { "PopupFacebook", Button::PopupFacebook },
        DoubleTapCase { "ShareFacebook", Button::ShareFacebook }, DoubleTapCase { "ShareEmail", Button::ShareEmail },
        DoubleTapCase { "Call", Button::Call }, DoubleTapCase { "PayOnline", Button::PayOnline }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
