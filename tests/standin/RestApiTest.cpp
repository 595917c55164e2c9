/*
 * Tests the shop's REST interface over real HTTP requests to a server running inside the test.
 * Most tests go through a table of cases, send each request and compare status, JSON or raw bytes;
 * others post likes, orders or user details and read them back. Each RestApi test gets a new
 * StandinFixture, so stored data, faults and log entries do not pass from one to the next. Tests
 * that read the log depend on the order in which they sent their requests. The last test instead
 * opens two servers, one after the other, on the same files.
 */
#include "support/StandinFixture.h"
#include "support/StandinHttp.h"

#include "standin/ShopApi.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>
#include <QTemporaryDir>

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Item ids arrive as JSON numbers or as strings, and both are turned into text so that one list
// can be compared. The order is kept, since the tests check it too. An entry without an id gives
// an empty string.
QStringList idsOf(const QJsonArray& items)
{
    QStringList ids;
    for (const QJsonValue& v : items) {
        const QJsonValue id = v.toObject().value(QStringLiteral("id"));
        ids.append(id.isDouble() ? QString::number(id.toInt()) : id.toString());
    }
    return ids;
}

class RestApi : public ::testing::Test {
protected:
    // The base URL already ends in a slash, so a relative path that starts with one produces a
    // double slash, as in /api//item/R03. Some tests do this on purpose.
    StandinHttpReply get(const QString& relative) { return standinHttp("GET", standin.restBaseUrl() + relative); }
    StandinHttpReply sendJson(const QByteArray& method, const QString& relative, const QByteArray& body)
    {
        return standinHttp(method, standin.restBaseUrl() + relative, body, "application/json");
    }

    // GoogleTest builds a new RestApi object for each test, and with it a new server.
    StandinFixture standin;
};

// The %1 is filled with the number of items to skip. Filters are appended to the result as further
// parameters.
const QString Page = QStringLiteral("items?v=2&user_id=null&skip=%1&limit=10");

// The ids are those on the requested page, in order. The count is that of all matches, whatever
// the page: skipping 20 of the 23 rings leaves three ids but still a count of 23.
struct PageCase {
    const char* name;
    QString query;
    QStringList ids;
    int count;
};

// Values of the same filter widen the result, while different filters narrow it: brands b1 or 2
// within category c2 leave two items. Price bounds apply after the discount: item 42, a ring at
// 4012 before its 25% off, is not among those from 4000 to 4020. The skip need not be a multiple
// of the limit, so skipping 45 of 46 leaves one item.
TEST_F(RestApi, ItemPagesFollowTheFilters)
{
    const QStringList firstRings{"A17", "42", "R03", "R04", "R05", "R06", "R07", "R08", "R09", "R10"};
    const std::vector<PageCase> cases{
        {"all items", Page.arg(0), {"A17", "42", "R03", "R04", "R05", "R06", "R07", "R08", "R09", "R10"}, 46},
        {"rings, first page keeps disabled records", Page.arg(0) + "&category_id=c1", firstRings, 23},
        {"rings, third page", Page.arg(20) + "&category_id=c1", {"R21", "R22", "R23"}, 23},
        {"past the end", Page.arg(30) + "&category_id=c1", {}, 23},
        {"two categories are either", Page.arg(0) + "&category_id=c2&category_id=c3",
         {"E01", "E02", "E03", "N01", "N02", "N03", "N04"}, 7},
        {"numeric category id", Page.arg(0) + "&category_id=7", {"K01", "K02", "K03", "K04"}, 4},
        {"an empty category", Page.arg(0) + "&category_id=c4", {}, 0},
        {"brands are either, and with the category", Page.arg(0) + "&category_id=c2&brand_id=b1&brand_id=2",
         {"E01", "E02"}, 2},
        {"collection 17", Page.arg(0) + "&collection_id=17", {"A17", "E01", "N01", "B01", "K04"}, 5},
        {"collection 42, second page", Page.arg(10) + "&collection_id=42", {"B10", "B11"}, 12},
        {"price bounds on the final price, inclusive", Page.arg(0) + "&price_gt=4000&price_lt=4020&category_id=c1",
         {"R07", "R08"}, 2},
        {"-1 is no bound", Page.arg(0) + "&price_gt=-1&price_lt=999&category_id=c1", {"R04", "R16", "R19", "R20", "R22"}, 5},
        {"skip in the middle of a page", Page.arg(45), {"H01"}, 46},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const StandinHttpReply reply = get(c.query);
        // The body is shown on failure, as it may name the cause. A failed ASSERT ends the whole
        // test, so the remaining cases are not run.
        ASSERT_EQ(reply.status, 200) << reply.body.constData();
        const QJsonObject page = reply.json().object();
        EXPECT_EQ(idsOf(page.value("items").toArray()), c.ids);
        // The default of -1 keeps a missing count apart from a true 0, which is what the empty
        // category expects.
        EXPECT_EQ(page.value("count").toInt(-1), c.count);
    }
}

