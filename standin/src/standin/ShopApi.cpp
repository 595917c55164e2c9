/*
 * Answers the shop's calls. handle matches path segments and method and passes the request to one
 * private method, which checks parameters or body before it changes anything. Refusals travel as
 * std::optional<Reply>: a value is the error to send back, nullopt means carry on. coupon and
 * order share storedItem and couponDiscount. Besides the database, the chosen home page variant
 * and the cache of filter counts last from one call to the next. Some coupon behaviours and order
 * names select a failing, malformed or delayed reply.
 */
#include "standin/ShopApi.h"

#include "standin/Database.h"
#include "standin/SampleData.h"
#include "standin/Secrets.h"
#include "standin/ServerContext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace standin {

namespace {

constexpr int MaxPageSize = 100;
// Brands or categories in one item query: more would hold the one thread for long.
constexpr qsizetype MaxFilterValues = 100;

// Nine digits at most, so a text that passes fits an int (999999999 is below 2147483647) and a
// later toInt cannot overflow. Empty text, a plus sign and decimals do not match, and "-12"
// matches only with allowNegative.
bool isWholeNumber(const QString& text, bool allowNegative)
{
    static const QRegularExpression positive(QStringLiteral("^[0-9]{1,9}$"));
    static const QRegularExpression signedNumber(QStringLiteral("^-?[0-9]{1,9}$"));
    return (allowNegative ? signedNumber : positive).match(text).hasMatch();
}

// Refuses parameters the address does not take, missing ones, and repeats of single ones.
std::optional<Reply> checkParams(const Request& request, const QStringList& allowed, const QStringList& required,
                                 const QStringList& repeatable = {})
{
    QSet<QString> seen;
    for (const auto& [name, value] : request.params) {
        if (!allowed.contains(name))
            return Reply::error(400, QStringLiteral("unknown parameter \"%1\"").arg(name));
        if (seen.contains(name) && !repeatable.contains(name))
            return Reply::error(400, QStringLiteral("parameter \"%1\" given twice").arg(name));
        seen.insert(name);
    }
    for (const QString& name : required) {
        if (!seen.contains(name))
            return Reply::error(400, QStringLiteral("missing parameter \"%1\"").arg(name));
    }
    return std::nullopt;
}

// Writes body only on success. The media type is judged before the body is parsed, so a form post
// gets 415 even when its text happens to be valid JSON.
std::optional<Reply> readJsonBody(const Request& request, QJsonObject& body)
{
    if (request.mediaType() != "application/json")
        return Reply::error(415, QStringLiteral("the body must be JSON (Content-Type: application/json)"));
    const std::optional<QJsonObject> object = request.jsonObject();
    if (!object)
        return Reply::error(400, QStringLiteral("the body is not a JSON object"));
    body = *object;
    return std::nullopt;
}

// A JSON record with exactly the given keys.
std::optional<Reply> readRecord(const Request& request, const QStringList& keys, QJsonObject& body)
{
    if (auto bad = readJsonBody(request, body))
        return bad;
    // Checked in both directions, so the keys must match the list exactly. A key whose value is
    // null counts as present: "coupon": null passes, leaving the key out gives 400.
    for (const QString& key : keys) {
        if (!body.contains(key))
            return Reply::error(400, QStringLiteral("missing key \"%1\"").arg(key));
    }
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (!keys.contains(it.key()))
            return Reply::error(400, QStringLiteral("unknown key \"%1\"").arg(it.key()));
    }
    return std::nullopt;
}

// The value as the record's text: numbers as their decimal text, null as the text "null",
// which is how an address writes an absent user id.
QString asText(const QJsonValue& value)
{
    // Seventeen significant digits are enough to tell any two doubles apart, and a whole number
    // keeps its plain form: 42 becomes "42" and so equals the same id taken from an address.
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    if (value.isNull())
        return QStringLiteral("null");
    return value.toString();
}

// Goes through qint64 because number on a double has six digits by default and then turns to an
// exponent: 1500000.0 would read 1.5e+06, while this gives 1500000.
QString wholeText(double value)
{
    return QString::number(static_cast<qint64>(value));
}

