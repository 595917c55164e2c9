#include "support/BrowserEngineSanitizerOptions.h"
#include "support/ShellFixture.h"

#include "dravik/controller/event/NavigationEvent.h"
#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/model/OrderModel.h"
#include "dravik/model/ScreenHistoryModel.h"
#include "dravik/service/FTCashService.h"
#include "dravik/view/components/AlertRoot.h"
#include "dravik/view/components/PopupRoot.h"
#include "dravik/view/components/RootPanel.h"
#include "dravik/view/components/homescreen/HomeScreen.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetDiscountRenderer.h"
#include "dravik/view/components/payonline/PayOnlineScreen.h"
#include "dravik/view/components/payonline/PayOnlineUserInfoScreen.h"
#include "dravik/view/consts/PopupNames.h"
#include "dravik/view/consts/ScreensNames.h"

#include "standin/PaymentPages.h"

#include "platform/runtime/NativeOverlayLayer.h"
#include "platform/runtime/RuntimeClock.h"
#include "platform/runtime/StageHost.h"
#include "platform/ui/Alert.h"
#include "platform/ui/NativeOverlay.h"
#include "platform/ui/TextEditor.h"

#include <QJsonDocument>
#include <QLineEdit>
#include <QTest>

using namespace dravik;

namespace {

class PaymentFlowTest : public ShellFixture {
protected:
    ~PaymentFlowTest() override
    {
        // The manual date is static state that outlives the fixture, so it is cleared even when
        // the test never started the app.
        platform::runtime::RuntimeClock::setManualToday(std::nullopt);
        if (runtime)
            platform::ui::NativeOverlay::uninstall(&runtime->nativeOverlay());
    }

    // The day on the app's calendar, and a card that runs out a year later.
    static QDate today() { return QDate(2031, 11, 3); }
    // Keeps the last two digits and pads with a zero, as the expiry fields take them: 2032 gives
    // "32" and 1 gives "01".
    static QString twoDigits(int n) { return QStringLiteral("%1").arg(n % 100, 2, 10, QLatin1Char('0')); }

    void begin(const QString& device = "androidphone")
    {
        // The date is set before the start so that the app sees it from its first frame. The
        // overlay belongs to the runtime and can only be installed after it.
        platform::runtime::RuntimeClock::setManualToday(today());
        start(device);
        platform::ui::NativeOverlay::install(&runtime->nativeOverlay());
        // The tests search only the events recorded from here on, so a type that a new test wants
        // to count or find must be added to this list.
        record({ "show_popup", "close_popup", "ORDER_PLACED", "CREDIT_CARD_ERROR", ShowScreenEvent::SHOW });
        user->setFloxID("u-pay");
        user->setEmail("asha@example.test");
    }

    ItemVOPtr ring()
    {
        QJsonObject pictures;
        for (const auto& size : { "100", "240", "480", "original" })
            pictures[size] = standin.origin() + "/img/items/R08/" + size + ".jpg";
        return std::make_shared<ItemVO>(QJsonObject { { "id", "R08" }, { "title", "Ring" }, { "price", 48500 },
            { "discount", 10 }, { "enabled", "1" }, { "pictures", pictures } });
    }

    std::shared_ptr<PayOnlineScreen> openCardScreen(const QString& buyer = "Asha K")
    {
        // The order details must be in the model before the screen is requested, because a card
        // screen without them leads back to the delivery form. The null becomes the coupon and the
        // last value the ring size in the posted order.
        get<OrderModel>()->setOrderInfo("R08", "u-pay", "asha@example.test", buyer, "", "Pune", "12 MG Road",
            "9876543210", "411001", nullptr, "", "7");
        auto request = std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::PAY_ONLINE_SCREEN);
        request->itemVO = ring();
        dispatch(request);
        seconds(0.6);
        auto screen = activeScreen<PayOnlineScreen>();
        // ASSERT macros need a function that returns void, so a missing screen is reported with
        // EXPECT, the wait for its picture is skipped and the caller gets null.
        EXPECT_TRUE(screen);
        if (screen)
            until([&] { return screen->itemDetailsView()->picture()->isLoaded(); }, 5000);
        return screen;
    }

