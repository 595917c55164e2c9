#include "Road.h"

#include "support/QtPrinters.h"

#include "dravik/model/InventoryModel.h"
#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/view/consts/PopupNames.h"
#include "dravik/view/consts/ScreensNames.h"

#include "platform/runtime/UrlOpener.h"

#include <QUrl>

using namespace dravik;

namespace e2e {
namespace {

using OutsideRoad = Road;

struct LaunchCase {
    const char* name;
    QStringList arguments;
    QString screen;       // shown in the end
    QString text;         // on the stage in the end
    QString itemPageKey;  // a parameter of the items request it makes
    QString itemPageValue;
};

// Ways in from outside the app at launch: a deep link to an item, a push notification for a
// category and one with an alert.
TEST_P(OutsideRoad, LaunchedFromOutside)
{
    const std::vector<LaunchCase> cases {
        { "deep link to an item", { QStringLiteral("--deep-link"), QStringLiteral(R"({"actionID":"open_item","actionData":"A17"})") },
            ScreensNames::SPECIFIC_ITEM_SCREEN, QStringLiteral("₹10,494"), {}, {} },
        { "push for a category", { QStringLiteral("--push"), QStringLiteral(R"({"CATEGORY_ID":"c1"})") },
            ScreensNames::CATEGORY_SCREEN, QStringLiteral("Rings"), QStringLiteral("category_id"), QStringLiteral("c1") },
        { "push with an alert",
            { QStringLiteral("--push"),
                QStringLiteral(R"({"title":"Gold week","alert":"Twenty percent off gold","payload":{"SHOW_ALERT":"1"}})") },
            ScreensNames::HOME_SCREEN, QStringLiteral("Twenty percent off gold"), {}, {} },
    };
    if (!needs({ ScreensNames::HOME_SCREEN, ScreensNames::CATEGORY_SCREEN, ScreensNames::SPECIFIC_ITEM_SCREEN },
            { PopupNames::POPUP_PUSH_ALERT }))
        GTEST_SKIP() << "not in the app yet: " << missing().toStdString();
    for (const LaunchCase& c : cases) {
        SCOPED_TRACE(c.name);
        standin.clearRequests();
        app.reset();
        AppRun& a = start(c.arguments);
        ASSERT_TRUE(a.until([&] { return a.screenId() == c.screen && a.shows(c.text); }))
            << "screen " << a.screenId().toStdString() << ": " << a.texts().join('|').toStdString();
        a.seconds(1);
        a.snap(QString::fromUtf8(c.name));
        if (c.screen == ScreensNames::SPECIFIC_ITEM_SCREEN) {
            ASSERT_TRUE(currentCard());
            EXPECT_EQ(currentCard()->item()->id(), QStringLiteral("A17"));
        }
        if (!c.itemPageKey.isEmpty()) {
            bool asked = false;
            for (const auto& r : standin.requestsTo(QStringLiteral("/api/items")))
                asked = asked || r.param(c.itemPageKey) == c.itemPageValue;
            EXPECT_TRUE(asked) << "no items request with " << c.itemPageKey.toStdString();
        }
        // Each launch is a run of its own, with a sheet of its own; a run that stops early is
        // saved under the road's name.
        app->sheet().save(QString::fromStdString(sheetName()) + QLatin1Char('_') + QString::fromUtf8(c.name).replace(' ', '_'));
        app.reset();
    }
}

struct OfferCase {
    const char* name;
    QString label;    // the offer's title on the home page
    QString screen;   // shown after the tap, or empty
    QString popup;    // a pop-up that opens instead
    QString url;      // an address handed to the browser instead
};

// A special offer of the home page of every link form: a collection, a category screen, a plain
// screen, a pop-up and an address.
TEST_P(OutsideRoad, SpecialOffers)
{
    if (!needs({ ScreensNames::HOME_SCREEN, ScreensNames::CATEGORY_SCREEN, ScreensNames::WISH_LIST_SCREEN },
            { PopupNames::POPUP_EMAIL_REGISTER }))
        GTEST_SKIP() << "not in the app yet: " << missing().toStdString();
    const std::vector<OfferCase> cases {
        { "collection", QStringLiteral("Link 1"), ScreensNames::CATEGORY_SCREEN, {}, {} },
        // This home page has no categories widget, so no category is known and the link leads nowhere.
        { "category screen without categories", QStringLiteral("Link 4"), ScreensNames::HOME_SCREEN, {}, {} },
        { "plain screen", QStringLiteral("Link 12"), ScreensNames::WISH_LIST_SCREEN, {}, {} },
        { "pop-up", QStringLiteral("Link 15"), {}, PopupNames::POPUP_EMAIL_REGISTER, {} },
        { "address", QStringLiteral("Link 16"), {}, {}, standin.origin() + QStringLiteral("/a") },
    };
    standin.setHomePageVariant(QStringLiteral("links"));
    QList<QUrl> opened;
    platform::runtime::UrlOpener::setHandler([&](const QUrl& url) {
        opened << url;
        return true;
    });
    ASSERT_TRUE(toHome());
    AppRun& a = *app;
    int followed = 0;
    a.bus().addEventListener(QStringLiteral("navigate it!"), [&](const platform::mvc::EventPtr&) { ++followed; });
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Scroll the home page until the offer's title is in the upper half.
        for (int i = 0; i < 40; ++i) {
            const auto* label = a.findText(c.label);
            if (label && AppRun::boundsOf(*label).top() > a.height() * 0.1 && AppRun::boundsOf(*label).bottom() < a.height() * 0.5)
                break;
            const bool below = !label || AppRun::boundsOf(*label).top() > a.height() * 0.5;
            const double dy = a.height() * 0.3 * (below ? -1 : 1);
            a.swipe({ a.width() / 2, a.height() * 0.6 }, { a.width() / 2, a.height() * 0.6 + dy }, 10);
            a.seconds(0.5);
        }
        const auto* label = a.findText(c.label);
        ASSERT_TRUE(label) << "the home page shows no " << c.label.toStdString() << ": " << a.texts().join(QLatin1Char(0x7c)).toStdString();
        // The offer's picture lies under its title.
        const QRectF title = AppRun::boundsOf(*label);
        const int before = followed;
        a.tap({ a.width() / 2, title.bottom() + a.height() * 0.08 });
        a.seconds(1);
        if (followed == before) {
            knownFault(QStringLiteral("a tap on a special offer's picture follows no link"));
            break;
        }
        if (!c.screen.isEmpty()) {
            if (!a.until([&] { return a.screenId() == c.screen; })) {
                a.snap(QString::fromUtf8(c.name) + QStringLiteral(" not shown"));
                knownFault(QStringLiteral("the offer's link (%1) was followed, and no %2 showed").arg(c.label, c.screen));
                break;
            }
        } else if (!c.popup.isEmpty()) {
            ASSERT_TRUE(a.until([&] { return a.get<NavigationAndScreensModel>()->isPopup; }));
        } else {
            ASSERT_TRUE(a.until([&] { return !opened.isEmpty(); }));
            EXPECT_EQ(opened.last().toString(), c.url);
        }
        a.snap(QString::fromUtf8(c.name));
        // Back home: the pop-up's own back key, or the history.
        for (int i = 0; i < 4 && a.screenId() != ScreensNames::HOME_SCREEN; ++i) {
            a.back();
            a.seconds(0.6);
        }
        if (a.get<NavigationAndScreensModel>()->isPopup) {
            a.back();
            a.seconds(0.6);
        }
        ASSERT_TRUE(a.until([&] { return a.screenId() == ScreensNames::HOME_SCREEN && !a.get<NavigationAndScreensModel>()->isPopup; }));
    }
    platform::runtime::UrlOpener::setHandler({});
    E2E_END_ROAD();
}

INSTANTIATE_TEST_SUITE_P(Devices, OutsideRoad, ::testing::ValuesIn(roadDevices()), deviceName);

} // namespace
} // namespace e2e