Reply notJson()
{
    return Reply::bytes("oops", "text/plain");
}

} // namespace

// Tries the addresses from top to bottom; the first match wins. The path decides before the
// method, so a known address with the wrong method gives 405, and 404 is left for unmatched paths.
Reply ShopApi::handle(const Request& request, const QStringList& path)
{
    const QString& m = request.method;
    // Compares segment by segment; "*" accepts any one segment, even an empty one. The number of
    // segments must be equal, so {"user", "*"} does not catch user/7/likes.
    const auto is = [&](std::initializer_list<const char*> parts) {
        if (path.size() != qsizetype(parts.size()))
            return false;
        qsizetype i = 0;
        for (const char* part : parts) {
            if (part[0] != '*' && path.at(i) != QLatin1String(part))
                return false;
            ++i;
        }
        return true;
    };
    const auto only = [&](const char* method, auto&& handler) -> Reply {
        if (m != QLatin1String(method))
            return Reply::error(405, QStringLiteral("%1 is not allowed here").arg(m));
        return handler();
    };

    if (is({"items"}))
        return only("GET", [&] { return items(request); });
    if (is({"brands"}))
        return only("GET", [&] { return brands(request); });
    if (is({"categories"}))
        return only("GET", [&] { return categories(request); });
    if (is({"homepage"}))
        return only("GET", [&] { return homePage(); });
    // The fixed names order and call must be tested before the {"item", "*"} pattern below.
    // Otherwise a POST to item/order would be taken for an item with the id "order" and get 405.
    if (is({"item", "order"}))
        return only("POST", [&] { return order(request); });
    if (is({"item", "call"}))
        return only("POST", [&] { return call(request); });
    // The app joins the single-item address with a double slash; both forms are taken.
    if (is({"", "item", "*"}) || is({"item", "*"}))
        return only("GET", [&] { return item(path.last()); });
    if (is({"item", "*", "like"})) {
        if (m != QLatin1String("POST") && m != QLatin1String("DELETE"))
            return Reply::error(405, QStringLiteral("%1 is not allowed here").arg(m));
        return like(request, path.at(1));
    }
    if (is({"coupon", "*"}))
        return only("GET", [&] { return coupon(request, path.at(1)); });
    if (is({"user", "*", "likes"}))
        return only("GET", [&] { return likes(path.at(1)); });
    if (is({"user", "*"})) {
        if (m == QLatin1String("PUT"))
            return putUser(request, path.at(1));
        return only("GET", [&] { return getUser(path.at(1)); });
    }
    return Reply::error(404, QStringLiteral("no such address: %1").arg(QString::fromUtf8(request.rawPath)));
}

