// A reply that arrives but cannot be read fails its request: the failure is logged with the
// request's own record, the request's failure path runs, and its client goes on with the next one.

#include "ClientFixture.h"

#include "support/LoopbackResponder.h"

#include "dravik/controller/ParvelEventTypes.h"
#include "dravik/controller/event/AlertEvent.h"
#include "dravik/controller/event/BrandsLoadedEvent.h"
#include "dravik/controller/event/CategoriesLoadedEvent.h"
#include "dravik/controller/event/CouponEvent.h"
#include "dravik/controller/event/InventoryEvent.h"
#include "dravik/controller/event/ItemOrderEvent.h"
#include "dravik/controller/event/ItemsLoadedEvent.h"
#include "dravik/controller/event/UserDataLoadedEvent.h"

using namespace dravik;
using platform::logging::Level;
using Behaviour = LoopbackResponder::Behaviour;

namespace {

// Message of the record the queue itself writes when a handler cannot read its reply; it is the
// same for each kind of request.
const QString kUnreadable = QStringLiteral("Unknown error: unreadable reply");

// One value for each kind of request; it selects the call in ask() and a different, readable
// request in askFollowUp().
enum class Ask { FirstPage, NextPage, Brands, Categories, Item, Coupon, Order, Likes, HomePage };

// One unreadable reply and the traces it should leave. An empty record or event name means that
// the matching check is skipped, or for the record that no further error is expected.
struct UnreadableCase {
    const char* name;
    Ask ask;
    const char* path; // answered with the body below
    const char* body;
    QString record;         // the request's own record, empty when it has none
    Level recordLevel;
    QString failureEvent;   // raised on failure, empty when none
    QString successEvent;   // must not be raised
};

// The bodies are either not JSON at all or valid JSON of the wrong shape, such as an object where
// an array is needed. Coupons and orders have no record of their own and report failure through
// their usual result event, so they name no success event. The double slash in the item path is
// part of the address the client asks for.
const std::vector<UnreadableCase> kCases = {
    { "first_page_not_json", Ask::FirstPage, "/api/items", "<html>", ParvelEventTypes::CATEGORY_ITEMS_LOAD_ERROR,
      Level::Error, {}, ItemsLoadedEvent::ITEMS_LOADED },
    { "first_page_without_items", Ask::FirstPage, "/api/items", R"({"count":3})",
      ParvelEventTypes::CATEGORY_ITEMS_LOAD_ERROR, Level::Error, {}, ItemsLoadedEvent::ITEMS_LOADED },
    { "first_page_items_not_an_array", Ask::FirstPage, "/api/items", R"({"items":{"id":"A17"},"count":1})",
      ParvelEventTypes::CATEGORY_ITEMS_LOAD_ERROR, Level::Error, {}, ItemsLoadedEvent::ITEMS_LOADED },
    { "first_page_an_array", Ask::FirstPage, "/api/items", "[]", ParvelEventTypes::CATEGORY_ITEMS_LOAD_ERROR,
      Level::Error, {}, ItemsLoadedEvent::ITEMS_LOADED },
    { "next_page_without_items", Ask::NextPage, "/api/items", "{}", ParvelEventTypes::CATEGORY_ITEMS_LOAD_ERROR,
      Level::Error, {}, ItemsLoadedEvent::NEXT_ITEMS_LOADED },
    { "brands_not_an_array", Ask::Brands, "/api/brands", R"({"id":"1"})", ParvelEventTypes::BRANDS_LOAD_ERROR,
      Level::Error, {}, BrandsLoadedEvent::BRANDS_LOADED },
    { "categories_not_json", Ask::Categories, "/api/categories", "categories", ParvelEventTypes::CATEGORIES_LOAD_ERROR,
      Level::Error, {}, CategoriesLoadedEvent::CATEGORIES_LOADED },
    { "item_not_an_object", Ask::Item, "/api//item/", "[1,2]", ParvelEventTypes::SPECIFIC_ITEM_INFO_LOAD_ERROR,
      Level::Error, {}, InventoryEvent::SPECIFIC_ITEM_INFO_LOAD_COMPLETE },
    { "coupon_not_json", Ask::Coupon, "/api/coupon/", "{coupon", {}, Level::Error, CouponEvent::VALIDATION_RESULT, {} },
    { "coupon_an_array", Ask::Coupon, "/api/coupon/", "[]", {}, Level::Error, CouponEvent::VALIDATION_RESULT, {} },
    { "order_not_json", Ask::Order, "/api/item/order", "order 7", {}, Level::Error, ItemOrderEvent::ORDER_ID_RESULT, {} },
    { "likes_not_an_array", Ask::Likes, "/api/user/", "{}", ParvelEventTypes::USER_LIKES_LOAD_ERROR, Level::Info, {},
      UserDataLoadedEvent::USER_DATA_LIKES_LOAD_COMPLETE },
    { "home_page_not_an_array", Ask::HomePage, "/api/homepage", R"({"widgets":[]})",
      ParvelEventTypes::USER_HOMEPAGE_LOAD_ERROR, Level::Info, AlertEvent::SHOW_OFFLINE,
      UserDataLoadedEvent::USER_DATA_HOMEPAGE_LOAD_COMPLETE },
};

class UnreadableReplyTest : public ClientFixture, public ::testing::WithParamInterface<UnreadableCase> {
protected:
    UnreadableReplyTest()
    {
        auto owned = std::make_unique<ManualRetryTimer>(&delays);
        // The service takes ownership below, so this pointer is taken before the move and is valid
        // only while the service keeps the timer.
        retryTimer = owned.get();
        // The fixture holds the service by another type, and the setter is reached through the
        // concrete class.
        std::dynamic_pointer_cast<UserRestService>(userService)->setRetryTimer(std::move(owned));
        // Points the clients at this test's own server, whose replies can be set freely for each
        // path. The trailing slash matters, since paths are appended to it.
        config->setBaseURL(server.url("/api/"));
        // What every follow-up asks for reads well.
        for (const char* path : { "/api/brands", "/api/categories", "/api/homepage", "/api/user/" })
            server.setReply(path, { Behaviour::Answer, 200, "[]" });
        record({ ItemsLoadedEvent::ITEMS_LOADED, ItemsLoadedEvent::NEXT_ITEMS_LOADED, BrandsLoadedEvent::BRANDS_LOADED,
                 CategoriesLoadedEvent::CATEGORIES_LOADED, InventoryEvent::SPECIFIC_ITEM_INFO_LOAD_COMPLETE,
                 CouponEvent::VALIDATION_RESULT, ItemOrderEvent::ORDER_ID_RESULT, AlertEvent::SHOW_OFFLINE,
                 UserDataLoadedEvent::USER_DATA_LIKES_LOAD_COMPLETE,
                 UserDataLoadedEvent::USER_DATA_HOMEPAGE_LOAD_COMPLETE });
    }

