#include "Road.h"

#include "support/QtPrinters.h"

#include "dravik/model/ConfigModel.h"
#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/view/PayOnDeliveryScreenMediator.h"
#include "dravik/view/consts/PopupNames.h"
#include "dravik/view/components/PushAlertPopup.h"
#include "dravik/view/consts/ScreensNames.h"

#include "platform/runtime/NativeOverlayLayer.h"
#include "platform/runtime/RuntimeClock.h"
#include "platform/ui/PickerList.h"
#include "platform/ui/TextInput.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QScopeGuard>
#include <QWebEngineView>

using namespace dravik;

namespace e2e {
namespace {

class OrderRoad : public Road {
protected:
    void SetUp() override
    {
        // Cash on delivery is offered on devices set to an Indian locale.
        _locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::India));
    }
    void TearDown() override
    {
        Road::TearDown();
        QLocale::setDefault(_locale);
    }

    bool needsOrdering(const QStringList& more)
    {
        return needs(QStringList { ScreensNames::HOME_SCREEN, ScreensNames::CATEGORY_SCREEN,
                         ScreensNames::SPECIFIC_ITEM_SCREEN, ScreensNames::ITEM_ORDER_SCREEN }
                + more,
            { PopupNames::POPUP_EMAIL_REGISTER });
    }

    // Home → the item's card → Buy while signed out → sign-in → the alert's OK → the chooser.
    bool toChooser(const QString& itemId)
    {
        if (!toHome() || !openCategory(QStringLiteral("Rings")) || !openItem(itemId) || !openDetails())
            return false;
        AppRun& a = *app;
        if (!a.tapStyled(QStringLiteral("ITEM_RENDERER_BUY_BUTTON"))) {
            ADD_FAILURE() << "no Buy button on the open card";
            return false;
        }
        if (!signInThroughPopup(QStringLiteral("asha@example.test"), QStringLiteral("secret1")) || !closeAlert())
            return false;
        const bool chooser = a.until([&] { return a.screenId() == ScreensNames::ITEM_ORDER_SCREEN; });
        EXPECT_TRUE(chooser) << "Buy led to " << a.screenId().toStdString();
        a.snap(QStringLiteral("chooser"));
        return chooser;
    }

    // Scrolls the form (up, then back down) until `found` gives something whose middle is well on
    // the stage; that, or null.
    template <class F> auto scrollTo(F found) -> decltype(found())
    {
        AppRun& a = *app;
        const auto onStage = [&](auto* o) {
            const double y = o ? AppRun::boundsOf(*o).center().y() : -1;
            return y >= a.height() * 0.08 && y <= a.height() * 0.97;
        };
        for (int i = 0; i < 12 && !onStage(found()); ++i) {
            const bool up = i < 6;
            a.swipe({ a.width() * 0.1, a.height() * (up ? 0.7 : 0.4) }, { a.width() * 0.1, a.height() * (up ? 0.45 : 0.65) }, 12);
            a.seconds(1);
        }
        return onStage(found()) ? found() : nullptr;
    }

    // Types into the input whose prompt contains each key (in any case) of the table, over what a
    // form filled in for the shopper.
    void fill(const QList<QPair<QString, QString>>& byPrompt)
    {
        for (const auto& [key, text] : byPrompt) {
            platform::ui::TextInput* target = scrollTo([&, k = key]() -> platform::ui::TextInput* {
                for (auto* input : app->visible<platform::ui::TextInput>())
                    if (input->prompt().contains(k, Qt::CaseInsensitive))
                        return input;
                return nullptr;
            });
            if (!target) {
                ADD_FAILURE() << "no input prompting " << key.toStdString() << ": " << app->texts().join('|').toStdString();
                continue;
            }
            app->tap(*target);
            app->type(text, true);
        }
        app->frames(5);
    }

