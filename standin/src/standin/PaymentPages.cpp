/*
 * Runs a small card checkout over HTTP: it shows a form, checks what is posted, and sends the
 * browser on to a result. handle() picks the step from the path and method. pay() does the checks
 * and lets the sample card's outcome choose the answer, while refusals leave through fail(), a
 * redirect to the error page. The outcome "verify" needs a second round trip: pay() stores a
 * ticket and verify() uses it up. The tickets and the list of payments live in the object, in
 * memory.
 */
#include "standin/PaymentPages.h"

#include "standin/SampleData.h"
#include "standin/Secrets.h"
#include "standin/ServerContext.h"
#include "standin/ShopApi.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace standin {

namespace {

// Both addresses lead back into handle(), which compares the last segment with "success" and
// "error", so a change here needs the same change there.
const QByteArray SuccessPath = "/api/transaction/success";
const QByteArray ErrorPath = "/api/transaction/error";
// Nothing listens on port 1: the web view's load fails there.
const QByteArray UnreachableAddress = "http://127.0.0.1:1/gateway";

// Both bounds are inclusive, and an empty text fails whatever the minimum, since the pattern wants
// at least one digit.
bool digits(const QString& text, int minimum, int maximum)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]+$"));
    return text.size() >= minimum && text.size() <= maximum && pattern.match(text).hasMatch();
}

// The card's kind from its number, as the app tells them apart.
QString brandOf(const QString& number)
{
    // Prefixes alone decide here; length and digits are checked later in pay(). An empty result
    // means no known brand, which pay() refuses.
    if (number.startsWith(QLatin1Char('4')))
        return QStringLiteral("visa");
    if (number.startsWith(QLatin1String("34")) || number.startsWith(QLatin1String("37")))
        return QStringLiteral("amex");
    if (number.startsWith(QLatin1String("6011")) || number.startsWith(QLatin1String("65")))
        return QStringLiteral("discover");
    // Text that is not a number gives 0 here and so falls through to the empty result. A number
    // that starts with 5412 gives 54, inside 51 to 55.
    const int two = number.left(2).toInt();
    if (two >= 51 && two <= 55)
        return QStringLiteral("mastercard");
    return {};
}

// Returns the first sample card with exactly this number. An unknown number gives an empty object,
// on which pay() falls back to its defaults, so it ends as declined rather than as a special case.
QJsonObject cardOf(const QString& number)
{
    for (const QJsonValue& v : SampleData::load(QStringLiteral("cards")).toArray()) {
        if (v.toObject().value(QStringLiteral("number")).toString() == number)
            return v.toObject();
    }
    return {};
}

// Shown in the app's web view on a phone: laid out for the device's width, with text and
// controls large enough to read and to touch.
QString page(const QString& title, const QString& body)
{
    // The title is escaped here, but the body goes in as markup, so callers must escape any
    // outside text they put into it. Both are filled in by one arg() call: a "%1" or "%2" inside
    // the title or the body is then left alone instead of being taken for a placeholder.
    return QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\">"
                          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                          "<style>body{font-family:sans-serif;font-size:18px;line-height:1.5;margin:16px}"
                          "h1{font-size:24px}input,button,a{font-size:18px}input{width:100%;box-sizing:border-box;"
                          "padding:8px}button,a.button{display:inline-block;padding:12px 24px;margin-top:8px}</style>"
                          "<title>%1</title></head><body><h1>%1</h1>%2</body></html>")
        .arg(title.toHtmlEscaped(), body);
}

} // namespace

// The order matters twice: formPage() lays out its inputs by this list, and pay() accepts a body
// only when its names equal the list. A browser posts inputs in page order, so the two agree as
// long as both read from here.
const QStringList& PaymentPages::fieldOrder()
{
    static const QStringList order{"name",        "amount",       "orderid",      "email",       "card_number",
                                   "name_on_card", "card_type",   "expiry_month", "expiry_year", "card_cvv"};
    return order;
}

