#pragma once

#include "standin/Http.h"

#include <QHash>
#include <QJsonObject>
#include <QList>

namespace standin {

struct ServerContext;
class ShopApi;

// The shop's card payment pages under "/api/transaction". The card form is posted as a form
// body, never put in the address; the page ends on "transaction/success" or on
// "transaction/error?responseDescription=<text>", as the card number of the sample data
// (cards.json) decides.
class PaymentPages {
public:
    // The ten fields of the card form, in the order the app sends them.
    static const QStringList& fieldOrder();

    PaymentPages(ServerContext& context, ShopApi& shop) : _context(context), _shop(shop) {}

    // `path` is the request's segments after "api" ("transaction", ...).
    Reply handle(const Request& request, const QStringList& path);

    // The latest 1000 payments taken, oldest first: order id, amount, card type, the card's last
    // four digits and the outcome. Nothing else of the card is kept.
    QList<QJsonObject> payments() const { return _payments; }

private:
    Reply formPage(const Request& request);
    Reply pay(const Request& request);
    Reply verify(const Request& request);
    Reply resultPage(const QString& title, const QString& text);
    Reply fail(const QString& description);

    static constexpr qsizetype MaxPaymentsKept = 1000;

    ServerContext& _context;
    ShopApi& _shop;
    QHash<QString, QString> _tickets; // a one-time ticket of the verify page -> order id
    QList<QJsonObject> _payments;
};

} // namespace standin