TEST_F(RestApi, SingleItemTakesBothSlashForms)
{
    // The first form is sent as /api//item/R03 and the second as /api/item/R03; both must reach
    // the same item.
    for (const QString& path : {QStringLiteral("/item/R03"), QStringLiteral("item/R03")}) {
        const StandinHttpReply reply = get(path);
        ASSERT_EQ(reply.status, 200) << qPrintable(path);
        // toString gives an empty string for a JSON number, so this also checks that the price is
        // sent as text, with its decimals.
        EXPECT_EQ(reply.json().object().value("price").toString(), "12345.67");
    }
    EXPECT_EQ(get("/item/R08").json().object().value("enabled").toString(), "0"); // disabled items too
    EXPECT_EQ(get("item/NOPE").status, 404);
}

// What every person running the app reads: the catalogue's descriptions are plain text. The
// markup one lives in a test variant, for the tests that show it is not read as HTML.
TEST_F(RestApi, DescriptionsArePlainTextAndMarkupIsATestVariant)
{
    QJsonArray items;
    // Five pages of ten, from skip 0 to skip 40, take in all 46 items; the last page holds six.
    for (int skip = 0; skip < 50; skip += 10)
        for (const QJsonValue& item : get(Page.arg(skip)).json().object().value("items").toArray())
            items.append(item);
    // Checked first because an empty or short list would let the loop below pass without looking
    // at every description.
    ASSERT_EQ(items.size(), 46);
    static const QRegularExpression markup(R"re([<>&]|&\w+;)re");
    for (const QJsonValue& item : items) {
        const QString description = item.toObject().value("description").toString();
        EXPECT_FALSE(description.contains(markup)) << description.toStdString();
    }
    // An unknown name is refused with false. The catalogue was read before the variant changes, so
    // the checks above saw the default descriptions.
    EXPECT_FALSE(standin.setItemsVariant("no-such-variant"));
    ASSERT_TRUE(standin.setItemsVariant("markup"));
    // The variant has to show in both places that carry a description: the single item here, and
    // the item pages below.
    EXPECT_EQ(get("item/R07").json().object().value("description").toString(), "<b>Hand-made</b> & certified");
    const QJsonArray rings = get(Page.arg(0) + "&category_id=c1").json().object().value("items").toArray();
    bool seen = false;
    for (const QJsonValue& item : rings)
        seen = seen || item.toObject().value("description").toString() == "<b>Hand-made</b> & certified";
    EXPECT_TRUE(seen) << "the item pages keep the default description";
}

TEST_F(RestApi, CataloguesAndHomePage)
{
    const QJsonArray brands = get("brands?v=2").json().array();
    ASSERT_EQ(brands.size(), 4);
    // This brand's id is a JSON number, for which toInt works; on a string it would give 0.
    EXPECT_EQ(brands.at(1).toObject().value("id").toInt(), 2);
    // A brand may come without a picture, and then the key is absent, not empty.
    EXPECT_FALSE(brands.at(3).toObject().contains("image"));
    EXPECT_EQ(get("categories?v=2").json().array().size(), 7);

    const QJsonArray home = get("homepage").json().array();
    ASSERT_EQ(home.size(), 12);
    const QJsonObject categories = home.at(0).toObject();
    EXPECT_EQ(categories.value("content").toArray().size(), 7);
    // Picture addresses are absolute and point at this very server, whose port is not known in
    // advance.
    EXPECT_TRUE(categories.value("content").toArray().at(0).toObject().value("url").toString().startsWith(standin.origin()));
    const QJsonArray arrivals = home.at(2).toObject().value("content").toArray();
    // In this section liked is the text false, not a JSON boolean. toString on a boolean would
    // give an empty string and fail.
    EXPECT_EQ(arrivals.at(2).toObject().value("liked").toString(), "false");
    EXPECT_EQ(arrivals.at(2).toObject().value("id").toString(), "R04");
}