    // Scrolls to the control showing this text and taps it; false when the form has none.
    bool scrollAndTap(const QString& text)
    {
        if (!scrollTo([&] { return app->findText(text); })) {
            ADD_FAILURE() << "the form shows no " << text.toStdString() << ": " << app->texts().join('|').toStdString();
            return false;
        }
        tapWhole(text);
        return true;
    }

    // Opens the ring-size picker and picks the entry of this label.
    bool pickRingSize(const QString& size)
    {
        AppRun& a = *app;
        const auto pickers = a.visible<platform::ui::PickerList>();
        if (pickers.empty()) {
            ADD_FAILURE() << "no ring-size picker";
            return false;
        }
        // The screen slides in after the navigator names it: tap the picker where it comes to rest.
        const auto atRest = [&] {
            return QRectF(0, 0, a.width(), a.height()).contains(AppRun::boundsOf(*pickers.front()).center());
        };
        if (!a.until(atRest, 120)) {
            ADD_FAILURE() << "the ring-size picker never came onto the stage";
            return false;
        }
        a.tap(*pickers.front());
        a.seconds(0.5);
        a.snap(QStringLiteral("ring sizes"));
        if (!a.until([&] { return a.findText(size) != nullptr; }, 120)) {
            a.snap(QStringLiteral("no ring size ") + size);
            ADD_FAILURE() << "a tap on the ring-size picker showed no size " << size.toStdString();
            return false;
        }
        a.tapText(size);
        a.seconds(0.5);
        return true;
    }

    // The delivery details, a ring size and a coupon from the stand-in; false when a fault of the
    // form stopped it (a known fault is recorded).
    bool fillDeliveryDetails(const QString& name)
    {
        AppRun& a = *app;
        if (!pickRingSize(QStringLiteral("8")))
            return false;
        const int checked = requestCount(QStringLiteral("GET"), QStringLiteral("/api/coupon/FLAT500"));
        fill({ { QStringLiteral("coupon"), QStringLiteral("FLAT500") } });
        EXPECT_TRUE(scrollAndTap(QStringLiteral("Apply")));
        EXPECT_TRUE(a.until([&] { return requestCount(QStringLiteral("GET"), QStringLiteral("/api/coupon/FLAT500")) == checked + 1; }));
        a.seconds(0.5);
        fill({ { QStringLiteral("name"), name }, { QStringLiteral("city"), QStringLiteral("Pune") },
            { QStringLiteral("address"), QStringLiteral("12 MG Road") }, { QStringLiteral("area"), QStringLiteral("411001") },
            { QStringLiteral("phone"), QStringLiteral("9876543210") } });
        a.snap(QStringLiteral("delivery details"));
        return true;
    }

    // Taps the control showing this text, which lies whole on the stage.
    void tapWhole(const QString& text)
    {
        auto* target = app->findText(text);
        ASSERT_TRUE(target) << "nothing shows " << text.toStdString();
        const QRectF bounds = AppRun::boundsOf(*target);
        const QRectF stage(0, 0, app->width(), app->height());
        EXPECT_TRUE(stage.contains(bounds)) << '"' << text.toStdString() << "\" runs off the stage";
        app->tap(bounds.intersected(stage).center());
    }

    QJsonObject lastOrder() const
    {
        const auto orders = standin.requestsTo(QStringLiteral("/api/item/order"));
        return orders.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(orders.last().body).object();
    }

private:
    QLocale _locale;
};

