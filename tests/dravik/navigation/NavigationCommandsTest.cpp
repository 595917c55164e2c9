/*
 * Checks which requests follow from a home page link, a deep link, a push notification, the back
 * key and a step back through the history. Each test puts an event or payload in at one end of the
 * wired application and compares what comes out on the bus, mostly as a list of Request values
 * gathered by takeRequests. That method empties the recorded events, so one table row cannot see
 * the requests of the row before. Server requests and raised links arrive later than the call that
 * causes them and are waited for, while screen requests are compared at once and in order.
 */
#include "dravik/actions/WiredAppFixture.h"

#include "dravik/controller/LinkNavigationCommand.h"
#include "dravik/controller/event/InventoryEvent.h"
#include "dravik/controller/event/LinkNavigationEvent.h"
#include "dravik/controller/event/NavigationEvent.h"
#include "dravik/controller/event/PopupEvent.h"
#include "dravik/controller/event/ScreenHistoryEvent.h"
#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/model/api/IZoomView.h"
#include "dravik/service/api/IDeepLinkService.h"

#include "platform/runtime/DeviceProfile.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/RuntimeEvent.h"

using namespace dravik;

namespace {

// What one screen request asked for, in a form a table can hold. Brands: null when unset.
struct Request {
    QString type;
    // Holds the pop-up type instead when the request is a show_popup.
    QString screenId;
    QString title;
    QStringList categories;
    // Null and an empty list are different outcomes: null means the link had no brand part, an
    // empty list means it named a brand that matched none.
    std::optional<QStringList> brands;
    QString id; // of a collection or an item
};

// Lets a failed table comparison print readable requests. Unset brands print as "-" and an empty
// list as "[]", so the two can be told apart in the output.
std::ostream& operator<<(std::ostream& os, const Request& r)
{
    return os << r.type.toStdString() << " " << r.screenId.toStdString() << " '" << r.title.toStdString()
              << "' [" << r.categories.join(",").toStdString() << "] "
              << (r.brands ? "[" + r.brands->join(",").toStdString() + "]" : std::string("-")) << " "
              << r.id.toStdString();
}
// Comparing the optional brands also compares whether they are set, so a null list does not equal
// an empty one.
bool operator==(const Request& a, const Request& b)
{
    return a.type == b.type && a.screenId == b.screenId && a.title == b.title && a.categories == b.categories
        && a.brands == b.brands && a.id == b.id;
}

class NavigationCommandsTest : public WiredAppFixture {
protected:
    NavigationCommandsTest()
    {
        // Links name categories and brands by their titles, so the names must be loaded before one
        // can be resolved, "Rings" to c1 or "Lumen" to b1.
        loadCatalogueNames();
        record({ "SHOW", "show_popup", "close_popup", "LOAD_COLLECTION", "SPECIFIC_ITEM_INFO_LOAD",
            "PUSH_NOTIFICATION_SHOW_ITEM", "close_item_info_popup", "HIDE_SIDEMENU", "APP_EXIT",
            "deep_link_initiated", "HIDE_SPLASH" });
    }

    // The screen, pop-up, item and collection requests recorded so far, then forgotten.
    std::vector<Request> takeRequests()
    {
        std::vector<Request> out;
        for (const auto& e : events) {
            // Both are recorded for other checks but ask for no screen. Left in,
            // deep_link_initiated would add an entry to the result of a deep link row.
            if (e->type() == "deep_link_initiated" || e->type() == "HIDE_SPLASH")
                continue;
            // An event that matches none of the casts below still counts, with its type alone.
            // PUSH_NOTIFICATION_SHOW_ITEM is compared that way.
            Request r { e->type(), {}, {}, {}, std::nullopt, {} };
            if (const auto show = std::dynamic_pointer_cast<ShowScreenEvent>(e)) {
                r.screenId = show->screenId();
                r.title = show->screenTitle();
                // A screen request may come without a filter, or with a filter that has no
                // categories; both give an empty category list here.
                if (show->filterVO && show->filterVO->categories) {
                    for (const auto& c : *show->filterVO->categories)
                        r.categories << c->id();
                }
                if (show->filterVO && show->filterVO->brands) {
                    // Set before the loop, so that a filter with zero brands yields an empty list
                    // and not null.
                    r.brands = QStringList();
                    for (const auto& b : *show->filterVO->brands)
                        r.brands->append(b->id());
                }
            } else if (const auto popup = std::dynamic_pointer_cast<PopupEvent>(e)) {
                r.screenId = popup->popupType;
            } else if (const auto inventoryEvent = std::dynamic_pointer_cast<InventoryEvent>(e)) {
                // The collection id wins when an event has one; the item id is used only when it
                // is empty, as for SPECIFIC_ITEM_INFO_LOAD with "A17".
                r.id = inventoryEvent->collectionId().isEmpty() ? inventoryEvent->itemId()
                                                                : inventoryEvent->collectionId();
            }
            out.push_back(r);
        }
        // Forgetting the events here is what keeps the rows of a table apart. It also resets
        // count(), so a test that needs a running total must keep its own.
        events.clear();
        return out;
    }