    void type(const ValidationTextInputPtr& input, const QString& text)
    {
        // Focus comes first, since the keys go to the native line edit behind the input and not to
        // the input itself. Clearing the focus afterwards closes the edit before the next field is
        // typed.
        input->setFocus();
        auto* line = qobject_cast<QLineEdit*>(
            dynamic_cast<platform::ui::NativeTextEditor*>(input->textEditor().get())->nativeWidget());
        // Leaves only this helper when it fails; the calling test runs on.
        ASSERT_TRUE(line);
        QTest::keyClicks(line, text);
        input->clearFocus();
        frames(1);
    }
    void enterCard(const std::shared_ptr<PayOnlineScreen>& s, const QString& number, const QString& cvv)
    {
        type(s->nameOnCC(), "ASHA K");
        type(s->inputCCNumber(), number);
        // One year after the fixed date is 3 November 2032, which is typed as "11" and "32".
        const QDate expiry = today().addYears(1);
        type(s->inputExpiryMM(), twoDigits(expiry.month()));
        type(s->inputExpiryYY(), twoDigits(expiry.year()));
        type(s->inputCVVNumber(), cvv);
    }

    // Runs frames, the event loop and the manual clock until `done` holds.
    bool until(const std::function<bool()>& done, int timeoutMs = 20000)
    {
        // A frame runs before each look at the condition, so `done` sees the state after that
        // frame. The result is false when the time runs out; with a condition that never holds,
        // the call serves as a plain wait.
        return standinWaitUntil([&] {
            frames(1);
            return done();
        }, timeoutMs);
    }
    // Searches from the newest event back and stops at the first of this type. The result is null
    // when there is none, or when that event is not an E.
    template <class E> std::shared_ptr<E> last(const QString& type) const
    {
        for (auto it = events.crbegin(); it != events.crend(); ++it)
            if ((*it)->type() == type)
                return std::dynamic_pointer_cast<E>(*it);
        return nullptr;
    }
    // The app turns user interaction off while a payment runs, which makes this flag the tests'
    // sign that the flow has started or ended.
    bool blocked() { return !get<NavigationAndScreensModel>()->userInteractionEnabled; }
    int orders() const { return int(standin.requestsTo("/api/item/order").size()); }
    // Title and message come as one string so that a single comparison covers both. It is empty
    // when no alert is open.
    QString alertText() const
    {
        const auto alert = panel->alertRoot()->currentAlert();
        return alert ? alert->title() + " | " + alert->message() : QString();
    }
};