// Cash on delivery: the chooser's cash button → the delivery form with a ring size and a coupon
// → "Place Order" → the stand-in receives the order → the order-placed alert over the home page.
TEST_P(OrderRoad, CashOnDelivery)
{
    if (!needsOrdering({ ScreensNames::PAY_ON_DELIVERY_SCREEN }))
        GTEST_SKIP() << "not in the app yet: " << missing().toStdString();
    ASSERT_TRUE(toChooser(QStringLiteral("A17")));
    AppRun& a = *app;
    ASSERT_TRUE(a.tapStyled(QStringLiteral("ITEM_ORDER_PAY_ON_DELIVERY_BUTTON_STYLE_NAME"))) << "no cash button";
    ASSERT_TRUE(a.until([&] { return a.screenId() == ScreensNames::PAY_ON_DELIVERY_SCREEN; }));
    if (!fillDeliveryDetails(QStringLiteral("Asha K"))) {
        E2E_END_ROAD();
        return;
    }
    ASSERT_TRUE(scrollAndTap(QStringLiteral("Place Order")));

    const QString placed = a.get<ConfigModel>()->orderPlacedMessage();
    ASSERT_TRUE(a.until([&] { return a.shows(placed); })) << a.texts().join('|').toStdString();
    a.seconds(0.5);
    a.snap(QStringLiteral("order placed"));
    EXPECT_EQ(a.screenId(), ScreensNames::HOME_SCREEN);
    ASSERT_EQ(requestCount(QStringLiteral("POST"), QStringLiteral("/api/item/order")), 1);
    const QJsonObject order = lastOrder();
    EXPECT_EQ(order.value("item_id").toString(), QStringLiteral("A17"));
    EXPECT_EQ(order.value("payment_type").toString(), QStringLiteral("cod"));
    EXPECT_EQ(order.value("email").toString(), QStringLiteral("asha@example.test"));
    EXPECT_EQ(order.value("name").toString(), QStringLiteral("Asha K"));
    EXPECT_EQ(order.value("city").toString(), QStringLiteral("Pune"));
    EXPECT_EQ(order.value("phone").toString(), QStringLiteral("9876543210"));
    EXPECT_EQ(order.value("ring_size").toVariant().toString(), QStringLiteral("8"));
    EXPECT_TRUE(order.value("coupon").toVariant().toString().contains(QStringLiteral("FLAT500")))
        << QJsonDocument(order).toJson().toStdString();
    ASSERT_TRUE(closeAlert());
    a.snap(QStringLiteral("home"));
    E2E_END_ROAD();
}

// The stand-in refuses the order: an error alert, and the form keeps what was typed.
TEST_P(OrderRoad, CashOnDeliveryRefused)
{
    if (!needsOrdering({ ScreensNames::PAY_ON_DELIVERY_SCREEN }))
        GTEST_SKIP() << "not in the app yet: " << missing().toStdString();
    ASSERT_TRUE(toChooser(QStringLiteral("A17")));
    AppRun& a = *app;
    ASSERT_TRUE(a.tapStyled(QStringLiteral("ITEM_ORDER_PAY_ON_DELIVERY_BUTTON_STYLE_NAME")));
    ASSERT_TRUE(a.until([&] { return a.screenId() == ScreensNames::PAY_ON_DELIVERY_SCREEN; }));
    // The stand-in fails the orders of this buyer.
    if (!fillDeliveryDetails(QStringLiteral("FAILORDER"))) {
        E2E_END_ROAD();
        return;
    }
    ASSERT_TRUE(scrollAndTap(QStringLiteral("Place Order")));
    ASSERT_TRUE(a.until([&] { return requestCount(QStringLiteral("POST"), QStringLiteral("/api/item/order")) == 1; }));
    ASSERT_TRUE(a.until([&] { return a.get<NavigationAndScreensModel>()->isPopup; }));
    a.seconds(0.5);
    a.snap(QStringLiteral("refused"));
    EXPECT_FALSE(a.shows(a.get<ConfigModel>()->orderPlacedMessage())) << "a refused order reported as placed";
    EXPECT_TRUE(a.shows(PayOnDeliveryScreenMediator::ORDER_FAILED_MESSAGE)) << a.texts().join('|').toStdString();
    EXPECT_FALSE(a.shows(a.get<ConfigModel>()->creditCardErrorTitle())) << "a cash order refused as a card";
    ASSERT_TRUE(closeAlert());
    EXPECT_EQ(a.screenId(), ScreensNames::PAY_ON_DELIVERY_SCREEN);
    EXPECT_TRUE(a.shows(QStringLiteral("FAILORDER"))) << "the form lost the name";
    EXPECT_TRUE(a.shows(QStringLiteral("12 MG Road"))) << "the form lost the address";
    a.snap(QStringLiteral("form kept"));
    E2E_END_ROAD();
}

