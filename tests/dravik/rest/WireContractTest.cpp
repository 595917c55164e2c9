#include "ClientFixture.h"

#include <QJsonDocument>

#include <functional>

using namespace dravik;

namespace {

// Holds the characters that would split or end a part of an address if sent raw: a slash, an
// ampersand, a question mark, a percent sign, a hash and a blank, plus one letter outside ASCII.
const QString Hostile = QStringLiteral("a/b&c?d%e#f g\u00e9");
// The same text percent-encoded from its UTF-8 bytes: the slash becomes %2F, the percent sign
// itself %25, and the final letter two escapes, %C3%A9, because it takes two bytes in UTF-8.
const QByteArray HostileEncoded = "a%2Fb%26c%3Fd%25e%23f%20g%C3%A9";

// The user_id here is the four-letter text "null", not a JSON null. CallRecord holds both kinds,
// and comparing bodies as documents tells them apart, so a service that turned one into the other
// would fail.
const QJsonObject LikeRecord { { "email", "" }, { "fbid", "" }, { "user_id", "null" } };
const QJsonObject CallRecord { { "email", "" }, { "item_id", "A17" }, { "fb_id", "" }, { "user_id", "null" },
                               { "name", QJsonValue::Null } };
// Phone and pan_id are texts, so "020" must arrive with its leading zero. The unset coupon and
// ring_size are JSON nulls and must be present in the body, while gift_message is an empty text.
const QJsonObject OrderRecord { { "item_id", "A17" }, { "user_id", "null" }, { "email", "a+b@c.d" },
                                { "name", "Asha & Co" }, { "fb_id", "" }, { "city", "Pune" },
                                { "address", "1 Lane" }, { "phone", "98765" }, { "pan_id", "020" },
                                { "coupon", QJsonValue::Null }, { "gift_message", "" },
                                { "ring_size", QJsonValue::Null }, { "payment_type", "cod" } };

// One request and the call that causes it. The action takes the base fixture because this struct
// has to be complete before WireContractTest, which uses it as its parameter type, can be
// declared.
struct WireCase {
    const char* name;
    std::function<void(ClientFixture&)> act;
    const char* method;
    QByteArray path;
    QByteArray query;
    QByteArray contentType; // empty: none sent
    QByteArray body;        // a form body as sent, or JSON compared as a document
};

// Opens the fixture's services and models to the lambdas in the table, which are not members and
// so can't reach protected fields themselves.
class WireContractTest : public ClientFixture, public ::testing::WithParamInterface<WireCase> {
public:
    // Lets a case reach the fixture's protected parts.
    IInventoryService& catalogue() { return *inventoryService; }
    IUserRestService& users() { return *userService; }
    UserDataModel& userModel() { return *user; }
    InventoryModel& inventoryModel() { return *inventory; }
};

// The downcast holds because the test body passes itself, an object derived from WireContractTest.
// Calling a case's action with any other ClientFixture would be undefined behaviour.
WireContractTest& fix(ClientFixture& f) { return static_cast<WireContractTest&>(f); }

TEST_P(WireContractTest, RequestIsSentAsTheShopExpects)
{
    const WireCase& c = GetParam();
    c.act(*this);
    ASSERT_TRUE(waitIdle());
    const auto log = standin.requests();
    // Exactly one request, so an action that also triggers a second load fails here. The assertion
    // stops the test before first() is called on an empty log.
    ASSERT_EQ(log.size(), 1) << c.name;
    const auto& r = log.first();
    EXPECT_EQ(r.method, QLatin1String(c.method));
    // Path and query are compared in their encoded form and as whole texts, so the escaping and
    // the order of the parameters both count.
    EXPECT_EQ(r.path, c.path);
    EXPECT_EQ(r.query, c.query);
    EXPECT_EQ(r.header("Content-Type"), c.contentType);
    // JSON objects have no key order, so both bodies are parsed before they are compared; a form
    // body must match byte for byte.
    if (c.contentType == "application/json")
        EXPECT_EQ(QJsonDocument::fromJson(r.body), QJsonDocument::fromJson(c.body));
    else
        EXPECT_EQ(r.body, c.body);
    EXPECT_GE(r.status, 200);
    EXPECT_LT(r.status, 300) << r.body.constData();
}

const auto json = [](const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); };

