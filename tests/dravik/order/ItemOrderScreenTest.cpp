/*
 * Checks the order chooser: which locales offer cash on delivery, how the buttons sit below one
 * another, what the call button posts and opens, and which item the other two routes carry. The
 * screen tests go through open(), which sets the default locale, starts a stage if there is none,
 * records a request for the ring and then shows the screen. The locale rule is tested separately
 * as a parameterised test that needs no stage.
 */
#include "OrderFixture.h"

#include "dravik/model/UserDataModel.h"
#include "dravik/view/ItemOrderScreenMediator.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetDiscountRenderer.h"
#include "dravik/view/components/itemorder/ItemOrderScreen.h"
#include "dravik/view/consts/ScreensNames.h"

#include <QJsonDocument>
#include <QLocale>

using namespace dravik;

namespace {

struct LocaleCase {
    const char* id;
    bool cash;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LocaleCase. Failure messages then show the id.
void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.id; }

class CashOnDeliveryByLocale : public ::testing::TestWithParam<LocaleCase> { };

TEST_P(CashOnDeliveryByLocale, IsOfferedWhereTheRegionIsIndia)
{
    EXPECT_EQ(ItemOrderScreenMediator::offersCashOnDelivery(GetParam().id), GetParam().cash);
}

INSTANTIATE_TEST_SUITE_P(Locales, CashOnDeliveryByLocale,
    ::testing::Values(LocaleCase { "en-IN", true }, LocaleCase { "hi-IN", true }, LocaleCase { "EN-in", true },
        LocaleCase { "en_IN", true }, LocaleCase { "pa-Guru-IN", true }, LocaleCase { "en-GB", false },
        LocaleCase { "en-US", false }, LocaleCase { "en", false }, LocaleCase { "in", false },
        LocaleCase { "en-Latn", false }, LocaleCase { "", false }),
    [](const auto& info) {
        // The order matters: "en_IN" becomes "en_underscore_IN" before "en-IN" becomes "en_IN".
        // The other way round both would get the same name, and GoogleTest refuses duplicate names
        // as well as empty ones.
        QString name = QString::fromLatin1(info.param.id).replace('_', "_underscore_").replace('-', '_');
        return (name.isEmpty() ? QStringLiteral("empty") : name).toStdString();
    });

class ItemOrderScreenTest : public OrderFixture {
protected:
    // The default locale belongs to the whole process and would otherwise carry over into the next
    // test.
    ~ItemOrderScreenTest() override { QLocale::setDefault(QLocale::c()); }

    std::shared_ptr<ItemOrderScreen> open(const QString& locale, const QString& device = "androidphone")
    {
        QLocale::setDefault(QLocale(locale));
        // The device counts only when no stage exists yet. start() also sets the history that
        // request() writes to, so it has to come first.
        if (!stage)
            start(device);
        request(ScreensNames::ITEM_ORDER_SCREEN, ring);
        auto screen = show<ItemOrderScreen>();
        settle([&] { return screen->itemDetailsView()->picture()->isLoaded(); });
        step(5);
        return screen;
    }

    ItemVOPtr ring = item("R08", 48500, 10, "Solitaire in rose gold");
};

TEST_F(ItemOrderScreenTest, InIndiaThreeWaysToOrderElsewhereTwoWithNoGap)
{
    for (const QString& device : pictureDevices()) {
        SCOPED_TRACE(device.toStdString());
        for (const auto& [locale, cash] : { std::pair { "en_IN", true }, std::pair { "en_GB", false } }) {
            // Each device and locale gets a new stage. open() then finds it started and only sets
            // the locale and shows the screen.
            stage.reset();
            start(device);
            auto screen = open(locale, device);
            EXPECT_EQ(screen->podButton()->visible(), cash);
            const auto& call = *screen->callButton();
            const auto& online = *screen->payOnlineButton();
            // Lower edge of the button right above "pay online": the cash button in India, the
            // call button elsewhere. The same half grid unit must follow in both cases, so a
            // hidden cash button may leave no hole.
            const double below = cash ? screen->podButton()->y() + screen->podButton()->height() : call.y() + call.height();
            EXPECT_LT(call.y(), online.y());
            EXPECT_NEAR(online.y() - below, DravikTheme::gridSize() / 2.0, 1);
            EXPECT_EQ(screen->itemDetailsView()->item(), ring);
            save(QStringLiteral("order-chooser-") + (cash ? "india" : "britain"));
            stage->removeChildren(true);
        }
    }
}

TEST_F(ItemOrderScreenTest, ACallPostsItsRecordOnceAndOpensTheDiallerOnce)
{
    auto screen = open("en_IN");
    user->setFloxID("u-call");
    // Drops the requests made while the screen opened, so that the wait below answers to the tap
    // alone.
    standin.clearRequests();
    tap(*screen->callButton());
    ASSERT_TRUE(standin.waitForRequests(1));
    // Gives a second post time to arrive before the count is taken.
    eventloop::pumpFor(50);
    const auto calls = standin.requestsTo("/api/item/call");
    ASSERT_EQ(calls.size(), 1);
    // Whole objects are compared, so an extra field fails too, and the missing name must go out as
    // JSON null.
    EXPECT_EQ(QJsonDocument::fromJson(calls.first().body).object(),
        (QJsonObject { { "email", "" }, { "item_id", "R08" }, { "fb_id", "" }, { "user_id", "u-call" },
            { "name", QJsonValue::Null } }));
    EXPECT_EQ(opened, QStringList { "tel:" + config->callNumber() });
}

TEST_F(ItemOrderScreenTest, CashAndOnlineCarryTheHistorysItemAlsoAfterTheBackKey)
{
    auto screen = open("en_IN");
    // Every request goes into the history, as the root panel records it.
    context->bus()->addEventListener(ShowScreenEvent::SHOW, [this](const platform::mvc::EventPtr& e) {
        history->saveCurrentScreenEvent(*std::static_pointer_cast<ShowScreenEvent>(e));
    });
    record({ ShowScreenEvent::SHOW });
    tap(*screen->podButton());
    // The back key: the chooser again, made anew from its history entry.
    stage->removeChildren(true);
    // The history holds the chooser from open() and the cash screen from the tap, so going back
    // requests the chooser. That request is the middle entry expected below; the first chooser is
    // absent there because request() writes to the history without sending an event.
    history->navigateBack();
    screen = show<ItemOrderScreen>();
    step(2);
    EXPECT_EQ(screen->itemDetailsView()->item()->id(), "R08");
    tap(*screen->payOnlineButton());
    QStringList shown;
    for (const auto& e : events) {
        const auto show = std::static_pointer_cast<ShowScreenEvent>(e);
        shown << show->screenId() + ":" + (show->itemVO ? show->itemVO->id() : QString());
    }
    EXPECT_EQ(shown, (QStringList { "Pay On Delivery:R08", "ItemOrder:R08", "Pay Online:R08" }));
}

} // namespace