TEST_F(PaymentFlowTest, APaidOrderEndsOnTheHomePageWithTheOrderPlaced)
{
    begin();
    auto screen = openCardScreen();
    enterCard(screen, "4111111111111111", "123");
    tap(*screen->buyNowButton());
    // Looked at straight after the tap, without waiting: the pop-up and the block must be up
    // before the order is answered.
    EXPECT_EQ(panel->popupRoot()->currentPopupId(), PopupNames::POPUP_PROCESSING_PAYMENT);
    EXPECT_TRUE(blocked());
    // The back key does nothing while the payment runs.
    dispatch(std::make_shared<NavigationEvent>(NavigationEvent::BACK_PRESSED));
    frames(2);
    EXPECT_EQ(activeScreen<PayOnlineScreen>(), screen);

    ASSERT_TRUE(until([&] { return count("ORDER_PLACED") == 1; }));
    seconds(0.6);
    EXPECT_FALSE(blocked());
    EXPECT_TRUE(activeScreen<HomeScreen>());
    EXPECT_EQ(alertText(), config->orderPlaceTitle() + " | " + config->orderPlacedMessage());
    // "close_popup" before the alert, "Home" before "ORDER_PLACED".
    const QStringList order = eventTypes();
    // The last close is compared with the first ORDER_PLACED, so a pop-up that closes after the
    // order was announced fails the test.
    EXPECT_LT(order.lastIndexOf("close_popup"), order.indexOf("ORDER_PLACED"));
    EXPECT_EQ(last<ShowScreenEvent>(ShowScreenEvent::SHOW)->screenId(), ScreensNames::HOME_SCREEN);

    const auto sent = standin.requestsTo("/api/item/order");
    ASSERT_EQ(sent.size(), 1);
    const QJsonObject record = QJsonDocument::fromJson(sent.first().body).object();
    EXPECT_EQ(record.value("payment_type").toString(), "online");
    EXPECT_EQ(record.value("ring_size").toString(), "7");
    // The coupon has to be in the record as an explicit null. A missing key would give an
    // undefined value, for which isNull() is false.
    EXPECT_TRUE(record.value("coupon").isNull());
    const auto payments = standin.server().payments().payments();
    ASSERT_EQ(payments.size(), 1);
    // The last four digits show that the typed number reached the payment side, which the search
    // further down must not find anywhere else.
    EXPECT_EQ(payments.first().value("last4").toString(), "1111");
    EXPECT_EQ(payments.first().value("outcome").toString(), "success");
    // A finished order empties the model, so its details can't slip into the next one.
    EXPECT_TRUE(get<OrderModel>()->item_id().isEmpty());

    // Nothing of the card is kept or told anywhere.
    QString everything = analyticsLines();
    for (const auto& r : standin.requests())
        everything += QString::fromUtf8(r.path + r.query + r.body);
    for (const auto& r : log.records())
        everything += r.message + QString::fromUtf8(QJsonDocument::fromVariant(r.params).toJson());
    EXPECT_FALSE(everything.contains("4111111111111111"));
    // The code is looked for together with its form field, since a bare "123" could turn up by
    // chance in an id or a time.
    EXPECT_FALSE(everything.contains("card_cvv=123"));
}