struct VariantCase {
    const char* variant;
    int status;
    // Compared with the beginning of the body only, which is enough to tell an array, an object
    // and an HTML page apart.
    QByteArray bodyStart;
};

// Several variants answer 200 with a body a client cannot use: an object in place of the array, or
// HTML in place of JSON. The status alone therefore does not show whether the home page is usable.
TEST_F(RestApi, HomePageVariants)
{
    const std::vector<VariantCase> cases{
        {"links", 200, "[{"}, {"empty", 200, "[]"}, {"not-array", 200, "{}"}, {"invalid-json", 200, "<html>"},
        {"unknown-type", 200, "[{"}, {"fail", 500, "{"},
    };
    for (const VariantCase& c : cases) {
        SCOPED_TRACE(c.variant);
        ASSERT_TRUE(standin.setHomePageVariant(c.variant));
        const StandinHttpReply reply = get("homepage");
        EXPECT_EQ(reply.status, c.status);
        EXPECT_TRUE(reply.body.startsWith(c.bodyStart)) << reply.body.left(40).constData();
    }
    // A refused name returns false. The links variant is then set again and checked by its 18
    // entries, against 12 on the default page.
    EXPECT_FALSE(standin.setHomePageVariant("nope"));
    ASSERT_TRUE(standin.setHomePageVariant("links"));
    EXPECT_EQ(get("homepage").json().array().size(), 18);
}

// The status is 200 unless a case says otherwise, because a coupon that does not apply is answered
// with an empty body and not with an error status.
struct CouponCase {
    QString code; // as typed
    QString item;
    QByteArray expected; // compact JSON, or the raw body
    int status = 200;
};

// Coupons work on the discounted price. FLAT500 takes 500 off 10494, giving 9994. TENPC would take
// 1049, but its cap of 300 gives 10194. For BOTH, 5% is 524 and the fixed part 200, each above the
// cap of 150, so 10344 is left. For SAVE 20/X, 20% is 2098.8; the fraction is dropped from the
// discount, giving 8396.
TEST_F(RestApi, CouponsOfEveryKind)
{
    // A17: 12345 - 15% = 10494. 42: 4012 - 25% = 3010.
    const std::vector<CouponCase> cases{
        {"FLAT500", "A17", R"({"coupon_id":"FLAT500","finalPrice":9994,"price_off":500})"},
        {"TENPC", "A17", R"({"coupon_id":"TENPC","finalPrice":10194,"max_discount":300,"percent_off":10})"},
        {"TENNOCAP", "42", R"({"coupon_id":"TENNOCAP","finalPrice":2709,"percent_off":10})"},
        {"BOTH", "A17", R"({"coupon_id":"BOTH","finalPrice":10344,"max_discount":150,"percent_off":5,"price_off":200})"},
        {"TEXTNUM", "A17", R"({"coupon_id":123,"finalPrice":"9999.5","price_off":"250.5"})"},
        {"EMPTYOBJ", "A17", "{}"},
        {"RINGONLY", "A17", R"({"coupon_id":"RINGONLY","finalPrice":9494,"price_off":1000})"},
        {"RINGONLY", "42", ""},
        {"SAVE 20/X", "A17", R"({"coupon_id":"SAVE 20/X","finalPrice":8396,"percent_off":20})"},
        {"NOTJSON", "A17", "oops"},
        {"FAILME", "A17", R"({"error":"coupon service failed","status":500})", 500},
        {"flat500", "A17", ""},
        {"FLAT500", "NOPE", ""},
    };
    for (const CouponCase& c : cases) {
        SCOPED_TRACE(c.code.toStdString() + " " + c.item.toStdString());
        // Encoding turns SAVE 20/X into SAVE%2020%2FX. Without it the slash would split the code
        // into two path segments.
        const StandinHttpReply reply = get("coupon/" + QString::fromLatin1(QUrl::toPercentEncoding(c.code))
                                           + "?user_id=null&item_id=" + c.item);
        EXPECT_EQ(reply.status, c.status);
        // Compares the bytes, so the order of the keys and the difference between the number 123
        // and the text 9999.5 count as well.
        EXPECT_EQ(reply.body, c.expected);
    }
}