    // Parses the link text into the value object first and then dispatches it, so parser and
    // command are tested together.
    void follow(const QString& link)
    {
        auto vo = std::make_shared<LinkNavigationVO>();
        vo->parseString(link);
        dispatch(std::make_shared<LinkNavigationEvent>(LinkNavigationEvent::NAVIGATE_TO_LINK, vo));
    }
};

// Builds an expected screen request. Leaving out the brands means that no brand filter may be set,
// which is stricter than expecting an empty one.
Request show(const QString& screen, const QString& title = {}, QStringList categories = {},
    std::optional<QStringList> brands = std::nullopt)
{
    return { "SHOW", screen, title, std::move(categories), std::move(brands), {} };
}
Request popup(const QString& id)
{
    return { "show_popup", id, {}, {}, std::nullopt, {} };
}
Request collection(const QString& id)
{
    return { "LOAD_COLLECTION", {}, {}, {}, std::nullopt, id };
}

struct LinkCase {
    const char* name;
    QString link;
    std::vector<Request> requests;
    // The address that must be opened outside the application; empty when nothing may be opened.
    QString opened;
};

TEST_F(NavigationCommandsTest, EachLinkFormOfTheHomePage)
{
    // In "@screen:Category|Rings,Earrings&Brand|Lumen" the bar parts a name from its values, the
    // comma parts the values and "&" begins the brand part, which gives categories c1 and c2,
    // brand b1 and the title "Rings,Earrings". A category link that resolves to no category
    // requests nothing, whereas an unknown brand still shows the screen with an empty brand list.
    // For "@url:" the http and https addresses are opened and the other schemes listed are
    // refused.
    const std::vector<LinkCase> cases {
        { "a pop-up", "@popup:Share_popup", { popup("Share_popup") }, {} },
        { "a pop-up the layer has no entry for", "@popup:Update_popup", { popup("Update_popup") }, {} },
        { "two categories and a brand", "@screen:Category|Rings,Earrings&Brand|Lumen",
            { show("Category", "Rings,Earrings", { "c1", "c2" }, QStringList { "b1" }) }, {} },
        { "a brand that matches none", "@screen:Category|Rings&Brand|Nope",
            { show("Category", "Rings", { "c1" }, QStringList {}) }, {} },
        { "no brand part", "@screen:Category|Nose Pins", { show("Category", "Nose Pins", { "c3" }) }, {} },
        { "names are exact", "@screen:Category|rings, Earrings", {}, {} },
        { "no category matches", "@screen:Category|Nope", {}, {} },
        { "no category named", "@screen:Category", {}, {} },
        { "another screen", "@screen:Wishlist", { show("Wishlist") }, {} },
        { "a collection", "@collection:17|Summer", { show("Category", "Summer"), collection("17") }, {} },
        { "a collection without a title", "@collection:17", { show("Category"), collection("17") }, {} },
        { "a bare collection", "18|Winter", { show("Category", "Winter"), collection("18") }, {} },
        { "a web page", "@url:https://shop.test/sale?a=1", {}, "https://shop.test/sale?a=1" },
        { "a plain web page", "@url:http://shop.test/", {}, "http://shop.test/" },
        { "a script", "@url:javascript:alert(1)", {}, {} },
        { "a file", "@url:file:///etc/passwd", {}, {} },
        { "a phone number", "@url:tel:+910000000000", {}, {} },
        { "no address", "@url:", {}, {} },
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The opened addresses and the log would otherwise pile up over the rows and upset the
        // counts below.
        opened.clear();
        log.clear();
        follow(c.link);
        EXPECT_EQ(takeRequests(), c.requests);
        if (c.opened.isEmpty()) {
            EXPECT_TRUE(opened.isEmpty());
        } else {
            ASSERT_EQ(opened.size(), 1);
            EXPECT_EQ(opened.first(), QUrl(c.opened));
        }
        // A refused address is logged exactly once, and nothing else may log that message.
        // "@url:tel:+910000000000" expects 1, while "@screen:Category|Nope" also opens nothing but
        // expects 0.
        const int refusals = c.link.startsWith("@url:") && c.opened.isEmpty() ? 1 : 0;
        EXPECT_EQ(log.named(LinkNavigationCommand::URL_NOT_OPENED).size(), refusals);
    }
    // An event without a value object must be accepted and request nothing.
    dispatch(std::make_shared<LinkNavigationEvent>(LinkNavigationEvent::NAVIGATE_TO_LINK, nullptr));
    EXPECT_TRUE(takeRequests().empty());
}

TEST_F(NavigationCommandsTest, ACollectionLinkLoadsTheCollectionAfterTheScreenRequest)
{
    follow("@collection:17|Summer");
    EXPECT_EQ(inventory->currentCollection(), "17");
    ASSERT_TRUE(eventloop::waitUntil([&] { return !standin.requestsTo("/api/items").isEmpty(); }));
    EXPECT_EQ(standin.requestsTo("/api/items").last().param("collection_id"), QString("17"));
}

struct DeepLinkCase {
    const char* name;
    QString data;
    std::vector<Request> requests;
    // The item id expected in the path of a server request; when empty, the server is not looked
    // at.
    QString itemRequested;
};

TEST_F(NavigationCommandsTest, EachDeepLinkAction)
{
    // A count of its own, because takeRequests empties the recorded events after each row and
    // count() would start again from zero.
    int raised = 0;
    context->bus()->addEventListener(
        "deep_link_initiated", [&](const platform::mvc::EventPtr&) { ++raised; });
    // Link data is raised only once the service has a session; the assertion stops the test here
    // rather than letting each row run into its timeout.
    get<IDeepLinkService>()->init();
    ASSERT_TRUE(platform::extensions::DeepLinkExtension::session());
    // Here a bar parts the categories from the brand, or the collection from its title:
    // "Rings,Earrings|Lumen" gives c1, c2 and b1, "17|Summer" gives collection 17 titled "Summer".
    // A numeric item id is turned into text, so 42 ends up in the path /api/item/42.
    const std::vector<DeepLinkCase> cases {
        { "an item", R"({"actionID":"open_item","actionData":"A17"})", { show("SpecificItem") }, "A17" },
        { "an item by a number", R"({"actionID":"open_item","actionData":42})", { show("SpecificItem") },
            "42" },
        { "a category", R"({"actionID":"open_category_brand","actionData":"Rings"})",
            { show("Category", "Rings", { "c1" }) }, {} },
        { "categories and a brand",
            R"({"actionID":"open_category_brand","actionData":"Rings,Earrings|Lumen"})",
            { show("Category", "Rings,Earrings", { "c1", "c2" }, QStringList { "b1" }) }, {} },
        { "a category no one has", R"({"actionID":"open_category_brand","actionData":"Nope"})", {}, {} },
        { "a collection", R"({"actionID":"open_collection","actionData":"17|Summer"})",
            { show("Category", "Summer"), collection("17") }, {} },
        { "a collection without a title", R"({"actionID":"open_collection","actionData":"17"})",
            { show("Category"), collection("17") }, {} },
        { "another action", R"({"actionID":"other","actionData":"x"})", {}, {} },
    };
    for (const DeepLinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the data is handed over, so the wait below ends on this row's link and not
        // on an earlier one.
        const int before = raised;
        platform::extensions::DeepLinkExtension::handLinkData(c.data);
        ASSERT_TRUE(eventloop::waitUntil([&] { return raised > before; }));
        EXPECT_EQ(takeRequests(), c.requests);
        if (!c.itemRequested.isEmpty()) {
            // Asking for the item screen also loads the item from the server, which happens after
            // the screen request has been compared.
            EXPECT_TRUE(eventloop::waitUntil(
                [&] { return !standin.requestsTo("/api/item/" + c.itemRequested).isEmpty(); }));
        }
    }
}

TEST_F(NavigationCommandsTest, LinkDataWithoutAnActionRaisesNothing)
{
    get<IDeepLinkService>()->init();
    // Five inputs that must not become a link: two without usable actionData, an object without
    // any members, text that is not JSON, and JSON that is an array.
    for (const QString data : { R"({"actionID":"open_item"})", R"({"actionID":"open_item","actionData":""})",
             "{}", "not json", "[1,2]" })
        platform::extensions::DeepLinkExtension::handLinkData(data);
    // That something does not happen cannot be waited for with a condition, so the event loop is
    // run for a fixed time before the counts are read.
    eventloop::pumpFor(50);
    EXPECT_EQ(count("deep_link_initiated"), 0);
    // Two of the five inputs count as parse errors; the other three are dropped without that
    // message.
    EXPECT_EQ(log.named("Error parsing deep link data").size(), 2);
    EXPECT_TRUE(takeRequests().empty());
}

struct PushCase {
    const char* name;
    QJsonObject payload;
    std::vector<Request> requests;
};

TEST_F(NavigationCommandsTest, EachPushNotificationTypeAtTheFirstScreen)
{
    // Push must be started before the loop delivers, since each row expects its notification to be
    // pending at once.
    startPush();
    // An item takes two requests in a fixed order, first loading it and then showing it. The lists
    // are compared in order, so swapping them fails.
    const Request loadItem { "SPECIFIC_ITEM_INFO_LOAD", {}, {}, {}, std::nullopt, "A17" };
    const Request showItem { "PUSH_NOTIFICATION_SHOW_ITEM", {}, {}, {}, std::nullopt, {} };
    // When a payload holds several keys, SHOW_ALERT wins over ITEM_ID, and ITEM_ID over
    // CATEGORY_ID. The row with all three therefore expects the alert pop-up alone, with no
    // request for the item or the category.
    const std::vector<PushCase> cases {
        { "a category", { { "CATEGORY_ID", "c1" } }, { show("Category", "Rings", { "c1" }) } },
        { "a category not loaded", { { "CATEGORY_ID", "c999" } }, {} },
        { "an item", { { "ITEM_ID", "A17" } }, { loadItem, showItem } },
        { "an item over a category", { { "CATEGORY_ID", "c1" }, { "ITEM_ID", "A17" } },
            { loadItem, showItem } },
        { "an alert over both", { { "CATEGORY_ID", "c1" }, { "ITEM_ID", "A17" }, { "SHOW_ALERT", true } },
            { popup("Push_alert_popup") } },
        { "a plain one", {}, {} },
    };
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::extensions::PushExtension::deliver({ "Parvel", "Tap to see", c.payload });
        // Delivery only stores the notification. Nothing is requested until
        // dispatchInitialScreenEvent runs.
        ASSERT_TRUE(initialScreen->hasPendingNotification());
        initialScreen->dispatchInitialScreenEvent();
        EXPECT_EQ(takeRequests(), c.requests);
        // The notification is used up even when it led nowhere, as with the unknown category c999;
        // otherwise it would still be pending in the next row.
        EXPECT_FALSE(initialScreen->hasPendingNotification());
        EXPECT_EQ(initialScreen->pushNotificationVO, nullptr);
    }
    // No first screen came from home, so deep links never started.
    EXPECT_FALSE(platform::extensions::DeepLinkExtension::session());
    ASSERT_TRUE(eventloop::waitUntil([&] { return !standin.requestsTo("/api/item/A17").isEmpty(); }));
}