    void ask(Ask what)
    {
        switch (what) {
        case Ask::FirstPage:
            return inventoryService->refreshItemList(0);
        case Ask::NextPage:
            // Holding a list, even an empty one, turns the request for offset 10 into a next page;
            // without it this would be a first page.
            inventory->setItems(std::make_shared<ItemVOList>());
            return inventoryService->refreshItemList(10);
        case Ask::Brands:
            return inventoryService->loadBrands();
        case Ask::Categories:
            return inventoryService->loadCategories();
        case Ask::Item:
            return inventoryService->loadSpecificItem("A17");
        case Ask::Coupon:
            // The returned token is dropped here; the last test in the file checks tokens.
            inventoryService->validateCoupon("FLAT500", "u1", "A17");
            return;
        case Ask::Order:
            inventoryService->itemOrder({ { "item_id", "A17" }, { "payment_type", "online" } });
            return;
        case Ask::Likes:
            return userService->loadLikes();
        case Ask::HomePage:
            return userService->loadHomePage();
        }
    }

    // The next request of the same client, which reads well; and what it announces.
    QString askFollowUp(Ask what)
    {
        // Likes and home page belong to the user service, the rest to the inventory service. The
        // follow-up must use the same service, or it would succeed even with the failed request's
        // queue stuck.
        if (what == Ask::Likes) {
            userService->loadHomePage();
            return UserDataLoadedEvent::USER_DATA_HOMEPAGE_LOAD_COMPLETE;
        }
        if (what == Ask::HomePage) {
            userService->loadLikes();
            return UserDataLoadedEvent::USER_DATA_LIKES_LOAD_COMPLETE;
        }
        // Brands cannot follow brands: that path is answered with the unreadable body, and its
        // success event must stay absent.
        if (what == Ask::Brands) {
            inventoryService->loadCategories();
            return CategoriesLoadedEvent::CATEGORIES_LOADED;
        }
        inventoryService->loadBrands();
        return BrandsLoadedEvent::BRANDS_LOADED;
    }