TEST_F(RestApi, LikesAreStoredAndShowInTheUsersLikes)
{
    const QByteArray body = R"({"email":"a@example.test","fbid":"","user_id":"u 1/2"})";
    // The encoded form of the user id in the body above. Once decoded the two must be equal, since
    // a like whose body names another user is refused with 400.
    const QString user = "u%201%2F2"; // one path segment, one parameter value
    EXPECT_EQ(sendJson("POST", "item/42/like?user_id=" + user, body).status, 200);
    EXPECT_EQ(sendJson("POST", "item/42/like?user_id=" + user, body).status, 200); // liking twice keeps one
    EXPECT_EQ(sendJson("POST", "item/R08/like?user_id=" + user, body).status, 200);
    // The second like of item 42 left no second entry. R08 is listed although it is a disabled
    // item.
    EXPECT_EQ(idsOf(get("user/" + user + "/likes").json().array()), (QStringList{"42", "R08"}));

    // The page holds A17, 42 and R03. Only 42 of these is liked, and the items that are not liked
    // have no liked key at all instead of one set to false.
    const QJsonArray page = get("items?v=2&user_id=" + user + "&skip=0&limit=3").json().object().value("items").toArray();
    EXPECT_FALSE(page.at(0).toObject().contains("liked"));
    EXPECT_TRUE(page.at(1).toObject().value("liked").toBool());
    // The same item asked for with user_id=null carries no liked key, so likes show only to the
    // user who gave them.
    EXPECT_FALSE(get(Page.arg(0)).json().object().value("items").toArray().at(1).toObject().contains("liked"));

    EXPECT_EQ(sendJson("DELETE", "item/42/like?user_id=" + user, body).status, 200);
    EXPECT_EQ(idsOf(get("user/" + user + "/likes").json().array()), QStringList{"R08"});
    // Likes of an unknown user are an empty list, whereas the details of an unknown user are a
    // 404.
    EXPECT_EQ(get("user/nobody/likes").body, "[]");
}

// Builds an order with the full set of keys, since an order with missing keys is refused. Without
// a coupon the key is still sent, with a JSON null. The name is a parameter because some names
// make the server give a special answer.
QByteArray orderBody(const QString& name, const QString& coupon = {})
{
    QJsonObject order{{"item_id", "A17"}, {"user_id", QJsonValue::Null}, {"email", ""}, {"name", name},
                      {"fb_id", ""}, {"city", "Mumbai"}, {"address", "1 Road"}, {"phone", "98765"},
                      {"pan_id", "400001"}, {"coupon", coupon.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(coupon)},
                      {"gift_message", ""}, {"ring_size", "7.5"}, {"payment_type", "online"}};
    return QJsonDocument(order).toJson(QJsonDocument::Compact);
}

// The order of the posts matters: the form of the price depends on how many orders came before,
// and the stored orders are counted before the special names are sent.
TEST_F(RestApi, OrdersAreIssuedAndStored)
{
    const QJsonObject first = sendJson("POST", "item/order", orderBody("Asha")).json().object();
    const QJsonObject second = sendJson("POST", "item/order", orderBody("Asha", "FLAT500")).json().object();
    const QJsonObject third = sendJson("POST", "item/order", orderBody("Asha")).json().object();
    EXPECT_TRUE(first.value("order_id").toString().startsWith("ORD-"));
    EXPECT_NE(first.value("order_id"), second.value("order_id"));
    EXPECT_EQ(first.value("price").toString(), "10494");
    EXPECT_EQ(second.value("price").toString(), "9994");
    EXPECT_EQ(third.value("price").toDouble(), 10494); // every third price is a number

    // The stored price is the one after the coupon: 10494 less 500.
    EXPECT_EQ(standin.server().shop().orderPrice(second.value("order_id").toString()), QString("9994"));
    EXPECT_EQ(standin.server().shop().orders().size(), 3);

    // These names bring out replies a client must cope with: no order id, an empty price, a
    // failing status and a body that is not JSON.
    EXPECT_EQ(sendJson("POST", "item/order", orderBody("NOORDERID")).body, R"({"price":"100"})");
    EXPECT_EQ(sendJson("POST", "item/order", orderBody("EMPTYPRICE")).body, R"({"order_id":"ORD-1","price":""})");
    EXPECT_EQ(sendJson("POST", "item/order", orderBody("FAILORDER")).status, 500);
    EXPECT_EQ(sendJson("POST", "item/order", orderBody("NOTJSONORDER")).body, "oops");
}