struct FailureCase {
    const char* name;
    const char* buyer;
    const char* number;
    const char* cvv;
    // True when only the page timeout ends the payment, so the test has to move the clock itself.
    bool neverEnds;
    QString message;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// PaymentFlowTest already derives from the GoogleTest base class, so the parameter comes in
// through WithParamInterface; TestWithParam would bring in that base a second time.
class PaymentFailures : public PaymentFlowTest, public ::testing::WithParamInterface<FailureCase> { };

TEST_P(PaymentFailures, EndBackOnTheCardScreenWithTheReasonAndCanBeTriedAgain)
{
    const auto& c = GetParam();
    begin();
    auto screen = openCardScreen(c.buyer);
    enterCard(screen, c.number, c.cvv);
    tap(*screen->buyNowButton());
    ASSERT_TRUE(blocked());
    if (c.neverEnds) {
        // The bank's page stays; after fifteen minutes on the clock the payment has failed.
        ASSERT_TRUE(until([&] { return standin.server().payments().payments().size() == 1; }));
        frames(30);
        EXPECT_TRUE(blocked());
        // The timeout is kept in seconds and the clock moves in milliseconds; the extra second
        // carries it past the limit.
        clock->advance(FTCashService::PAGE_TIMEOUT_SECONDS * 1000 + 1000);
    }
    ASSERT_TRUE(until([&] { return count("CREDIT_CARD_ERROR") == 1; }));
    seconds(0.5);
    EXPECT_FALSE(blocked());
    EXPECT_EQ(alertText(), config->creditCardErrorTitle() + " | " + c.message);
    EXPECT_EQ(activeScreen<PayOnlineScreen>(), screen);
    // The same screen is still there with the number in it, so the shopper can try again without
    // typing the card anew.
    EXPECT_EQ(screen->inputCCNumber()->text(), c.number);
    EXPECT_EQ(count("ORDER_PLACED"), 0);
    // Neither an editor nor the bank's page may be left on the native layer, where it would lie
    // over the alert.
    EXPECT_EQ(runtime->nativeOverlay().count(), 0);

    // OK, and a new try places a new order.
    panel->alertRoot()->close();
    frames(2);
    // Orders are counted from here because the first try may already have posted one.
    const int before = orders();
    tap(*screen->buyNowButton());
    ASSERT_TRUE(until([&] { return orders() == before + 1; }));
    // The second try fails as the first did, and may have done so by the time the new order is
    // seen. It is therefore either still running or has raised the error a second time.
    EXPECT_TRUE(blocked() || count("CREDIT_CARD_ERROR") == 2);
}

// The last three cases fail in different ways but share one general message, since none of them
// brings a reason to show.
INSTANTIATE_TEST_SUITE_P(Failures, PaymentFailures,
    ::testing::Values(
        FailureCase { "NoOrderId", "NOORDERID", "4111111111111111", "123", false,
            "Something went wrong while trying to order" },
        FailureCase { "Declined", "Asha K", "4012888888881881", "123", false, "Card declined" },
        FailureCase { "EmptyDescription", "Asha K", "6011111111111117", "123", false, "Couldn't process payment" },
        FailureCase { "PageDoesNotLoad", "Asha K", "6500000000000002", "123", false, "Couldn't process payment" },
        FailureCase { "PageNeverEnds", "Asha K", "4000056655665556", "123", true, "Couldn't process payment" }),
    [](const auto& info) { return std::string(info.param.name); });

class PaymentPictures : public PaymentFlowTest, public ::testing::WithParamInterface<const char*> { };

// Takes a paid order and a declined card in one run of the app, so the second half also starts
// from the state that a finished order leaves behind.
TEST_P(PaymentPictures, ProcessingOrderPlacedAndCardError)
{
    const QString device = GetParam();
    begin(device);
    auto screen = openCardScreen();
    enterCard(screen, "4111111111111111", "123");
    tap(*screen->buyNowButton());
    frames(10);
    save("payment-processing-" + device);
    ASSERT_TRUE(until([&] { return count("ORDER_PLACED") == 1; }));
    seconds(0.6);
    save("order-placed-over-home-" + device);
    // The alert has to go before the card screen is opened again, or it would lie over the form.
    panel->alertRoot()->close();
    frames(2);

    // Opening the screen this way fills the order model again, which the paid order has emptied.
    screen = openCardScreen();
    enterCard(screen, "4012888888881881", "123");
    tap(*screen->buyNowButton());
    ASSERT_TRUE(until([&] { return count("CREDIT_CARD_ERROR") == 1; }));
    seconds(0.6);
    save("card-error-alert-" + device);
}

INSTANTIATE_TEST_SUITE_P(Devices, PaymentPictures, ::testing::Values("androidphone", "iphone4", "ipad"));

// The shopper types the code last and taps "Buy now" with its editor still open: no native editor
// stays over the processing pop-up, nor over the card-error alert.
TEST_F(PaymentFlowTest, BuyNowTakesTheKeyboardDown)
{
    begin("iphone4");
    auto screen = openCardScreen();
    // The code is left empty here and typed below without type(), which would clear the focus and
    // so close the very editor this test needs open.
    enterCard(screen, "4012888888881881", "");
    screen->inputCVVNumber()->setFocus();
    QTest::keyClicks(dynamic_cast<platform::ui::NativeTextEditor*>(screen->inputCVVNumber()->textEditor().get())->nativeWidget(), "123");
    frames(1);
    // Counts the line edits that are on the native overlay and not hidden. Others under the host
    // window don't count, and each match adds one.
    const auto editors = [&] {
        int open = 0;
        for (auto* line : runtime->host().findChildren<QLineEdit*>())
            open += runtime->nativeOverlay().contains(line) && !line->isHidden();
        return open;
    };
    // Proves that the editor was open before the tap; without this the zero below would say
    // nothing.
    ASSERT_EQ(editors(), 1);
    tap(*screen->buyNowButton());
    EXPECT_EQ(panel->popupRoot()->currentPopupId(), PopupNames::POPUP_PROCESSING_PAYMENT);
    EXPECT_EQ(editors(), 0);
    ASSERT_TRUE(until([&] { return count("CREDIT_CARD_ERROR") == 1; }));
    seconds(0.6);
    save("card-error-alert-after-typing-iphone4");
    EXPECT_EQ(editors(), 0);
    // Taking the editor down must not lose what was typed in it.
    EXPECT_EQ(screen->inputCVVNumber()->text(), "123");
}

TEST_F(PaymentFlowTest, LeavingClearsTheOrderAndComingBackLeadsToTheDeliveryFormWhichBackLeaves)
{
    begin();
    // The road to the card screen: the chooser, then the card route's delivery form.
    for (const QString& id : { ScreensNames::ITEM_ORDER_SCREEN, ScreensNames::PAY_ONLINE_USER_INFO_SCREEN }) {
        auto request = std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, id);
        request->itemVO = ring();
        dispatch(request);
        seconds(0.6);
    }
    openCardScreen();
    show(ScreensNames::HOME_SCREEN);
    EXPECT_TRUE(get<OrderModel>()->item_id().isEmpty());
    // The card screen again from the history, its details gone: the buyer gives them again. (The
    // back key on the home page would end the app.)
    const auto settleBack = [&] {
        seconds(0.6);
        frames(5);
        seconds(0.6);
    };
    const auto back = [&] {
        dispatch(std::make_shared<NavigationEvent>(NavigationEvent::BACK_PRESSED));
        settleBack();
    };
    // Counts the requests for the card screen. The recorded events also hold pop-up and order
    // events, which the cast leaves out.
    const auto cardScreens = [&] {
        return std::count_if(events.cbegin(), events.cend(), [](const auto& e) {
            const auto show = std::dynamic_pointer_cast<ShowScreenEvent>(e);
            return show && show->screenId() == ScreensNames::PAY_ONLINE_SCREEN;
        });
    };
    get<ScreenHistoryModel>()->navigateBack();
    settleBack();
    EXPECT_TRUE(activeScreen<PayOnlineUserInfoScreen>());
    ASSERT_TRUE(last<ShowScreenEvent>(ShowScreenEvent::SHOW)->itemVO);
    EXPECT_EQ(last<ShowScreenEvent>(ShowScreenEvent::SHOW)->itemVO->id(), "R08");
    // Taken after the return through the card screen, so only a request made by the two steps back
    // below can raise the count.
    const auto shown = cardScreens();
    // Back from there leaves the card route for the chooser, never to the card screen again.
    back();
    EXPECT_EQ(get<NavigationAndScreensModel>()->currentScreenName, ScreensNames::ITEM_ORDER_SCREEN);
    back();
    EXPECT_EQ(get<NavigationAndScreensModel>()->currentScreenName, ScreensNames::HOME_SCREEN);
    EXPECT_EQ(cardScreens(), shown) << "the card screen came back";
    EXPECT_EQ(orders(), 0);
}