    LoopbackResponder server;
    QList<int> delays;
    // Not owned; the user service holds the timer.
    ManualRetryTimer* retryTimer = nullptr;
};

TEST_P(UnreadableReplyTest, FailsItsRequestWithItsRecordAndTheQueueMovesOn)
{
    const UnreadableCase& c = GetParam();
    // Where the fixture set a readable "[]" for the same path, this takes its place, so it must
    // come after the constructor and before the request.
    server.setReply(c.path, { Behaviour::Answer, 200, c.body });
    ask(c.ask);
    // Queued before the first reply can arrive, so it really waits behind the request that is
    // going to fail.
    const QString followUp = askFollowUp(c.ask);
    ASSERT_TRUE(waitFor(followUp));
    ASSERT_TRUE(waitIdle());

    // The queue's record of the failure, with the address asked for.
    const auto queued = log.named(kUnreadable);
    ASSERT_EQ(queued.size(), 1);
    // Only the start is compared, because the client may add a query or an id after the path.
    EXPECT_TRUE(queued.first().params.value(0).toString().startsWith(server.url(c.path)))
        << queued.first().params.value(0).toString().toStdString();
    const auto error = platform::logging::ErrorObject::fromParameter(queued.first().params.value(1));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->message.startsWith("Reply could not be read: ")) << error->message.toStdString();

    // The request's own record, once, carrying the reason.
    if (!c.record.isEmpty()) {
        const auto own = log.named(c.record);
        // Exactly one, so a failure must not be reported twice by its own failure path.
        ASSERT_EQ(own.size(), 1);
        EXPECT_EQ(own.first().level, c.recordLevel);
        if (c.recordLevel == Level::Error) {
            // The request's record must give the same reason as the queue's. This is checked for
            // Error records alone; those of likes and home page are logged as Info.
            EXPECT_EQ(own.first().params.value(0).toMap().value("error").toString(), error->message);
        }
    }
    // Nothing else is logged as an error, in particular no uncaught error.
    const int ownErrors = !c.record.isEmpty() && c.recordLevel == Level::Error ? 1 : 0;
    // For brands that makes 1 + 1 = 2 errors. For a coupon, which has no record, and for likes,
    // whose record is Info, it is 1 + 0 = 1.
    EXPECT_EQ(log.count(Level::Error), 1 + ownErrors);

    if (!c.successEvent.isEmpty()) {
        EXPECT_EQ(count(c.successEvent), 0);
    }
    if (!c.failureEvent.isEmpty()) {
        // An exact count: the failure event must neither be missing nor be raised again.
        EXPECT_EQ(count(c.failureEvent), 1);
    }
    EXPECT_EQ(count(followUp), 1);
    if (c.ask == Ask::Likes) {
        // A failed load must clear the loading flag without marking the likes as loaded, or the
        // service would seem busy or filled when it is neither.
        EXPECT_FALSE(userService->likesAreLoading());
        EXPECT_FALSE(userService->likesAreLoaded());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRequestKind, UnreadableReplyTest, ::testing::ValuesIn(kCases),
    [](const auto& info) { return std::string(info.param.name); });

// The waits of the order screens end, as for any failed check or order.
TEST_F(ClientFixture, AnUnreadableCouponOrOrderAnswerEndsItsWaitAsAFailure)
{
    LoopbackResponder server;
    server.setReply("/api/coupon/", { Behaviour::Answer, 200, "not json" });
    server.setReply("/api/item/order", { Behaviour::Answer, 200, "not json" });
    // Must come before the two calls, so that their addresses lead to this server.
    config->setBaseURL(server.url("/api/"));
    record({ CouponEvent::VALIDATION_RESULT, ItemOrderEvent::ORDER_ID_RESULT });
    const RequestToken check = inventoryService->validateCoupon("FLAT500", "u1", "A17");
    const RequestToken order = inventoryService->itemOrder({ { "item_id", "A17" } });
    // The order was queued behind the check in the same client, so once its result is in, the
    // coupon's must be too.
    ASSERT_TRUE(waitFor(ItemOrderEvent::ORDER_ID_RESULT));

    const auto coupon = last<CouponEvent>(CouponEvent::VALIDATION_RESULT);
    ASSERT_TRUE(coupon);
    // A null coupon alone could also mean a code that gives nothing; checkFailed marks that the
    // check itself got no usable answer.
    EXPECT_FALSE(coupon->coupon());
    EXPECT_TRUE(coupon->checkFailed());
    // The failure still names its request, so a waiting screen can match it with the token it was
    // given.
    EXPECT_EQ(coupon->requestToken(), check);
    const auto placed = last<ItemOrderEvent>(ItemOrderEvent::ORDER_ID_RESULT);
    // Null, not merely empty: an unreadable answer provides neither an order id nor a price.
    EXPECT_TRUE(placed->orderId().isNull());
    EXPECT_TRUE(placed->price().isNull());
    EXPECT_EQ(placed->requestToken(), order);
}

} // namespace