// The launch example of the README before it was mended: an alert with no title or text, naming an
// item the shop does not have. It opens nothing (an empty sheet with only CLOSE): it is logged.
TEST_F(NavigationCommandsTest, AnAlertWithNothingToSayIsLoggedAndOpensNothing)
{
    startPush();
    // Blank counts as empty: a title of one space with a text of one line break is treated like
    // two empty strings.
    for (const auto& texts : { std::pair { "", "" }, std::pair { " ", "\n" } }) {
        log.clear();
        platform::extensions::PushExtension::deliver(
            { texts.first, texts.second, { { "ITEM_ID", "12" }, { "SHOW_ALERT", "1" } } });
        initialScreen->dispatchInitialScreenEvent();
        EXPECT_TRUE(takeRequests().empty());
        // Checked in each round after the log was cleared, so both kinds of blank text must be
        // logged, once each.
        ASSERT_EQ(log.named("push_notification_without_text").size(), 1);
    }
    // With a text of its own it is shown.
    platform::extensions::PushExtension::deliver({ "", "Twenty percent off gold", { { "SHOW_ALERT", "1" } } });
    initialScreen->dispatchInitialScreenEvent();
    EXPECT_EQ(takeRequests(), std::vector<Request>({ popup("Push_alert_popup") }));
}