struct BadCase {
    const char* name;
    QByteArray method;
    QString path;
    QByteArray body;
    QByteArray contentType;
    int status;
};

// The statuses are kept apart: 400 for wrong or missing values, 404 for an unknown address or
// thing, 405 for the method, 413 for size and 415 for the content type. An unknown item is a 404
// when the path names it, but a 400 when an order's body does. The largest body is 1048577 bytes,
// one more than 1 MiB.
TEST_F(RestApi, BadRequestsGetAClearError)
{
    const QByteArray like = R"({"email":"","fbid":"","user_id":"u1"})";
    const std::vector<BadCase> cases{
        {"no v", "GET", "items?user_id=null&skip=0&limit=10", {}, {}, 400},
        {"limit written as a double", "GET", "items?v=2&user_id=null&skip=0&limit=10.0", {}, {}, 400},
        {"negative skip", "GET", "items?v=2&user_id=null&skip=-1&limit=10", {}, {}, 400},
        {"no user id", "GET", "items?v=2&skip=0&limit=10", {}, {}, 400},
        {"unknown parameter", "GET", "items?v=2&user_id=null&skip=0&limit=10&sort=x", {}, {}, 400},
        {"skip twice", "GET", "items?v=2&user_id=null&skip=0&skip=10&limit=10", {}, {}, 400},
        {"price not a number", "GET", "items?v=2&user_id=null&skip=0&limit=10&price_gt=4k", {}, {}, 400},
        {"injected SQL stays a value", "GET", "items?v=2&user_id=null&skip=0&limit=10&brand_id=b1'%20OR%20'1'='1", {}, {}, 200},
        {"brands without v", "GET", "brands", {}, {}, 400},
        {"unknown address", "GET", "nothing/here", {}, {}, 404},
        {"wrong method", "POST", "items?v=2&user_id=null&skip=0&limit=10", "{}", "application/json", 405},
        {"unknown method", "PATCH", "homepage", {}, {}, 405},
        {"coupon without item", "GET", "coupon/FLAT500?user_id=null", {}, {}, 400},
        {"order not JSON", "POST", "item/order", "name=x", "application/json", 400},
        {"order as a form", "POST", "item/order", "name=x", "application/x-www-form-urlencoded", 415},
        {"order missing keys", "POST", "item/order", R"({"item_id":"A17"})", "application/json", 400},
        {"order of an unknown item", "POST", "item/order", orderBody("x").replace("A17", "ZZZ"), "application/json", 400},
        {"call missing name", "POST", "item/call", R"({"email":"","item_id":"A17","fb_id":"","user_id":"u"})", "application/json", 400},
        {"like without JSON header", "POST", "item/A17/like?user_id=u1", like, "text/plain", 415},
        {"like of an unknown item", "POST", "item/NOPE/like?user_id=u1", like, "application/json", 404},
        {"like for another user", "DELETE", "item/A17/like?user_id=u2", like, "application/json", 400},
        {"user details as JSON", "PUT", "user/u1", R"({"email":"a"})", "application/json", 415},
        {"user details with an unknown field", "PUT", "user/u1", "email=a&password=x", "application/x-www-form-urlencoded", 400},
        {"time zone not whole", "PUT", "user/u1", "timezone=5.5", "application/x-www-form-urlencoded", 400},
        {"unknown user", "GET", "user/nobody", {}, {}, 404},
        {"body over 1 MiB", "POST", "item/call", QByteArray(1024 * 1024 + 1, ' '), "application/json", 413},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const StandinHttpReply reply = standinHttp(c.method, standin.restBaseUrl() + c.path, c.body, c.contentType);
        EXPECT_EQ(reply.status, c.status) << reply.body.left(200).constData();
        // An error is itself JSON with a filled error text, even where the request was sent as a
        // form or as plain text.
        if (c.status >= 400) {
            EXPECT_EQ(reply.header("Content-Type"), "application/json");
            EXPECT_FALSE(reply.json().object().value("error").toString().isEmpty());
        }
    }
    // The status of 200 in the table is not enough here. A count of 0 shows that the quoted text
    // was compared as a brand id and did not turn into a condition that matches every item.
    EXPECT_EQ(get(Page.arg(0) + "&brand_id=b1'%20OR%20'1'='1").json().object().value("count").toInt(), 0);
}