// Builds one WHERE text from the filters, counts the matches with it, then reads a single page.
// Conditions and their values must be added in the same order, since each ? takes the next value
// in the list.
Reply ShopApi::items(const Request& request)
{
    if (auto bad = checkParams(request,
                               {"v", "user_id", "skip", "limit", "price_gt", "price_lt", "brand_id", "category_id",
                                "collection_id"},
                               {"v", "user_id", "skip", "limit"}, {"brand_id", "category_id"}))
        return *bad;
    if (request.param("v") != QLatin1String("2"))
        return Reply::error(400, QStringLiteral("v must be 2"));
    const QString userId = *request.param("user_id");
    const QString skip = *request.param("skip");
    const QString limit = *request.param("limit");
    if (!isWholeNumber(skip, false))
        return Reply::error(400, QStringLiteral("skip must be a whole number, not \"%1\"").arg(skip));
    if (!isWholeNumber(limit, false) || limit.toInt() < 1 || limit.toInt() > MaxPageSize)
        return Reply::error(400, QStringLiteral("limit must be a whole number from 1 to %1, not \"%2\"").arg(MaxPageSize).arg(limit));

    // A condition that holds for every row, so that each filter can add itself with " AND" whether
    // or not another came before it.
    QString where = QStringLiteral(" WHERE 1 = 1");
    QVariantList values;
    bool priceBounded = false;
    for (const char* bound : {"price_gt", "price_lt"}) {
        const std::optional<QString> value = request.param(QLatin1String(bound));
        if (!value)
            continue;
        if (!isWholeNumber(*value, true))
            return Reply::error(400, QStringLiteral("%1 must be a whole number, not \"%2\"").arg(QLatin1String(bound), *value));
        // -1 passes the number check but stands for no bound; other negatives are used as given. A
        // bound in use is inclusive: price_gt=500 with price_lt=900 keeps items at 500 and at 900.
        // Below, the seventh character, g or l, tells the two names apart.
        if (value->toInt() == -1)
            continue; // no bound
        where += bound[6] == 'g' ? QStringLiteral(" AND final_price >= ?") : QStringLiteral(" AND final_price <= ?");
        priceBounded = true;
        values.append(value->toInt());
    }
    QVariantList brands;
    QVariantList categories;
    for (const auto& [name, value] : request.params) {
        if (name == QLatin1String("brand_id"))
            brands.append(value);
        else if (name == QLatin1String("category_id"))
            categories.append(value);
    }
    if (brands.size() > MaxFilterValues || categories.size() > MaxFilterValues)
        return Reply::error(400, QStringLiteral("at most %1 brand_id and %1 category_id values").arg(MaxFilterValues));
    if (!brands.isEmpty()) {
        where += QStringLiteral(" AND brand_id IN (%1)").arg(Database::placeholders(brands.size()));
        values += brands;
    }
    // EXISTS, not a join: an item filed under two of the wanted categories would come back twice
    // from a join and upset both the count and the page.
    if (!categories.isEmpty()) {
        where += QStringLiteral(" AND EXISTS (SELECT 1 FROM item_categories c WHERE c.item_id = items.id"
                                " AND c.category_id IN (%1))")
                     .arg(Database::placeholders(categories.size()));
        values += categories;
    }
    if (const std::optional<QString> collection = request.param("collection_id")) {
        where += QStringLiteral(" AND EXISTS (SELECT 1 FROM item_collections k WHERE k.item_id = items.id"
                                " AND k.collection_id = ?)");
        values.append(*collection);
    }

    Database& db = *_context.db;
    // Taken with the filter alone, before limit and skip are added, so count is the total over all
    // pages and not the length of this one.
    const int count = matchingCount(where, values);
    QSet<QString> liked;
    for (const Database::Row& row : db.rows(QStringLiteral("SELECT item_id FROM likes WHERE user_id = ?"), {userId}))
        liked.insert(row.at(0).toString());

    // A page walks the catalogue in its order and stops at the page's end; the price index would
    // make it read and sort every item in the range ("+" keeps the index to the count).
    QString pageWhere = where;
    // The search text needs its spaces on both sides, as both price conditions have them: " AND
    // final_price >= ?" becomes " AND +final_price >= ?". Bound values are not part of this text.
    if (priceBounded)
        pageWhere.replace(QStringLiteral(" final_price "), QStringLiteral(" +final_price "));
    QVariantList pageValues = values;
    pageValues << limit.toInt() << skip.toInt();
    QJsonArray page;
    for (const Database::Row& row :
         db.rows(QStringLiteral("SELECT id, json FROM items") + pageWhere + QStringLiteral(" ORDER BY pos LIMIT ? OFFSET ?"),
                 pageValues)) {
        QJsonObject item = _context.storedJson(row.at(1)).toObject();
        if (liked.contains(row.at(0).toString()))
            item.insert(QStringLiteral("liked"), true);
        page.append(item);
    }
    return Reply::json(QJsonObject{{"items", page}, {"count", count}});
}

// Runs the COUNT query only when _counts lacks the filter. Limit, skip and user are not in the
// key, so the pages of one filter share an entry, whoever asks.
int ShopApi::matchingCount(const QString& where, const QVariantList& values)
{
    // The catalogue is fixed once seeded, so a filter's count is counted once, not on every page.
    QString key = where;
    // The separator keeps neighbouring values apart: without it the bounds 1 and 23 would give the
    // same key as 12 and 3.
    for (const QVariant& value : values)
        key += QChar(0x1f) + value.toString();
    if (const auto it = _counts.constFind(key); it != _counts.cend())
        return *it;
    // A full cache is emptied whole, not trimmed; a dropped count is simply queried again when
    // next asked for.
    if (_counts.size() >= MaxCachedCounts)
        _counts.clear();
    const int count = _context.db->value(QStringLiteral("SELECT COUNT(*) FROM items") + where, values).toInt();
    _counts.insert(key, count);
    return count;
}

