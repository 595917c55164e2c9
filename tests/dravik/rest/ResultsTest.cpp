#include "ClientFixture.h"

#include "support/StandinHttp.h"

#include "dravik/controller/ParvelEventTypes.h"
#include "dravik/controller/event/BrandsLoadedEvent.h"
#include "dravik/controller/event/CategoriesLoadedEvent.h"
#include "dravik/controller/event/CouponEvent.h"
#include "dravik/controller/event/InventoryEvent.h"
#include "dravik/controller/event/ItemOrderEvent.h"
#include "dravik/controller/event/ItemsLoadedEvent.h"
#include "dravik/controller/event/UserDataLoadEvent.h"
#include "dravik/controller/event/UserDataLoadedEvent.h"

#include "platform/runtime/RuntimeClock.h"

#include <QJsonArray>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace dravik;
using platform::logging::Level;

namespace {

class ResultsTest : public ClientFixture {
protected:
    ResultsTest()
    {
        // These are the event types the tests below count, fetch or wait for. CATEGORIES_UPDATED
        // is needed for its order before the home page event and for its absence when there is no
        // categories widget.
        record({ ItemsLoadedEvent::ITEMS_LOADED, ItemsLoadedEvent::NEXT_ITEMS_LOADED, ItemsLoadedEvent::PREV_ITEMS_LOADED,
                 InventoryEvent::MORE_ITEMS_START_LOADING, BrandsLoadedEvent::BRANDS_LOADED,
                 CategoriesLoadedEvent::CATEGORIES_LOADED, InventoryEvent::SPECIFIC_ITEM_INFO_LOAD_COMPLETE,
                 CouponEvent::VALIDATION_RESULT, ItemOrderEvent::ORDER_ID_RESULT,
                 UserDataLoadEvent::USER_DATA_LIKES_BEGIN_LOADING, UserDataLoadedEvent::USER_DATA_LIKES_LOAD_COMPLETE,
                 UserDataLoadedEvent::USER_DATA_HOMEPAGE_LOAD_COMPLETE, InventoryEvent::CATEGORIES_UPDATED });
    }

    // The list is dereferenced unchecked, so it must not be null; an empty list gives an empty
    // result.
    static QStringList ids(const ItemVOListPtr& list)
    {
        QStringList out;
        for (const auto& item : *list)
            out << item->id();
        return out;
    }