TEST_F(NavigationCommandsTest, OnlyTheLastNotificationBeforeTheFirstScreenCounts)
{
    // Both notifications arrive before push is started. The second replaces the first, so c1 is
    // not shown and only the alert of "two" appears.
    platform::extensions::PushExtension::deliver({ "Parvel", "one", { { "CATEGORY_ID", "c1" } } });
    platform::extensions::PushExtension::deliver({ "Parvel", "two", { { "SHOW_ALERT", 1 } } }, true);
    startPush();
    initialScreen->dispatchInitialScreenEvent();
    EXPECT_EQ(takeRequests(), std::vector<Request>({ popup("Push_alert_popup") }));

    // After the first screen a notification is kept, and nothing acts on it.
    platform::extensions::PushExtension::deliver({ "Parvel", "late", { { "ITEM_ID", "A17" } } });
    // The item notification stays pending after the first screen has been dealt with, so no item
    // request may show up.
    EXPECT_TRUE(initialScreen->hasPendingNotification());
    EXPECT_TRUE(takeRequests().empty());
}

// A zoom view that tells when it was closed.
class TestZoom : public IZoomView {
public:
    // A count and not a flag, so that closing the view twice would be noticed.
    int closed = 0;
    void exitHandler() override { ++closed; }
};

struct BackCase {
    const char* name;
    bool android;
    bool zoomOpen;
    // Applied to a freshly reset model, so each row names only what differs from the default
    // state.
    std::function<void(NavigationAndScreensModel&)> state;
    QStringList raised; // of close_popup, HIDE_SIDEMENU, APP_EXIT, close_item_info_popup, SHOW
    bool zoomClosed;
    // Whether the exit handler must have been called, with code 0. On Android's home this goes
    // together with the APP_EXIT event.
    bool exited;
};