struct CardCase {
    const char* name;
    QString number;
    std::optional<QString> error; // none: paid
};


// Card: the chooser's online button → the delivery form → the card screen → "Buy now" → the
// processing pop-up → the stand-in's payment page in the web view → the order-placed alert over
// the home page; and a declined card → the card-error alert with the stand-in's text over the
// card screen.
TEST_P(OrderRoad, CardPayment)
{
    const std::vector<CardCase> cases {
        { "paid", QStringLiteral("4111111111111111"), std::nullopt },
        { "declined", QStringLiteral("4012888888881881"), QStringLiteral("Card declined") },
    };
    if (!needsOrdering({ ScreensNames::PAY_ONLINE_USER_INFO_SCREEN, ScreensNames::PAY_ONLINE_SCREEN }))
        GTEST_SKIP() << "not in the app yet: " << missing().toStdString();
    // The card runs out next year on the app's calendar, whatever the machine's says.
    const QDate today(2031, 11, 3);
    platform::runtime::RuntimeClock::setManualToday(today);
    const auto calendarBack = qScopeGuard([] { platform::runtime::RuntimeClock::setManualToday(std::nullopt); });
    const QDate expiry = today.addYears(1);
    const QString mm = QStringLiteral("%1").arg(expiry.month(), 2, 10, QLatin1Char('0'));
    const QString yy = QStringLiteral("%1").arg(expiry.year() % 100, 2, 10, QLatin1Char('0'));
    ASSERT_TRUE(toChooser(QStringLiteral("42")));
    AppRun& a = *app;
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (a.screenId() != ScreensNames::PAY_ONLINE_SCREEN) {
            // The chooser slides in, too.
            a.settle();
            ASSERT_TRUE(a.tapStyled(QStringLiteral("ITEM_ORDER_PAY_WITH_CC_BUTTON_STYLE_NAME"))) << "no online button";
            ASSERT_TRUE(a.until([&] { return a.screenId() == ScreensNames::PAY_ONLINE_USER_INFO_SCREEN; }));
            if (!fillDeliveryDetails(QStringLiteral("Asha K"))) {
                E2E_END_ROAD();
                return;
            }
            ASSERT_TRUE(scrollAndTap(QStringLiteral("Next")));
            ASSERT_TRUE(a.until([&] { return a.screenId() == ScreensNames::PAY_ONLINE_SCREEN; }));
        }
        // The card screen slides in after the navigator names it: fill it once it has come to rest.
        a.settle();
        for (auto* input : a.visible<platform::ui::TextInput>())
            input->setText({});
        fill({ { QStringLiteral("name"), QStringLiteral("ASHA K") }, { QStringLiteral("number"), c.number },
            { QStringLiteral("mm"), mm }, { QStringLiteral("yy"), yy },
            { QStringLiteral("cvv"), QStringLiteral("123") } });
        // Each tap moved the focus on: only the last field keeps a native editor.
        EXPECT_EQ(a.runtime().nativeOverlay().count(), 1) << "earlier fields kept their native editors";
        a.snap(QStringLiteral("card ") + c.name);
        const int orders = requestCount(QStringLiteral("POST"), QStringLiteral("/api/item/order"));
        const int pagesPosted = requestCount(QStringLiteral("POST"), QStringLiteral("/api/transaction"));
        // What holds the moment the payment page is put over the stage.
        int pages = 0;
        bool blocked = false;
        bool processing = false;
        a.watchNativeWidgets([&](QWidget* w) {
            if (!qobject_cast<QWebEngineView*>(w))
                return;
            ++pages;
            blocked = !a.get<NavigationAndScreensModel>()->userInteractionEnabled;
            processing = !a.visible<ProcessingPaymentPopUp>().empty();
            // The stage as it stands under the page: the pop-up over the card screen.
            a.sheet().add(QStringLiteral("processing ") + c.name, a.picture());
        });
        ASSERT_TRUE(scrollAndTap(QStringLiteral("Buy now")));
        const QString result = c.error ? *c.error : a.get<ConfigModel>()->orderPlacedMessage();
        // (The page itself draws nothing on the offscreen platform, so it has no picture.)
        ASSERT_TRUE(a.until([&] { return a.shows(result); }))
            << "the payment never ended: " << a.texts().join('|').toStdString();
        a.watchNativeWidgets([](QWidget*) {});
        EXPECT_EQ(pages, 1) << "no payment page, or more than one";
        EXPECT_TRUE(blocked) << "the back key works while the payment page is up";
        EXPECT_TRUE(processing) << "no processing pop-up under the payment page";
        // The web view really went through the stand-in's payment page, and is gone.
        EXPECT_EQ(requestCount(QStringLiteral("POST"), QStringLiteral("/api/transaction")), pagesPosted + 1);
        EXPECT_EQ(a.webPage(), nullptr);
        EXPECT_TRUE(a.get<NavigationAndScreensModel>()->userInteractionEnabled);
        EXPECT_TRUE(a.visible<ProcessingPaymentPopUp>().empty());
        a.seconds(0.5);
        a.snap(QStringLiteral("ended ") + c.name);
        EXPECT_EQ(requestCount(QStringLiteral("POST"), QStringLiteral("/api/item/order")), orders + 1);
        EXPECT_EQ(lastOrder().value("payment_type").toString(), QStringLiteral("online"));
        EXPECT_EQ(lastOrder().value("item_id").toString(), QStringLiteral("42"));
        if (c.error) {
            EXPECT_TRUE(a.shows(*c.error)) << a.texts().join('|').toStdString();
            // The alert took the focus: no native editor stands over it.
            EXPECT_EQ(a.runtime().nativeOverlay().count(), 0) << "a card field's editor stands over the alert";
            EXPECT_TRUE(a.shows(a.get<ConfigModel>()->creditCardErrorTitle()));
            EXPECT_EQ(a.screenId(), ScreensNames::PAY_ONLINE_SCREEN);
            ASSERT_TRUE(closeAlert());
            EXPECT_EQ(a.screenId(), ScreensNames::PAY_ONLINE_SCREEN);
            // The fields keep what was typed, for another try.
            EXPECT_TRUE(a.shows(QStringLiteral("ASHA K"))) << a.texts().join('|').toStdString();
            EXPECT_TRUE(a.shows(c.number)) << a.texts().join('|').toStdString();
            a.snap(QStringLiteral("card kept"));
        } else {
            EXPECT_TRUE(a.shows(a.get<ConfigModel>()->orderPlacedMessage())) << a.texts().join('|').toStdString();
            EXPECT_EQ(a.screenId(), ScreensNames::HOME_SCREEN);
            ASSERT_TRUE(closeAlert());
            // The next payment starts over from the item.
            if (&c != &cases.back()) {
                ASSERT_TRUE(openCategory(QStringLiteral("Rings")) && openItem(QStringLiteral("42")) && openDetails());
                ASSERT_TRUE(a.tapStyled(QStringLiteral("ITEM_RENDERER_BUY_BUTTON")));
                ASSERT_TRUE(a.until([&] { return a.screenId() == ScreensNames::ITEM_ORDER_SCREEN; }));
            }
        }
    }
    E2E_END_ROAD();
}

INSTANTIATE_TEST_SUITE_P(Devices, OrderRoad, ::testing::ValuesIn(roadDevices()), deviceName);

} // namespace
} // namespace e2e