INSTANTIATE_TEST_SUITE_P(Requests, WireContractTest, ::testing::Values(
    WireCase { "items_with_price_brands_and_all_items", [](ClientFixture& f) {
                  // The id reaches the query as p%2F1%20%26x; an unescaped ampersand would end
                  // user_id early and start a parameter named x.
                  fix(f).userModel().setFloxID("p/1 &x");
                  auto& m = fix(f).inventoryModel();
                  m.setCurrentPrice(std::make_shared<PriceRangeVO>(5000, 20000));
                  // Two brands give two brand_id parameters in list order, b1 and then 2, not one
                  // joined value.
                  m.setCurrentBrands(std::make_shared<BrandVOList>(BrandVOList { BrandVO::fromParams("b1", "Lumen"),
                                                                                 BrandVO::fromParams("2", "Aurora") }));
                  // The "all" category in the list switches the category filter off: the expected
                  // query has no category_id, although c1 is also selected.
                  m.setCurrentCategories(std::make_shared<CategoryVOList>(
                      CategoryVOList { CategoryVO::generateCategoryAll(), CategoryVO::fromParams("c1", "Rings") }));
                  fix(f).catalogue().refreshItemList(0);
              },
              "GET", "/api/items",
              "v=2&user_id=p%2F1%20%26x&skip=0&limit=10&price_gt=5000&price_lt=20000&brand_id=b1&brand_id=2", "", "" },
    WireCase { "items_with_categories_and_collection", [](ClientFixture& f) {
                  // No price range is set in this case, and the expected query has no price_gt or
                  // price_lt. An empty brand list likewise adds no brand_id.
                  auto& m = fix(f).inventoryModel();
                  m.setCurrentBrands(std::make_shared<BrandVOList>());
                  m.setCurrentCategories(std::make_shared<CategoryVOList>(
                      CategoryVOList { CategoryVO::fromParams("c1", "Rings"), CategoryVO::fromParams("7", "Necklaces") }));
                  m.setCurrentCollection("17");
                  // The argument is the number of items to skip, so 20 gives skip=20, while the
                  // page size stays at limit=10.
                  fix(f).catalogue().refreshItemList(20);
              },
              "GET", "/api/items", "v=2&user_id=null&skip=20&limit=10&category_id=c1&category_id=7&collection_id=17", "", "" },
    WireCase { "items_with_unset_bounds_and_empty_collection", [](ClientFixture& f) {
                  // A range that exists but has no bounds differs from no range at all: it sends
                  // -1 for both limits. The empty collection below adds no collection_id.
                  fix(f).inventoryModel().setCurrentPrice(std::make_shared<PriceRangeVO>());
                  fix(f).inventoryModel().setCurrentCollection("");
                  fix(f).catalogue().refreshItemList(0);
              },
              "GET", "/api/items", "v=2&user_id=null&skip=0&limit=10&price_gt=-1&price_lt=-1", "", "" },
    WireCase { "brands", [](ClientFixture& f) { fix(f).catalogue().loadBrands(); }, "GET", "/api/brands", "v=2", "", "" },
    WireCase { "categories", [](ClientFixture& f) { fix(f).catalogue().loadCategories(); },
              "GET", "/api/categories", "v=2", "", "" },
    WireCase { "single_item_with_double_slash", [](ClientFixture& f) { fix(f).catalogue().loadSpecificItem("A17"); },
              "GET", "/api//item/A17", "", "", "" },
    WireCase { "coupon_code_as_one_segment", [](ClientFixture& f) {
                  // The code is part of the path and the ids are query values. "SAVE 20/X" must
                  // become SAVE%2020%2FX; with a raw slash the server would see two segments.
                  fix(f).catalogue().validateCoupon("SAVE 20/X", "u&1", "A?17");
              },
              "GET", "/api/coupon/SAVE%2020%2FX", "user_id=u%261&item_id=A%3F17", "", "" },
    WireCase { "order", [](ClientFixture& f) { fix(f).catalogue().itemOrder(OrderRecord); },
              "POST", "/api/item/order", "", "application/json", json(OrderRecord) },
    WireCase { "call", [](ClientFixture& f) { fix(f).catalogue().itemCall(CallRecord); },
              "POST", "/api/item/call", "", "application/json", json(CallRecord) },
    WireCase { "like", [](ClientFixture& f) { fix(f).catalogue().likeItem("A17", LikeRecord, true); },
              "POST", "/api/item/A17/like", "user_id=null", "application/json", json(LikeRecord) },
    WireCase { "unlike_carries_its_body", [](ClientFixture& f) { fix(f).catalogue().likeItem("A17", LikeRecord, false); },
              "DELETE", "/api/item/A17/like", "user_id=null", "application/json", json(LikeRecord) },
    WireCase { "likes", [](ClientFixture& f) {
                  // The same id as in the first items case, now as a path segment: its slash has
                  // to be escaped so that "likes" stays the fourth segment.
                  fix(f).userModel().setFloxID("p/1 &x");
                  fix(f).users().loadLikes();
              },
              "GET", "/api/user/p%2F1%20%26x/likes", "", "", "" },
    WireCase { "likes_before_the_backend_gave_an_id", [](ClientFixture& f) { fix(f).users().loadLikes(); },
              "GET", "/api/user/null/likes", "", "", "" },
    WireCase { "home_page", [](ClientFixture& f) { fix(f).users().loadHomePage(); }, "GET", "/api/homepage", "", "", "" },
    WireCase { "user_details_as_a_complete_form", [](ClientFixture& f) {
                  auto& u = fix(f).userModel();
                  // The plus sign must go out as %2B, since form decoding reads a bare plus as a
                  // blank. Blanks are sent as %20, so "Jo + Ann" becomes Jo%20%2B%20Ann.
                  u.setEmail("a+b&c@d.e");
                  u.setName("Jo + Ann");
                  // Zero is a real time zone and has to be sent. The next case sets none of the
                  // three fields and expects an empty body, still with the form content type.
                  u.setTimezone(0);
                  fix(f).users().logUserInfo();
              },
              "PUT", "/api/user/null", "", "application/x-www-form-urlencoded",
              "email=a%2Bb%26c%40d.e&name=Jo%20%2B%20Ann&timezone=0" },
    WireCase { "user_details_empty", [](ClientFixture& f) { fix(f).users().logUserInfo(); },
              "PUT", "/api/user/null", "", "application/x-www-form-urlencoded", "" }),
    [](const auto& info) { return std::string(info.param.name); });