TEST_F(NavigationCommandsTest, TheBackKey)
{
    using N = NavigationAndScreensModel;
    // Each case runs on a phone; afterwards the runtime reports the desktop again.
    struct DesktopAfterwards {
        // Done in a destructor so that it also happens when an assertion leaves the test in the
        // middle of a row.
        ~DesktopAfterwards() { platform::runtime::DeviceProfile::desktopDefault().apply(); }
    } desktopAfterwards;
    // The rows fix the order in which states take the key. Blocked interaction swallows it, even
    // with a pop-up open; then a pop-up closes before the side menu or the zoom view. On Android
    // the zoom view goes before the side menu, and with nothing open on home the application
    // exits. On iOS neither the zoom view nor the side menu takes the key, and it steps back with
    // SHOW instead.
    const std::vector<BackCase> cases {
        { "during a payment, Android", true, true,
            [](N& n) {
                n.userInteractionEnabled = false;
                n.isPopup = true;
            },
            {}, false, false },
        { "during a payment, iOS", false, false, [](N& n) { n.userInteractionEnabled = false; }, {}, false,
            false },
        { "a pop-up and the side menu open", true, false,
            [](N& n) {
                n.isPopup = true;
                n.isSideMenu = true;
            },
            { "close_popup" }, false, false },
        { "a pop-up over the zoom view", true, true, [](N& n) { n.isPopup = true; }, { "close_popup" }, false,
            false },
        { "a pop-up on iOS", false, false, [](N& n) { n.isPopup = true; }, { "close_popup" }, false, false },
        { "the zoom view on Android", true, true, [](N& n) { n.isSideMenu = true; }, {}, true, false },
        { "the zoom view on iOS", false, true, [](N& n) { n.currentScreenName = "Rings"; }, { "SHOW" }, false,
            false },
        { "the side menu on Android", true, false, [](N& n) { n.isSideMenu = true; }, { "HIDE_SIDEMENU" },
            false, false },
        { "the side menu on iOS", false, false,
            [](N& n) {
                n.isSideMenu = true;
                n.currentScreenName = "Rings";
            },
            { "SHOW" }, false, false },
        { "home on Android", true, false, [](N&) {}, { "APP_EXIT" }, false, true },
        { "home on iOS", false, false, [](N&) {}, { "SHOW" }, false, false },
        { "item details on home, Android", true, false, [](N& n) { n.isItemInfo = true; },
            { "close_item_info_popup" }, false, false },
        { "item details on iOS", false, false,
            [](N& n) {
                n.isItemInfo = true;
                n.currentScreenName = "Rings";
            },
            { "close_item_info_popup" }, false, false },
        { "a category titled by its name, Android", true, false, [](N& n) { n.currentScreenName = "Rings"; },
            { "SHOW" }, false, false },
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row gets a runtime of its own, because the platform checked by the command comes
        // from the device profile.
        platform::runtime::Runtime runtime(
            *platform::runtime::DeviceProfile::byName(c.android ? "androidphone" : "iphone5"));
        std::optional<int> exitCode;
        // Catches the exit code instead of letting the exit go through, so a row that exits can be
        // checked like the others.
        runtime.setExitHandler([&](int code) { exitCode = code; });
        // The root panel turns down the system's requests to exit; the back key's exit is the app's own.
        runtime.events()->addEventListener(platform::runtime::RuntimeEvent::EXITING,
            [](const platform::mvc::EventPtr& e) {
                if (auto exiting = std::dynamic_pointer_cast<platform::runtime::RuntimeEvent>(e))
                    exiting->preventDefault();
            });
        // Guards the table itself: with the wrong platform the expectations below would be
        // compared against the other column of behaviour.
        ASSERT_EQ(config->isAndroid(), c.android);

        *navigation = NavigationAndScreensModel();
        // Made for every row, so its close count can be read even when the model was given no zoom
        // view and the count must stay 0.
        auto zoom = std::make_shared<TestZoom>();
        if (c.zoomOpen)
            navigation->zoom = zoom;
        c.state(*navigation);
        // Gives the history one entry, so the same step back is possible in each row.
        history->saveCurrentScreenEvent(ShowScreenEvent(ShowScreenEvent::SHOW, "Category", "Rings"));
        // Setting up the state may have raised events; only those caused by the key may be
        // compared.
        events.clear();

        dispatch(std::make_shared<NavigationEvent>(NavigationEvent::BACK_PRESSED));
        QStringList raised;
        for (const Request& r : takeRequests())
            raised << r.type;
        EXPECT_EQ(raised, c.raised);
        EXPECT_EQ(zoom->closed, c.zoomClosed ? 1 : 0);
        // The optional tells "not called" from "called with 0", which a plain integer starting at
        // 0 could not.
        EXPECT_EQ(exitCode, c.exited ? std::optional<int>(0) : std::nullopt);
        // Emptied so the next row again starts with exactly the one entry saved above.
        while (!history->history().isEmpty())
            history->navigateBack();
    }
}