TEST_F(RestApi, HostileValuesStayOneSegmentOrOneValue)
{
    const QString hostile = QStringLiteral("A/17?&x=%#  ü");
    // The slash becomes %2F, the question mark %3F and the ü %C3%BC, so none of them can end a
    // segment or a parameter early.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(hostile));
    EXPECT_EQ(get("/item/" + encoded).status, 404);
    EXPECT_EQ(get("coupon/" + encoded + "?user_id=" + encoded + "&item_id=A17").body, "");
    EXPECT_EQ(get("items?v=2&user_id=" + encoded + "&skip=0&limit=1&collection_id=" + encoded).json().object().value("count").toInt(), 0);

    const QList<standin::LoggedRequest> log = standin.requests();
    ASSERT_EQ(log.size(), 3);
    // The path is split before it is decoded, which keeps the encoded slash inside one segment.
    // The empty segment comes from the double slash in the first request.
    EXPECT_EQ(log.at(0).segments, (QStringList{"api", "", "item", hostile}));
    EXPECT_EQ(log.at(1).segments, (QStringList{"api", "coupon", hostile}));
    EXPECT_EQ(log.at(1).param("user_id"), hostile);
    EXPECT_EQ(log.at(1).param("item_id"), QString("A17"));
    EXPECT_EQ(log.at(2).param("collection_id"), hostile);
}

TEST_F(RestApi, TheLogKeepsMethodPathQueryTypeAndBody)
{
    standinHttp("PUT", standin.restBaseUrl() + "user/u1", "email=a%2Bb%40x.test&name=A+B&timezone=0",
                "application/x-www-form-urlencoded");
    get(Page.arg(10) + "&brand_id=b1&brand_id=2");
    // This is a copy of the log taken before the last request of the test, so it holds two
    // entries.
    const QList<standin::LoggedRequest> log = standin.requests();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log.at(0).method, "PUT");
    EXPECT_EQ(log.at(0).path, "/api/user/u1");
    EXPECT_EQ(log.at(0).contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(log.at(0).body, "email=a%2Bb%40x.test&name=A+B&timezone=0");
    EXPECT_EQ(log.at(0).status, 200);
    EXPECT_EQ(log.at(1).query, "v=2&user_id=null&skip=10&limit=10&brand_id=b1&brand_id=2");
    // The PUT was answered before the next request was sent, and the two marks must keep that
    // order.
    EXPECT_LT(log.at(0).answered, log.at(1).received);
    EXPECT_EQ(get("user/u1").json().object().value("email").toString(), "a+b@x.test");
}

// When failed is true the connection broke, and neither the status nor the start of the body is
// compared.
struct FaultCase {
    const char* name;
    standin::Fault fault;
    int status;
    bool failed;
    QByteArray bodyStart;
};

TEST_F(RestApi, FaultSwitchesHitTheirPathOnly)
{
    const std::vector<FaultCase> cases{
        {"failing status", standin::Fault::failing(503), 503, false, "{\"error\""},
        {"dropped connection", standin::Fault::dropped(), 0, true, ""},
        {"dropped mid-reply", standin::Fault::droppedMidReply(), 200, true, ""},
        {"not JSON", standin::Fault::notJson(), 200, false, "<html>"},
        {"slow", standin::Fault::slow(50), 200, false, "["},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        standin.setFault("/api/brands", c.fault);
        const StandinHttpReply reply = get("brands?v=2");
        EXPECT_EQ(reply.failed, c.failed) << reply.error;
        if (!c.failed) {
            EXPECT_EQ(reply.status, c.status);
            EXPECT_TRUE(reply.body.startsWith(c.bodyStart)) << reply.body.left(40).constData();
        }
        // Another path must stay untouched while the fault is set. The faults are then cleared so
        // that the next case starts without the last one.
        EXPECT_EQ(get("categories?v=2").status, 200);
        standin.clearFaults();
    }

    // A fault on /api/item covers the paths below it, with a single or a double slash, but not
    // /api/items. It is good for two requests: the items request does not use one up, the next two
    // get 500, and the third gets 200.
    standin.setFault("/api/item", standin::Fault::failing(500, 2));
    EXPECT_EQ(get("items?v=2&user_id=null&skip=0&limit=1").status, 200); // "items" is another path
    EXPECT_EQ(get("/item/A17").status, 500);
    EXPECT_EQ(get("item/A17").status, 500);
    EXPECT_EQ(get("item/A17").status, 200); // used up
    // Ten minutes is cut down to the longest delay a fault allows.
    EXPECT_EQ(standin::Fault::slow(10 * 60 * 1000).delayMs, standin::Fault::MaxDelayMs);
}