Reply ShopApi::brands(const Request& request)
{
    if (auto bad = checkParams(request, {"v"}, {"v"}))
        return *bad;
    QJsonArray list;
    for (const Database::Row& row : _context.db->rows(QStringLiteral("SELECT json FROM brands ORDER BY pos")))
        list.append(_context.storedJson(row.at(0)));
    return Reply::json(list);
}

Reply ShopApi::categories(const Request& request)
{
    if (auto bad = checkParams(request, {"v"}, {"v"}))
        return *bad;
    QJsonArray list;
    for (const Database::Row& row : _context.db->rows(QStringLiteral("SELECT json FROM categories ORDER BY pos")))
        list.append(_context.storedJson(row.at(0)));
    return Reply::json(list);
}

// An invalid QVariant means that no row matched. It becomes nullopt, which the callers turn into
// their own refusal: 404 in item and like, 400 in order, an empty body in coupon.
std::optional<QJsonObject> ShopApi::storedItem(const QString& id) const
{
    const QVariant json = _context.db->value(QStringLiteral("SELECT json FROM items WHERE id = ?"), {id});
    if (!json.isValid())
        return std::nullopt;
    return _context.storedJson(json).toObject();
}

Reply ShopApi::item(const QString& id)
{
    const std::optional<QJsonObject> found = storedItem(id);
    if (!found)
        return Reply::error(404, QStringLiteral("no item \"%1\"").arg(id));
    return Reply::json(*found);
}

// Whole rupees off an item's final price: a price cut first, else a percentage, either capped
// by the coupon's maximum discount.
double ShopApi::couponDiscount(const QString& couponId, int finalPrice) const
{
    // Looked up by coupon_id, the value an order carries, not by the code in the coupon address.
    // An id that is not stored gives no discount, not an error.
    const QVariant json = _context.db->value(QStringLiteral("SELECT json FROM coupons WHERE coupon_id = ?"), {couponId});
    if (!json.isValid())
        return 0;
    const QJsonObject reply = _context.storedJson(json).toObject().value(QStringLiteral("reply")).toObject();
    const double priceOff = SampleData::toDouble(reply.value(QStringLiteral("price_off")));
    const double percentOff = SampleData::toDouble(reply.value(QStringLiteral("percent_off")));
    const double cap = SampleData::toDouble(reply.value(QStringLiteral("max_discount")));
    // For example, 15 percent of 999 is 149.85: with max_discount 100 the result is 100, without a
    // cap it is rounded down to 149. A price_off above 0 wins and percent_off is then ignored. A
    // max_discount of 0 means no cap, not a discount of zero.
    double discount = 0;
    if (priceOff > 0)
        discount = priceOff;
    else if (percentOff > 0)
        discount = finalPrice * percentOff / 100.0;
    if (cap > 0)
        discount = std::min(discount, cap);
    // The second limit stops a cut larger than the price: 500 off an item at 300 gives 300, which
    // leaves 0 to pay.
    return std::min(std::floor(discount), double(std::max(finalPrice, 0)));
}