// The details were emptied under an open card screen (another card screen that left, say):
// "Buy now" sends no order with empty fields and leads back to the form instead.
TEST_F(PaymentFlowTest, BuyNowWithTheDetailsGoneSendsNothingAndLeadsBackToTheForm)
{
    begin();
    auto screen = openCardScreen();
    enterCard(screen, "4111111111111111", "123");
    get<OrderModel>()->reset();
    tap(*screen->buyNowButton());
    seconds(0.6);
    frames(5);
    seconds(0.6);
    EXPECT_TRUE(activeScreen<PayOnlineUserInfoScreen>());
    EXPECT_FALSE(blocked());
    // The missing details must be noticed before the processing pop-up opens, not after.
    EXPECT_EQ(count("show_popup"), 0);
    // A fixed wait of 200 ms, so that an order sent late would still be counted below.
    until([] { return false; }, 200);
    EXPECT_EQ(orders(), 0);
}

// A card screen replaced while its order is awaited (a link, a push): the flow still ends, the
// processing pop-up goes, the back key works again and the shopper is told.
TEST_F(PaymentFlowTest, TheFlowEndsWhenItsScreenIsReplacedWhileTheOrderIsAwaited)
{
    begin();
    auto screen = openCardScreen();
    enterCard(screen, "4111111111111111", "123");
    tap(*screen->buyNowButton());
    ASSERT_TRUE(blocked());
    show(ScreensNames::FAQ_SCREEN);
    ASSERT_FALSE(activeScreen<PayOnlineScreen>());
    // Drops the test's own reference, so that the test doesn't keep the replaced screen alive
    // while the flow runs on.
    screen.reset();
    // Waits for either ending, so that a wrong one shows up at once in the checks below and not as
    // a timeout.
    ASSERT_TRUE(until([&] { return count("ORDER_PLACED") + count("CREDIT_CARD_ERROR") == 1; }));
    seconds(0.6);
    EXPECT_FALSE(blocked());
    EXPECT_EQ(count("ORDER_PLACED"), 1);
    EXPECT_NE(panel->popupRoot()->currentPopupId(), PopupNames::POPUP_PROCESSING_PAYMENT);
    EXPECT_EQ(alertText(), config->orderPlaceTitle() + " | " + config->orderPlacedMessage());
    const auto sent = standin.requestsTo("/api/item/order");
    ASSERT_EQ(sent.size(), 1);
    // Leaving the card screen clears the order model, yet the order must still carry the buyer's
    // name given before.
    EXPECT_EQ(QJsonDocument::fromJson(sent.first().body).object().value("name").toString(), "Asha K");
    ASSERT_EQ(standin.server().payments().payments().size(), 1);
}