TEST_F(RestApi, SlowRepliesDoNotHoldOtherRequests)
{
    standin.setFault("/api/homepage", standin::Fault::slow(300));
    // The slow request gets a manager of its own so that it can stay open while another request is
    // sent and answered.
    QNetworkAccessManager manager;
    QNetworkReply* slow = manager.get(QNetworkRequest(QUrl(standin.restBaseUrl() + "homepage")));
    // Makes sure the slow request is the first in the log; the checks at the end rely on that
    // position.
    ASSERT_TRUE(standin.waitForRequests(1));
    EXPECT_EQ(get("brands?v=2").status, 200);
    EXPECT_FALSE(slow->isFinished());
    ASSERT_TRUE(standinWaitUntil([&] { return slow->isFinished(); }));
    EXPECT_EQ(slow->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    const QList<standin::LoggedRequest> log = standin.requests();
    // The first request received is the last one answered, so the server did not hold the second
    // back behind it.
    EXPECT_GT(log.at(0).answered, log.at(1).answered);
    delete slow;
}

// What was written by one server must be there for another that opens the same database file. The
// log file is shared as well and goes on growing.
TEST(RestApiStore, LikesOrdersAndDetailsSurviveARestart)
{
    QTemporaryDir dir;
    standin::StandinOptions options;
    options.databasePath = dir.filePath("shop.sqlite");
    options.logPath = dir.filePath("requests.log");
    {
        // The inner scope closes the first server before the second opens its files.
        StandinFixture first(options);
        const QString base = first.restBaseUrl();
        standinHttp("POST", base + "item/A17/like?user_id=u9", R"({"email":"","fbid":"","user_id":"u9"})", "application/json");
        standinHttp("PUT", base + "user/u9", "name=Ravi", "application/x-www-form-urlencoded");
        standinHttp("POST", base + "item/order", orderBody("Ravi"), "application/json");
    }
    StandinFixture second(options);
    const QString base = second.restBaseUrl();
    EXPECT_EQ(idsOf(standinHttp("GET", base + "user/u9/likes").json().array()), QStringList{"A17"});
    EXPECT_EQ(standinHttp("GET", base + "user/u9").json().object().value("name").toString(), "Ravi");
    // Reads the order from the server object, so this check adds no line to the request log.
    EXPECT_EQ(second.server().shop().orders().size(), 1);
    EXPECT_EQ(standinHttp("GET", base + "items?v=2&user_id=u9&skip=0&limit=1").json().object().value("count").toInt(), 46);
    // Picture addresses carry the second server's origin, even though the catalogue is read from a
    // database the first one used.
    EXPECT_TRUE(standinHttp("GET", base + "brands?v=2").json().array().at(0).toObject().value("image").toString().startsWith(second.origin()));

    QFile log(options.logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().trimmed().split('\n');
    // One JSON object per line: three requests to the first server and four to the second.
    ASSERT_EQ(lines.size(), 7);
    const QJsonObject put = QJsonDocument::fromJson(lines.at(1)).object();
    EXPECT_EQ(put.value("method").toString(), "PUT");
    EXPECT_EQ(put.value("path").toString(), "/api/user/u9");
    EXPECT_EQ(put.value("contentType").toString(), "application/x-www-form-urlencoded");
    EXPECT_EQ(put.value("body").toString(), "name=Ravi");
    EXPECT_EQ(QJsonDocument::fromJson(lines.at(3)).object().value("query").toString(), "");
}

} // namespace