// Answers with the reply object stored in the coupon's rule, found by code. The order of the
// checks shows in the result: a coupon with the "fail" behaviour gives 500 even for an item it
// does not cover.
Reply ShopApi::coupon(const Request& request, const QString& code)
{
    if (auto bad = checkParams(request, {"user_id", "item_id"}, {"user_id", "item_id"}))
        return *bad;
    const QString itemId = *request.param("item_id");
    const QVariant json = _context.db->value(QStringLiteral("SELECT json FROM coupons WHERE code = ?"), {code});
    // An empty body under a JSON content type, used for an unknown code, an item the coupon does
    // not cover and, when a price is to be computed, an item that is not stored.
    const Reply invalid = Reply::bytes({}, "application/json");
    if (!json.isValid())
        return invalid;
    const QJsonObject rule = _context.storedJson(json).toObject();
    const QString behaviour = rule.value(QStringLiteral("behaviour")).toString();
    if (behaviour == QLatin1String("fail"))
        return Reply::error(500, QStringLiteral("coupon service failed"));
    if (behaviour == QLatin1String("not-json"))
        return notJson();
    const QJsonArray onlyFor = rule.value(QStringLiteral("items")).toArray();
    if (!onlyFor.isEmpty() && !onlyFor.contains(itemId))
        return invalid;
    QJsonObject reply = rule.value(QStringLiteral("reply")).toObject();
    // Without this flag the stored reply goes out as it is. With it, the price comes from the same
    // discount method that order uses: an item at 999 with 149 off is quoted at 850 and also
    // ordered at 850.
    if (rule.value(QStringLiteral("computeFinalPrice")).toBool()) {
        const std::optional<QJsonObject> item = storedItem(itemId);
        if (!item)
            return invalid;
        const int finalPrice = SampleData::finalPrice(*item);
        reply.insert(QStringLiteral("finalPrice"),
                     finalPrice - couponDiscount(asText(reply.value(QStringLiteral("coupon_id"))), finalPrice));
    }
    Reply answer = Reply::json(reply);
    // This only marks the reply; the waiting is done in StandinServer::send.
    if (behaviour == QLatin1String("slow"))
        answer.delayMs = _context.options.slowReplyMs;
    return answer;
}