    // The enabled items of the page the stand-in gives for this query, in its order.
    QStringList enabledOnServer(const QString& query, int* total = nullptr)
    {
        const QJsonObject reply = standinHttp("GET", standin.restBaseUrl() + "items?v=2" + query).json().object();
        // The total is the server's own count, not the number of enabled items returned here.
        if (total)
            *total = reply.value("count").toInt();
        QStringList out;
        for (const QJsonValue v : reply.value("items").toArray()) {
            if (ItemVO(v).enabled())
                out << ItemVO(v).id();
        }
        return out;
    }
};

TEST_F(ResultsTest, PagesAreAnnouncedByTheKindChosenWhenAsked)
{
    int total = 0;
    const QStringList firstPage = enabledOnServer("&user_id=null&skip=0&limit=10", &total);
    ASSERT_LT(firstPage.size(), 10) << "the sample data should hold disabled items in its first page";
    // Forgets the request enabledOnServer made itself, so that it does not count as the client's.
    standin.clearRequests();

    // With no list held this is a first page: it is announced as ITEMS_LOADED and without the
    // event for loading more.
    inventoryService->refreshItemList(0);
    EXPECT_EQ(count(InventoryEvent::MORE_ITEMS_START_LOADING), 0);
    ASSERT_TRUE(waitFor(ItemsLoadedEvent::ITEMS_LOADED));
    auto first = last<ItemsLoadedEvent>(ItemsLoadedEvent::ITEMS_LOADED);
    EXPECT_EQ(ids(first->itemsList()), firstPage);
    EXPECT_EQ(first->maxCount(), total);

    // A held list, even an empty one: at or above the model's offset a next page, below it a previous one.
    inventory->setItems(std::make_shared<ItemVOList>());
    // With the offset at 10, asking for 10 makes a next page and asking for 0 a previous one. Both
    // are queued before either reply arrives, so each reply must keep the kind chosen at its own
    // call.
    inventory->setOffset(10);
    inventoryService->refreshItemList(10);
    EXPECT_EQ(count(InventoryEvent::MORE_ITEMS_START_LOADING), 1) << "announced when queued";
    inventoryService->refreshItemList(0);
    EXPECT_EQ(count(InventoryEvent::MORE_ITEMS_START_LOADING), 2);
    ASSERT_TRUE(waitIdle());
    auto next = last<ItemsLoadedEvent>(ItemsLoadedEvent::NEXT_ITEMS_LOADED);
    auto prev = last<ItemsLoadedEvent>(ItemsLoadedEvent::PREV_ITEMS_LOADED);
    ASSERT_TRUE(next && prev);
    // A next page carries -1 in place of a total; the first page above carried the server's count.
    EXPECT_EQ(next->maxCount(), -1);
    EXPECT_EQ(ids(next->itemsList()), enabledOnServer("&user_id=null&skip=10&limit=10"));
    EXPECT_EQ(ids(prev->itemsList()), firstPage);
    // One record for each of the three refreshes, whatever the kind of page. No brands were
    // chosen, which is logged as "all".
    const auto info = log.named(ParvelEventTypes::LOAD_FILTERED_ITEMS);
    ASSERT_EQ(info.size(), 3);
    EXPECT_EQ(info.first().params.first().toMap().value("brand_id"), "all");
}

TEST_F(ResultsTest, FilterLogJoinsIdsAndTitles)
{
    // An empty brand list is logged as "all", the same as having none.
    inventory->setCurrentBrands(std::make_shared<BrandVOList>());
    // Ids and titles are joined without a separator: "All items" and "c1" become "All itemsc1",
    // "All items" and "Rings" become "All itemsRings".
    inventory->setCurrentCategories(std::make_shared<CategoryVOList>(
        CategoryVOList { CategoryVO::generateCategoryAll(), CategoryVO::fromParams("c1", "Rings") }));
    inventory->setCurrentPrice(std::make_shared<PriceRangeVO>(5000, 20000));
    inventoryService->refreshItemList(0);
    // Read before the event loop runs, so the record must be written when the request is queued,
    // not when it is answered.
    const QVariantMap details = log.named(ParvelEventTypes::LOAD_FILTERED_ITEMS).value(0).params.value(0).toMap();
    EXPECT_EQ(details.value("price_gt"), 5000);
    EXPECT_EQ(details.value("price_lt"), 20000);
    EXPECT_EQ(details.value("brand_id"), "all");
    EXPECT_EQ(details.value("brand_title"), "all");
    EXPECT_EQ(details.value("category_id"), "All itemsc1");
    EXPECT_EQ(details.value("category_title"), "All itemsRings");
    // Lets the queued request end before the fixture is torn down.
    ASSERT_TRUE(waitIdle());
}

TEST_F(ResultsTest, ListsSingleItemsAndTheirShapes)
{
    // Fixes the clock at 4321 ms, so the brands record must hold exactly 4.321 seconds.
    platform::runtime::RuntimeClock::setManualTime(4321);
    inventoryService->loadBrands();
    inventoryService->loadCategories();
    inventoryService->loadSpecificItem("R08");
    ASSERT_TRUE(waitIdle());
    // The clock setting is static and outlives this test, so it is handed back once the replies
    // are in.
    platform::runtime::RuntimeClock::setManualTime(std::nullopt);

    QStringList brandTitles;
    for (const auto& b : *last<BrandsLoadedEvent>(BrandsLoadedEvent::BRANDS_LOADED)->brandsList())
        brandTitles << b->title();
    // The order is part of the check: lower-case "aurum" stands after "Zircon", as in a
    // case-sensitive comparison.
    EXPECT_EQ(brandTitles, (QStringList { "Aurora", "Lumen", "Zircon", "aurum" }));
    const auto brandsLog = log.named(ParvelEventTypes::BRANDS_LOADED);
    ASSERT_EQ(brandsLog.size(), 1);
    EXPECT_EQ(brandsLog.first().params, QVariantList { 4.321 }) << "seconds since launch";

    const auto categories = last<CategoriesLoadedEvent>(CategoriesLoadedEvent::CATEGORIES_LOADED)->categoriesList();
    // The eight include the virtual entry for all items, which stands in front of the server's
    // categories; "c1" follows it.
    ASSERT_EQ(categories->size(), 8);
    EXPECT_EQ(categories->first()->id(), CategoryVO::CATEGORY_ALL);
    EXPECT_TRUE(categories->first()->isVirtual);
    EXPECT_EQ(categories->at(1)->id(), "c1");

    // A single item is announced whether enabled or not.
    const auto item = last<InventoryEvent>(InventoryEvent::SPECIFIC_ITEM_INFO_LOAD_COMPLETE)->item();
    // R08 is disabled. The page lists leave such items out, but a request for one item by id still
    // delivers it.
    ASSERT_TRUE(item);
    EXPECT_EQ(item->id(), "R08");
    EXPECT_FALSE(item->enabled());
}

// An answer has three outcomes: a coupon, no coupon for the code, or a check that failed. The last
// two both give a null coupon, so checkFailed is what tells them apart.
struct CouponCase {
    const char* code;
    bool found;
    const char* couponId; // nullptr: no id
    bool checkFailed = false; // the check got no answer, as against a code that gives no coupon
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class CouponTest : public ResultsTest, public ::testing::WithParamInterface<CouponCase> {};

TEST_P(CouponTest, EveryCheckEndsInExactlyOneResult)
{
    const CouponCase c = GetParam();
    inventoryService->validateCoupon(c.code, "u1", "A17");
    ASSERT_TRUE(waitIdle());
    // Being idle proves that one result could have come; the extra 20 ms lets a second one show up
    // and break the count.
    eventloop::pumpFor(20);
    ASSERT_EQ(count(CouponEvent::VALIDATION_RESULT), 1);
    const auto coupon = last<CouponEvent>(CouponEvent::VALIDATION_RESULT)->coupon();
    EXPECT_EQ(last<CouponEvent>(CouponEvent::VALIDATION_RESULT)->checkFailed(), c.checkFailed);
    ASSERT_EQ(bool(coupon), c.found);
    if (coupon && c.couponId) {
        EXPECT_EQ(coupon->couponId(), c.couponId);
    }
    // An object without fields still counts as a coupon, with a null id and a price reduction that
    // is not a number. NaN is unequal even to itself, hence isnan.
    if (coupon && !c.couponId) {
        EXPECT_TRUE(coupon->couponId().isNull());
        EXPECT_TRUE(std::isnan(coupon->priceOff()));
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, CouponTest, ::testing::Values(
    CouponCase { "FLAT500", true, "FLAT500" }, CouponCase { "TEXTNUM", true, "123" },
    CouponCase { "EMPTYOBJ", true, nullptr }, CouponCase { "NO SUCH CODE", false, nullptr },
    CouponCase { "FAILME", false, nullptr, true }, CouponCase { "NOTJSON", false, nullptr, true }),
    [](const auto& info) {
        std::string name = info.param.code;
        // GoogleTest accepts only letters, digits and underscores in these names, so "NO SUCH
        // CODE" becomes "NO_SUCH_CODE".
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

struct OrderCase {
    const char* name;
    bool hasOrderId;
    const char* price; // nullptr: none; "" any text
};

class OrderTest : public ResultsTest, public ::testing::WithParamInterface<OrderCase> {};

// A refused or unreadable order must raise the result event too, with an empty order id, since
// whoever waits for the order has just this event to go by.
TEST_P(OrderTest, EveryOrderEndsInExactlyOneResult)
{
    const OrderCase c = GetParam();
    QJsonObject order { { "item_id", "A17" }, { "user_id", "null" }, { "email", "" }, { "name", c.name },
                        { "fb_id", "" }, { "city", "Pune" }, { "address", "1 Lane" }, { "phone", "1" },
                        { "pan_id", "2" }, { "coupon", QJsonValue::Null }, { "gift_message", "" },
                        { "ring_size", QJsonValue::Null }, { "payment_type", "online" } };
    inventoryService->itemOrder(order);
    ASSERT_TRUE(waitIdle());
    eventloop::pumpFor(20);
    ASSERT_EQ(count(ItemOrderEvent::ORDER_ID_RESULT), 1);
    const auto result = last<ItemOrderEvent>(ItemOrderEvent::ORDER_ID_RESULT);
    EXPECT_EQ(!result->orderId().isEmpty(), c.hasOrderId);
    // Three ways to check the price: nullptr wants a null string, "100" wants that very text, and
    // "" wants some text without saying which.
    if (!c.price) {
        EXPECT_TRUE(result->price().isNull());
    } else if (*c.price) {
        EXPECT_EQ(result->price(), c.price);
    } else {
        EXPECT_FALSE(result->price().isEmpty());
    }
}

// NOORDERID shows that a price can arrive without an order id, so a price alone does not mean the
// order was placed.
INSTANTIATE_TEST_SUITE_P(Orders, OrderTest, ::testing::Values(
    OrderCase { "Asha", true, "" }, OrderCase { "NOORDERID", false, "100" },
    OrderCase { "FAILORDER", false, nullptr }, OrderCase { "NOTJSONORDER", false, nullptr }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsTest, EachOrderAndCouponAnswerNamesTheRequestThatAskedForIt)
{
    const QJsonObject order { { "item_id", "A17" }, { "user_id", "u1" }, { "email", "" }, { "name", "Asha" },
                              { "fb_id", "" }, { "city", "Pune" }, { "address", "1 Lane" }, { "phone", "1" },
                              { "pan_id", "2" }, { "coupon", QJsonValue::Null }, { "gift_message", "" },
                              { "ring_size", QJsonValue::Null }, { "payment_type", "cod" } };
    QJsonObject failing = order;
    // Changes the copy alone: QJsonObject detaches on write, so the first order keeps its name.
    failing["name"] = "FAILORDER";
    const RequestToken first = inventoryService->itemOrder(order);
    // The failing check sits between the two orders, so a token taken from the wrong request would
    // show up in the comparisons below.
    const RequestToken coupon = inventoryService->validateCoupon("FAILME", "u1", "A17");
    const RequestToken second = inventoryService->itemOrder(failing);
    EXPECT_NE(first, 0u);
    // A set drops duplicates, so a size of 3 means that the order and coupon tokens are distinct
    // across both kinds.
    EXPECT_EQ((QSet<RequestToken> { first, coupon, second }).size(), 3);
    ASSERT_TRUE(waitIdle());
    eventloop::pumpFor(20);

    QList<RequestToken> orders;
    // Events are walked in the order they were recorded; the cast passes over those of other
    // classes. The failed order must name its token just as the successful one does.
    for (const auto& e : events) {
        if (auto o = std::dynamic_pointer_cast<ItemOrderEvent>(e))
            orders << o->requestToken();
    }
    EXPECT_EQ(orders, (QList<RequestToken> { first, second }));
    EXPECT_EQ(last<CouponEvent>(CouponEvent::VALIDATION_RESULT)->requestToken(), coupon);
}

TEST_F(ResultsTest, ACallWithoutEmailOrItemIsRefusedAndNotSent)
{
    // The first object has no email, the second has no item_id; each alone is enough for the
    // refusal.
    for (const QJsonObject& data : { QJsonObject { { "item_id", "A17" } }, QJsonObject { { "email", "" } } }) {
        try {
            inventoryService->itemCall(data);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Wrong call");
        }
    }
    eventloop::pumpFor(30);
    EXPECT_TRUE(standin.requests().isEmpty());
}

TEST_F(ResultsTest, ALikeShowsInTheUsersLikesDisabledItemsIncluded)
{
    user->setFloxID("u-like");
    // Within this test the name hides the fixture's record() method.
    const QJsonObject record { { "email", "" }, { "fbid", "" }, { "user_id", "u-like" } };
    inventoryService->likeItem("A17", record);
    // R08 is disabled, yet it must appear among the likes, unlike in the item pages.
    inventoryService->likeItem("R08", record);
    ASSERT_TRUE(waitIdle());

    userService->loadLikes();
    // Checked before the event loop runs: the loading flag and the begin event both come from the
    // call itself.
    EXPECT_TRUE(userService->likesAreLoading());
    EXPECT_EQ(count(UserDataLoadEvent::USER_DATA_LIKES_BEGIN_LOADING), 1) << "announced when queued";
    ASSERT_TRUE(waitFor(UserDataLoadedEvent::USER_DATA_LIKES_LOAD_COMPLETE));
    EXPECT_FALSE(userService->likesAreLoading());
    EXPECT_TRUE(userService->likesAreLoaded());
    EXPECT_EQ(ids(last<UserDataLoadedEvent>(UserDataLoadedEvent::USER_DATA_LIKES_LOAD_COMPLETE)->likes),
              (QStringList { "A17", "R08" }));
    EXPECT_EQ(log.named(ParvelEventTypes::USER_LIKES_LOADED).size(), 1);

    // The two clients run side by side: the unlike must have ended before the likes are asked for.
    inventoryService->likeItem("A17", record, false);
    ASSERT_TRUE(waitIdle());
    userService->loadLikes();
    // The event of the first load is still recorded, so the wait is for the second one; a wait for
    // one would end at once with the old list.
    ASSERT_TRUE(waitFor(UserDataLoadedEvent::USER_DATA_LIKES_LOAD_COMPLETE, 2));
    EXPECT_EQ(ids(last<UserDataLoadedEvent>(UserDataLoadedEvent::USER_DATA_LIKES_LOAD_COMPLETE)->likes),
              QStringList { "R08" });
}

struct HomePageCase {
    const char* variant;
    bool fillsCategories;
};

class HomePageTest : public ResultsTest, public ::testing::WithParamInterface<HomePageCase> {};

TEST_P(HomePageTest, TheCategoriesWidgetFillsTheCategoryList)
{
    ASSERT_TRUE(standin.setHomePageVariant(GetParam().variant));
    userService->loadHomePage();
    ASSERT_TRUE(waitFor(UserDataLoadedEvent::USER_DATA_HOMEPAGE_LOAD_COMPLETE));
    EXPECT_TRUE(last<UserDataLoadedEvent>(UserDataLoadedEvent::USER_DATA_HOMEPAGE_LOAD_COMPLETE)->homePage);
    if (GetParam().fillsCategories) {
        // The category list must be updated before the home page is announced, so a listener to
        // the second event finds the model already filled.
        EXPECT_EQ(eventTypes().mid(0, 2), (QStringList { InventoryEvent::CATEGORIES_UPDATED,
                                                        UserDataLoadedEvent::USER_DATA_HOMEPAGE_LOAD_COMPLETE }));
        ASSERT_TRUE(inventory->categories());
        EXPECT_EQ(inventory->categories()->first()->id(), CategoryVO::CATEGORY_ALL);
        // More than the virtual entry for all items must be there, or the widget's own categories
        // were lost.
        EXPECT_GT(inventory->categories()->size(), 1);
    } else {
        EXPECT_EQ(count(InventoryEvent::CATEGORIES_UPDATED), 0);
        // Without the widget the list stays null; it is not replaced by an empty one.
        EXPECT_FALSE(inventory->categories());
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, HomePageTest,
    ::testing::Values(HomePageCase { "default", true }, HomePageCase { "cats-second", true },
                      HomePageCase { "no-cats", false }),
    [](const auto& info) {
        std::string name = info.param.variant;
        // Turns "cats-second" into "cats_second", as a hyphen is not allowed in a test name.
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

} // namespace