// Matches on the number of segments and on those after the first; the first is left to the caller.
// With one segment, POST pays and any other method goes to formPage(), which answers 405 unless it
// is GET. A known second segment with the wrong method, such as POST on "success", gets the 404 at
// the end.
Reply PaymentPages::handle(const Request& request, const QStringList& path)
{
    const QString& m = request.method;
    if (path.size() == 1)
        return m == QLatin1String("POST") ? pay(request) : formPage(request);
    if (path.size() == 2 && path.at(1) == QLatin1String("success") && m == QLatin1String("GET"))
        return resultPage(QStringLiteral("Payment received"), QStringLiteral("Thank you. Your order is paid."));
    // The description is whatever the address carries, and may be missing, which gives an empty
    // paragraph. resultPage() escapes it before it reaches the page.
    if (path.size() == 2 && path.at(1) == QLatin1String("error") && m == QLatin1String("GET"))
        return resultPage(QStringLiteral("Payment failed"), request.param("responseDescription").value_or(QString()));
    if (path.size() == 2 && path.at(1) == QLatin1String("verify") && m == QLatin1String("POST"))
        return verify(request);
    return Reply::error(404, QStringLiteral("no such payment page: %1 %2").arg(m, QString::fromUtf8(request.rawPath)));
}

Reply PaymentPages::resultPage(const QString& title, const QString& text)
{
    return Reply::html(page(title, QStringLiteral("<p>%1</p>").arg(text.toHtmlEscaped())));
}

// The card form itself. Card details in an address are refused: they would stay in logs and
// in the browser's history.
Reply PaymentPages::formPage(const Request& request)
{
    if (request.method != QLatin1String("GET"))
        return Reply::error(405, QStringLiteral("%1 is not allowed here").arg(request.method));
    // This runs before any input is filled in, so what can be preset from the address is the name,
    // amount, order id and email. "card_type" is refused too, through its prefix.
    for (const auto& [name, value] : request.params) {
        if (name.startsWith(QLatin1String("card_")) || name == QLatin1String("name_on_card")
            || name.startsWith(QLatin1String("expiry_")))
            return Reply::html(page(QStringLiteral("Card details in the address"),
                                    QStringLiteral("<p>Send the card form as a POST form body.</p>")),
                               400);
    }
    QString inputs;
    for (const QString& field : fieldOrder()) {
        // Field and value go in with one arg() call, so a value that contains "%1" stays as it was
        // sent.
        inputs += QStringLiteral("<p><label>%1 <input name=\"%1\" value=\"%2\"></label></p>")
                      .arg(field, request.param(field).value_or(QString()).toHtmlEscaped());
    }
    return Reply::html(page(QStringLiteral("Card payment"),
                            QStringLiteral("<form method=\"post\" action=\"/api/transaction\">%1"
                                           "<button type=\"submit\">Pay</button></form>")
                                .arg(inputs)));
}

// The text is encoded because it becomes a query value: an "&" or "#" in it would otherwise end
// the description early.
Reply PaymentPages::fail(const QString& description)
{
    return Reply::redirect(ErrorPath + "?responseDescription=" + encodeComponent(description));
}