// Hostile ids and codes stay one path segment or one parameter value on the server.
TEST_F(ClientFixture, HostileValuesStayOneSegmentOrOneValue)
{
    // Set before any call, because the like, the item list and both user requests take the user id
    // from the model; the coupon call gets its id as an argument.
    user->setFloxID(Hostile);
    inventory->setCurrentCollection(Hostile);
    inventoryService->loadSpecificItem(Hostile);
    inventoryService->validateCoupon(Hostile, Hostile, Hostile);
    inventoryService->likeItem(Hostile, LikeRecord);
    inventoryService->refreshItemList(0);
    userService->loadLikes();
    userService->logUserInfo();
    ASSERT_TRUE(waitIdle());

    const auto log = standin.requests();
    ASSERT_EQ(log.size(), 6);
    // Picks the first request by its second path segment, so the checks don't depend on the order
    // of arrival. The empty name finds the single-item request, whose double slash leaves that
    // segment empty. Without a match it returns a blank request, and the checks on it fail.
    const auto find = [&](const QString& first) {
        for (const auto& r : log) {
            if (r.segments.value(1) == first || (first.isEmpty() && r.segments.value(1).isEmpty()))
                return r;
        }
        return standin::LoggedRequest {};
    };
    // Segments are compared decoded and the path encoded, so this pair checks both that the id
    // survives and how it was written.
    EXPECT_EQ(find("").segments, (QStringList { "api", "", "item", Hostile }));
    EXPECT_EQ(find("").path, "/api//item/" + HostileEncoded);
    const auto coupon = find("coupon");
    EXPECT_EQ(coupon.segments, (QStringList { "api", "coupon", Hostile }));
    EXPECT_EQ(coupon.params.size(), 2);
    EXPECT_EQ(coupon.param("user_id"), Hostile);
    EXPECT_EQ(coupon.param("item_id"), Hostile);
    const auto like = find("item");
    EXPECT_EQ(like.segments, (QStringList { "api", "item", Hostile, "like" }));
    EXPECT_EQ(like.param("user_id"), Hostile);
    const auto items = find("items");
    EXPECT_EQ(items.param("user_id"), Hostile);
    EXPECT_EQ(items.param("collection_id"), Hostile);
    // The five are v, user_id, skip, limit and collection_id. A raw ampersand in either hostile
    // value would raise the count.
    EXPECT_EQ(items.params.size(), 5);
    int userRequests = 0;
    // Two requests share the "user" segment: the likes with four segments and the user details
    // with three. An unescaped slash in the id would cut segment 2 short at "a".
    for (const auto& r : log) {
        if (r.segments.value(1) == "user") {
            ++userRequests;
            EXPECT_EQ(r.segments.value(2), Hostile);
            EXPECT_LE(r.segments.size(), 4);
        }
    }
    EXPECT_EQ(userRequests, 2);
}

} // namespace
