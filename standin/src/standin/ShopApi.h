#pragma once

#include "standin/Http.h"

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace standin {

struct ServerContext;

// The shop's REST API under "/api/": catalogue, coupons, orders, calls, likes, home page and
// user details. Likes, orders, calls and user details are kept in the database.
class ShopApi {
public:
    explicit ShopApi(ServerContext& context) : _context(context) {}

    // `path` is the request's segments after "api".
    Reply handle(const Request& request, const QStringList& path);

    QString homePageVariant() const { return _homePageVariant; }
    // False for a name the sample data does not hold ("fail" answers with a failing status).
    bool setHomePageVariant(const QString& variant);
    QStringList homePageVariants() const;

    // The stored orders, oldest first: {"order_id", "item_id", "user_id", "price", "body"}.
    QList<QJsonObject> orders() const;
    // An order the shop issued, with its price text; empty when there is none.
    std::optional<QString> orderPrice(const QString& orderId) const;

private:
    Reply items(const Request& request);
    Reply brands(const Request& request);
    Reply categories(const Request& request);
    Reply item(const QString& id);
    Reply coupon(const Request& request, const QString& code);
    Reply order(const Request& request);
    Reply call(const Request& request);
    Reply like(const Request& request, const QString& itemId);
    Reply likes(const QString& userId);
    Reply homePage();
    Reply putUser(const Request& request, const QString& userId);
    Reply getUser(const QString& userId);

    std::optional<QJsonObject> storedItem(const QString& id) const;
    int matchingCount(const QString& where, const QVariantList& values);
    double couponDiscount(const QString& couponId, int finalPrice) const;

    ServerContext& _context;
    QString _homePageVariant = QStringLiteral("default");
    // Counts of the filters asked for, bounded since every client can ask for new ones.
    static constexpr int MaxCachedCounts = 1024;
    QHash<QString, int> _counts;
};

} // namespace standin