// Checks the record, prices the item, stores the order and answers with its id and price. The
// refusals come before the transaction, so a refused order leaves no row. The record has no key
// for a price; it is worked out here.
Reply ShopApi::order(const Request& request)
{
    QJsonObject body;
    if (auto bad = readRecord(request,
                              {"item_id", "user_id", "email", "name", "fb_id", "city", "address", "phone", "pan_id",
                               "coupon", "gift_message", "ring_size", "payment_type"},
                              body))
        return *bad;
    const QString paymentType = body.value(QStringLiteral("payment_type")).toString();
    if (paymentType != QLatin1String("cod") && paymentType != QLatin1String("online"))
        return Reply::error(400, QStringLiteral("payment_type must be \"cod\" or \"online\""));
    const QString itemId = asText(body.value(QStringLiteral("item_id")));
    const std::optional<QJsonObject> item = storedItem(itemId);
    if (!item)
        return Reply::error(400, QStringLiteral("no item \"%1\"").arg(itemId));

    // Tested after the item lookup and before anything is stored: FAILORDER gives 400 with an
    // unknown item and 500 with a known one, and no order is kept in either case.
    const QString name = body.value(QStringLiteral("name")).toString();
    if (name == QLatin1String("FAILORDER"))
        return Reply::error(500, QStringLiteral("order service failed"));
    if (name == QLatin1String("NOTJSONORDER"))
        return notJson();

    const int finalPrice = SampleData::finalPrice(*item);
    const QJsonValue coupon = body.value(QStringLiteral("coupon"));
    // A coupon for some items only is refused for any other, as it is when it is checked.
    if (!coupon.isNull()) {
        const QVariant rule = _context.db->value(QStringLiteral("SELECT json FROM coupons WHERE coupon_id = ?"), {asText(coupon)});
        const QJsonArray onlyFor = _context.storedJson(rule).toObject().value(QStringLiteral("items")).toArray();
        if (!onlyFor.isEmpty() && !onlyFor.contains(itemId))
            return Reply::error(400, QStringLiteral("the coupon does not apply to item \"%1\"").arg(itemId));
    }
    const double price = finalPrice - (coupon.isNull() ? 0.0 : couponDiscount(asText(coupon), finalPrice));
    Database& db = *_context.db;
    // Filled inside the transaction because it depends on the row number: at a price of 850, rows
    // 1 and 2 answer with the text "850" and row 3 with the number 850. The stored price is text
    // in each case.
    QJsonObject reply;
    // The row is first written without its order_id, which is added by the update. The transaction
    // joins these steps, so that a failure between them does not leave an order without an id.
    inTransaction(db, [&] {
        db.exec(QStringLiteral("INSERT INTO orders (item_id, user_id, price, body) VALUES (?, ?, ?, ?)"),
                {itemId, asText(body.value(QStringLiteral("user_id"))), wholeText(price), request.body});
        // Has to follow the insert before any other one, as SQLite reports the row of the latest
        // insert on the connection.
        const qint64 seq = db.value(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
        // Random, so that nobody can name (and pay) another's order by counting, and never
        // repeated: a clash with a stored id, however unlikely, draws again.
        QString orderId;
        do
            orderId = QStringLiteral("ORD-") + QString::fromLatin1(secrets::randomBytes(10).toHex().toUpper());
        while (db.value(QStringLiteral("SELECT 1 FROM orders WHERE order_id = ?"), {orderId}).isValid());
        db.exec(QStringLiteral("UPDATE orders SET order_id = ? WHERE seq = ?"), {orderId, seq});
        // Every third order gives its price as a number, as the shop sometimes does.
        reply = QJsonObject{{"order_id", orderId},
                            {"price", seq % 3 == 0 ? QJsonValue(double(qint64(price))) : QJsonValue(wholeText(price))}};
    });
    // These two names change only what the client is told. By now the order is stored with its
    // generated id and computed price, and it stays so.
    if (name == QLatin1String("NOORDERID"))
        reply = QJsonObject{{"price", "100"}};
    else if (name == QLatin1String("EMPTYPRICE"))
        reply = QJsonObject{{"order_id", "ORD-1"}, {"price", ""}};
    Reply answer = Reply::json(reply);
    if (name == QLatin1String("SLOWORDER"))
        answer.delayMs = _context.options.slowReplyMs;
    return answer;
}

Reply ShopApi::call(const Request& request)
{
    QJsonObject body;
    if (auto bad = readRecord(request, {"email", "item_id", "fb_id", "user_id", "name"}, body))
        return *bad;
    _context.db->exec(QStringLiteral("INSERT INTO calls (body) VALUES (?)"), {request.body});
    return Reply::json(QJsonObject{});
}

// Serves both POST and DELETE, and both must carry the JSON record. Repeating either changes
// nothing: a second POST finds the row and adds none, and a DELETE without a like removes none.
Reply ShopApi::like(const Request& request, const QString& itemId)
{
    if (auto bad = checkParams(request, {"user_id"}, {"user_id"}))
        return *bad;
    QJsonObject body;
    if (auto bad = readRecord(request, {"email", "fbid", "user_id"}, body))
        return *bad;
    const QString userId = *request.param("user_id");
    // Compared as text, so a body with 42 or "42" fits user_id=42, and a null fits user_id=null.
    if (asText(body.value(QStringLiteral("user_id"))) != userId)
        return Reply::error(400, QStringLiteral("the user id of the body differs from the address"));
    if (!storedItem(itemId))
        return Reply::error(404, QStringLiteral("no item \"%1\"").arg(itemId));
    Database& db = *_context.db;
    if (request.method == QLatin1String("DELETE")) {
        db.exec(QStringLiteral("DELETE FROM likes WHERE user_id = ? AND item_id = ?"), {userId, itemId});
    } else if (!db.value(QStringLiteral("SELECT 1 FROM likes WHERE user_id = ? AND item_id = ?"), {userId, itemId}).isValid()) {
        db.exec(QStringLiteral("INSERT INTO likes (user_id, item_id) VALUES (?, ?)"), {userId, itemId});
    }
    return Reply::json(QJsonObject{});
}

// A user without likes, or one never heard of, gets an empty list and not 404. The inner join
// leaves out a like whose item is not stored.
Reply ShopApi::likes(const QString& userId)
{
    QJsonArray list;
    for (const Database::Row& row : _context.db->rows(
             QStringLiteral("SELECT i.json FROM likes l JOIN items i ON i.id = l.item_id WHERE l.user_id = ? ORDER BY l.seq"),
             {userId}))
        list.append(_context.storedJson(row.at(0)));
    return Reply::json(list);
}

Reply ShopApi::homePage()
{
    // "fail" is answered before the query because homePageVariants adds that name itself and does
    // not read it from the table.
    if (_homePageVariant == QLatin1String("fail"))
        return Reply::error(500, QStringLiteral("home page failed"));
    const QVariant body = _context.db->value(QStringLiteral("SELECT body FROM homepage WHERE variant = ?"), {_homePageVariant});
    return Reply::bytes(_context.withOrigin(body.toByteArray()), "application/json");
}

// Accepts only names that homePageVariants lists, so that homePage can expect a stored body for
// them, "fail" aside. A refused name leaves the current variant in place.
bool ShopApi::setHomePageVariant(const QString& variant)
{
    if (!homePageVariants().contains(variant))
        return false;
    _homePageVariant = variant;
    return true;
}

QStringList ShopApi::homePageVariants() const
{
    QStringList names{QStringLiteral("fail")};
    for (const Database::Row& row : _context.db->rows(QStringLiteral("SELECT variant FROM homepage ORDER BY variant")))
        names.append(row.at(0).toString());
    return names;
}

Reply ShopApi::putUser(const Request& request, const QString& userId)
{
    const QByteArray type = request.mediaType();
    // A PUT with neither type nor body is let through and stores an empty record; a body without a
    // type gets 415.
    if (type != "application/x-www-form-urlencoded" && !(type.isEmpty() && request.body.isEmpty()))
        return Reply::error(415, QStringLiteral("user details are a form body (application/x-www-form-urlencoded)"));
    static const QStringList known{"email", "name", "facebookId", "timezone", "gender"};
    QJsonObject fields;
    for (const auto& [name, value] : request.formFields()) {
        if (!known.contains(name))
            return Reply::error(400, QStringLiteral("unknown field \"%1\"").arg(name));
        if (fields.contains(name))
            return Reply::error(400, QStringLiteral("field \"%1\" given twice").arg(name));
        if (name == QLatin1String("timezone") && !isWholeNumber(value, true))
            return Reply::error(400, QStringLiteral("timezone must be a whole number, not \"%1\"").arg(value));
        fields.insert(name, value);
    }
    // The record written holds this request's fields alone. Earlier details are not merged in, so
    // a client has to send all it wants kept.
    _context.db->exec(QStringLiteral("INSERT OR REPLACE INTO user_details (user_id, fields) VALUES (?, ?)"),
                      {userId, QJsonDocument(fields).toJson(QJsonDocument::Compact)});
    return Reply::json(QJsonObject{});
}

Reply ShopApi::getUser(const QString& userId)
{
    const QVariant fields = _context.db->value(QStringLiteral("SELECT fields FROM user_details WHERE user_id = ?"), {userId});
    if (!fields.isValid())
        return Reply::error(404, QStringLiteral("no details of user \"%1\"").arg(userId));
    QJsonObject object = QJsonDocument::fromJson(fields.toByteArray()).object();
    // Added on reading, since the record holds only form fields. putUser does not accept a field
    // named user_id, so no stored value is overwritten here.
    object.insert(QStringLiteral("user_id"), userId);
    return Reply::json(object);
}

QList<QJsonObject> ShopApi::orders() const
{
    QList<QJsonObject> list;
    for (const Database::Row& row :
         _context.db->rows(QStringLiteral("SELECT order_id, item_id, user_id, price, body FROM orders ORDER BY seq")))
        list.append(QJsonObject{{"order_id", row.at(0).toString()},
                                {"item_id", row.at(1).toString()},
                                {"user_id", row.at(2).toString()},
                                {"price", row.at(3).toString()},
                                {"body", QString::fromUtf8(row.at(4).toByteArray())}});
    return list;
}

// Gives the price as order stored it, which also holds for an order whose reply showed something
// else, as with EMPTYPRICE.
std::optional<QString> ShopApi::orderPrice(const QString& orderId) const
{
    const QVariant price = _context.db->value(QStringLiteral("SELECT price FROM orders WHERE order_id = ?"), {orderId});
    if (!price.isValid())
        return std::nullopt;
    return price.toString();
}

} // namespace standin