struct ExpiryCase {
    const char* name;
    int monthsAhead; // of the month on the app's calendar
    bool accepted;
};
void PrintTo(const ExpiryCase& c, std::ostream* os) { *os << c.name; }

class CardExpiry : public PaymentFlowTest, public ::testing::WithParamInterface<ExpiryCase> { };

// The expiry is checked against the app's calendar, not the machine's.
TEST_P(CardExpiry, IsCheckedAgainstTheAppsCalendar)
{
    const auto& c = GetParam();
    begin();
    auto screen = openCardScreen();
    enterCard(screen, "4111111111111111", "123");
    // Counted from 3 November 2031: -1 gives 10/31, which is refused, 0 gives 11/31 and 24 gives
    // 11/33, which are accepted. A card is thus still good in the month it runs out.
    const QDate expiry = today().addMonths(c.monthsAhead);
    // Replaces the valid expiry that enterCard() typed, so the date is the only thing that differs
    // between the cases.
    screen->inputExpiryMM()->setText(twoDigits(expiry.month()));
    screen->inputExpiryYY()->setText(twoDigits(expiry.year()));
    tap(*screen->buyNowButton());
    EXPECT_EQ(blocked(), c.accepted);
    // Either field may carry the error; the test doesn't fix which one.
    EXPECT_EQ(screen->inputExpiryMM()->error() || screen->inputExpiryYY()->error(), !c.accepted);
    // An accepted card is followed to its end. A refused one gets a short wait, so that an order
    // sent in spite of the error would be counted.
    if (c.accepted)
        ASSERT_TRUE(until([&] { return count("ORDER_PLACED") == 1; }));
    else
        until([] { return false; }, 200);
    EXPECT_EQ(orders(), c.accepted ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Months, CardExpiry,
    ::testing::Values(ExpiryCase { "LastMonth", -1, false }, ExpiryCase { "ThisMonth", 0, true },
        ExpiryCase { "InTwoYears", 24, true }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