TEST_F(NavigationCommandsTest, SteppingBackThroughTheHistory)
{
    // The saved request is given an item list on purpose: the step back must return the same
    // screen and title but without those items.
    auto rings = std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, "Category", "Rings");
    rings->items = std::make_shared<ItemVOList>();
    history->saveCurrentScreenEvent(*rings);
    // The last entry stands for the screen being shown. Stepping back drops Wishlist and asks for
    // the one before it, Category.
    history->saveCurrentScreenEvent(ShowScreenEvent(ShowScreenEvent::SHOW, "Wishlist"));

    dispatch(std::make_shared<ScreenHistoryEvent>(ScreenHistoryEvent::NAVIGATE_BACK));
    ASSERT_EQ(count("SHOW"), 1);
    const auto back = last<ShowScreenEvent>("SHOW");
    EXPECT_EQ(back->screenId(), "Category");
    EXPECT_EQ(back->screenTitle(), "Rings");
    EXPECT_FALSE(back->items);

    // The root panel records what it shows; here nothing does, so one more step reaches home.
    history->saveCurrentScreenEvent(*back);
    dispatch(std::make_shared<ScreenHistoryEvent>(ScreenHistoryEvent::NAVIGATE_BACK));
    // With nothing left before the current entry, the step back asks for the home screen.
    EXPECT_EQ(last<ShowScreenEvent>("SHOW")->screenId(), "Home");
}

} // namespace