// The checks run from the outside in: media type, field names, order and amount, card details,
// card type. The first that fails decides the answer, and nothing is recorded before all have
// passed. A wrong media type gets a 415 page, because there are no form fields to judge; the later
// refusals are redirects.
Reply PaymentPages::pay(const Request& request)
{
    if (request.mediaType() != "application/x-www-form-urlencoded")
        return Reply::html(page(QStringLiteral("Unreadable payment"),
                                QStringLiteral("<p>The card form is an application/x-www-form-urlencoded body.</p>")),
                           415);
    const Pairs fields = request.formFields();
    QStringList names;
    for (const auto& [name, value] : fields)
        names.append(name);
    // The lists are compared item by item, so a missing, extra, repeated or reordered field is
    // refused. After this each field is known to be there exactly once.
    if (names != fieldOrder())
        return fail(QStringLiteral("Invalid payment request"));
    const auto field = [&](const char* name) { return pairValue(fields, QLatin1String(name)).value_or(QString()); };

    const QString orderId = field("orderid");
    const std::optional<QString> price = _shop.orderPrice(orderId);
    // The amount is compared as text with the price of the order: "100" does not match "100.00".
    if (!price || *price != field("amount"))
        return fail(QStringLiteral("Order mismatch"));

    const QString number = field("card_number");
    const QString brand = brandOf(number);
    const bool amex = brand == QLatin1String("amex");
    // Amex and discover count as credit, visa and mastercard as debit. A number without a brand
    // also lands on "Debit" here, but the next check refuses it.
    const QString expectedType = amex || brand == QLatin1String("discover") ? QStringLiteral("Credit") : QStringLiteral("Debit");
    // Amex takes a code of four digits, the others three. The month must be written with two
    // digits, as "05", and the year with four, as "2031".
    if (brand.isEmpty() || !digits(number, 13, 19) || !digits(field("card_cvv"), amex ? 4 : 3, amex ? 4 : 3)
        || !digits(field("expiry_month"), 2, 2) || !digits(field("expiry_year"), 4, 4)
        || !field("expiry_year").startsWith(QLatin1String("20")))
        return fail(QStringLiteral("Invalid card details"));
    if (field("card_type") != expectedType)
        return fail(QStringLiteral("Card type mismatch"));

    // A card that is not in the sample data gets "declined", matches none of the branches below
    // and ends in the last line with the default text.
    const QJsonObject card = cardOf(number);
    const QString outcome = card.value(QStringLiteral("outcome")).toString(QStringLiteral("declined"));
    // Recorded before the outcome is acted on, so declined and unfinished payments are in the list
    // too. An entry is not changed later: one that went through the bank page keeps "verify" as
    // its outcome.
    _payments.append(QJsonObject{{"orderid", orderId}, {"amount", field("amount")}, {"card_type", field("card_type")},
                                 {"last4", number.right(4)}, {"outcome", outcome}});
    // The latest ones are what a test looks at; the list stays bounded however many come.
    if (_payments.size() > MaxPaymentsKept)
        _payments.remove(0, _payments.size() - MaxPaymentsKept);

    if (outcome == QLatin1String("success")) {
        // The card's query is appended as it stands, so it has to be encoded already in the sample
        // data.
        const QString query = card.value(QStringLiteral("query")).toString();
        return Reply::redirect(query.isEmpty() ? SuccessPath : SuccessPath + '?' + query.toUtf8());
    }
    if (outcome == QLatin1String("verify")) {
        // A page of the card's bank in between; it sends itself on once it has loaded.
        const QString ticket = QString::fromLatin1(secrets::randomBytes(12).toHex());
        // Bounds the map to the same 1000 entries as the payment list. A ticket dropped here makes
        // its later post end as expired.
        if (_tickets.size() >= MaxPaymentsKept)
            _tickets.clear(); // unused ones of long ago; a bank page is answered within seconds
        // The ticket is stored before the page goes out, because that page posts it back as soon
        // as it has loaded. Being hex text, it needs no escaping in the attribute.
        _tickets.insert(ticket, orderId);
        return Reply::html(page(QStringLiteral("Verify your card"),
                                QStringLiteral("<form method=\"post\" action=\"/api/transaction/verify\">"
                                               "<input type=\"hidden\" name=\"ticket\" value=\"%1\">"
                                               "<button type=\"submit\">Verify</button></form>"
                                               "<script>window.onload = function () { document.forms[0].submit(); };</script>")
                                    .arg(ticket)));
    }
    if (outcome == QLatin1String("wait")) {
        // A bank page that waits for the shopper, who never answers: the payment never ends by itself.
        // Cancel ends it on the error address, so the shopper is never held on this page.
        return Reply::html(page(QStringLiteral("Waiting for your bank"),
                                QStringLiteral("<p>Confirm the payment in your bank's app.</p>"
                                               "<p><a class=\"button\" href=\"%1\">Cancel</a></p>")
                                    .arg(QString::fromLatin1(ErrorPath + "?responseDescription="
                                                             + encodeComponent(QStringLiteral("Payment cancelled"))))));
    }
    // An empty description and an absent one are separate outcomes because the addresses differ,
    // although the error page looks the same for both.
    if (outcome == QLatin1String("error-empty-description"))
        return Reply::redirect(ErrorPath + "?responseDescription=");
    if (outcome == QLatin1String("error-no-description"))
        return Reply::redirect(ErrorPath);
    if (outcome == QLatin1String("unreachable"))
        return Reply::redirect(UnreachableAddress);
    // Takes "declined" and any outcome not named above, so a new outcome in the sample data is a
    // refusal until it gets its own branch.
    return fail(card.value(QStringLiteral("description")).toString(QStringLiteral("Card not accepted")));
}

// Looking up and using up the ticket are one step: remove() reports whether there was an entry, so
// posting the same ticket twice succeeds once and then fails. An unknown or missing ticket takes
// the same way out.
Reply PaymentPages::verify(const Request& request)
{
    const QString ticket = pairValue(request.formFields(), QStringLiteral("ticket")).value_or(QString());
    if (!_tickets.remove(ticket))
        return fail(QStringLiteral("Verification expired"));
    return Reply::redirect(SuccessPath);
}

} // namespace standin
