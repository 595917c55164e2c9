#include "support/StandinFixture.h"
#include "support/StandinHttp.h"

#include "standin/PaymentPages.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// Holds a server and one issued order for each test. The form helper reads the order's id and
// price, so it works only after SetUp has run.
class PaymentPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QByteArray order = R"({"item_id":"A17","user_id":"u1","email":"","name":"Asha","fb_id":"","city":"Pune",)"
                                 R"("address":"1 Road","phone":"98765","pan_id":"411001","coupon":null,"gift_message":"",)"
                                 R"("ring_size":"7","payment_type":"online"})";
        // The server sets both the id and the price, and the form has to repeat them exactly. If
        // no order comes back, the assertion fails and GoogleTest skips the test body.
        const QJsonObject reply
            = standinHttp("POST", standin.restBaseUrl() + "item/order", order, "application/json").json().object();
        orderId = reply.value("order_id").toString();
        amount = reply.value("price").toString();
        ASSERT_FALSE(orderId.isEmpty());
    }

    // The card form as the app posts it: the ten fields, in their order, form-encoded.
    QByteArray form(const QString& card, const QString& type, const QString& cvv, QList<QPair<QString, QString>> changes = {})
    {
        QList<QPair<QString, QString>> fields{
            {"name", "Asha K"}, {"amount", amount}, {"orderid", orderId}, {"email", "a+b@example.test"},
            {"card_number", card}, {"name_on_card", "ASHA K & CO"}, {"card_type", type}, {"expiry_month", "09"},
            {"expiry_year", "2027"}, {"card_cvv", cvv}};
        // A change replaces the value of a field that is already there. It cannot add, remove or
        // move one, so tests of those cases edit the encoded bytes instead.
        for (const auto& [name, value] : changes) {
            for (auto& field : fields) {
                if (field.first == name)
                    field.second = value;
            }
        }
        QStringList encoded;
        for (const auto& [name, value] : fields)
            encoded.append(name + "=" + QString::fromLatin1(QUrl::toPercentEncoding(value)));
        return encoded.join('&').toLatin1();
    }
    // Returns the server's direct answer, so a redirect shows up as status 302 with its Location.
    StandinHttpReply post(const QByteArray& body)
    {
        return standinHttp("POST", standin.paymentUrl(), body, "application/x-www-form-urlencoded");
    }

    StandinFixture standin;
    QString orderId;
    QString amount;
};

// One card and where paying with it should lead.
struct CardCase {
    const char* name;
    QString number;
    QString type;
    QString cvv;
    QByteArray location; // of the redirect; empty for a page
};

TEST_F(PaymentPagesTest, TheCardNumberDecidesWhereThePaymentEnds)
{
    // The card type and CVV must fit the number. The first card succeeds as Debit but gives a type
    // mismatch as Credit, and the amex card needs four digits, so 1234 passes and 123 does not. An
    // empty description and an absent one are separate cases, as their addresses differ.
    const std::vector<CardCase> cases{
        {"success", "4111111111111111", "Debit", "123", "/api/transaction/success"},
        {"success with its own query", "5555555555554444", "Debit", "123", "/api/transaction/success?ref=abc"},
        {"amex success", "378282246310005", "Credit", "1234", "/api/transaction/success"},
        {"declined", "4012888888881881", "Debit", "123", "/api/transaction/error?responseDescription=Card%20declined"},
        {"error with an empty description", "6011111111111117", "Credit", "123", "/api/transaction/error?responseDescription="},
        {"error without a description", "6011000990139424", "Credit", "123", "/api/transaction/error"},
        {"a gateway that cannot be reached", "6500000000000002", "Credit", "123", "http://127.0.0.1:1/gateway"},
        {"an unknown card", "4000000000000002", "Debit", "123", "/api/transaction/error?responseDescription=Card%20not%20accepted"},
        {"a card type that does not fit", "4111111111111111", "Credit", "123",
         "/api/transaction/error?responseDescription=Card%20type%20mismatch"},
        {"an amex CVV of 3 digits", "378282246310005", "Credit", "123",
         "/api/transaction/error?responseDescription=Invalid%20card%20details"},
    };
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.name);
        const StandinHttpReply reply = post(form(c.number, c.type, c.cvv));
        EXPECT_EQ(reply.status, 302);
        // Compares the raw header, so spaces in a description must appear as %20.
        EXPECT_EQ(reply.header("Location"), c.location);
    }
    const QList<QJsonObject> payments = standin.server().payments().payments();
    // Ten forms were posted but only eight payments are listed, so not every refused form leaves a
    // payment. The first entry belongs to the first row.
    ASSERT_EQ(payments.size(), 8);
    EXPECT_EQ(payments.at(0).value("last4").toString(), "1111");
    EXPECT_EQ(payments.at(0).value("orderid").toString(), orderId);
    // Of the card number only the last four digits are kept.
    EXPECT_FALSE(payments.at(0).contains("card_number"));
}

TEST_F(PaymentPagesTest, TheVerifyPageSendsItselfOnOnce)
{
    // This number leads to a page with status 200 instead of a redirect.
    const StandinHttpReply page = post(form("4222222222222", "Debit", "123"));
    ASSERT_EQ(page.status, 200);
    // The page must not name either result address, because the outcome is settled only when its
    // ticket is posted.
    EXPECT_FALSE(page.body.contains("transaction/success"));
    EXPECT_FALSE(page.body.contains("transaction/error"));
    // Without a match the captured text is empty, which the next assertion catches.
    const QString ticket = QRegularExpression("name=\"ticket\" value=\"([0-9a-f]+)\"").match(page.body).captured(1);
    ASSERT_FALSE(ticket.isEmpty());
    const QString verify = standin.restBaseUrl() + "transaction/verify";
    const QByteArray body = "ticket=" + ticket.toLatin1();
    EXPECT_EQ(standinHttp("POST", verify, body, "application/x-www-form-urlencoded").header("Location"),
              "/api/transaction/success");
    // The very same body is sent twice. The first use spends the ticket, so the second ends on the
    // error address.
    EXPECT_EQ(standinHttp("POST", verify, body, "application/x-www-form-urlencoded").header("Location"),
              "/api/transaction/error?responseDescription=Verification%20expired");
}

// It never moves on by itself (no script, no refresh, no form); the shopper's one way on is its
// Cancel, which ends on the error address.
TEST_F(PaymentPagesTest, TheWaitingBankPageOnlyMovesOnByItsCancel)
{
    const StandinHttpReply page = post(form("4000056655665556", "Debit", "123"));
    ASSERT_EQ(page.status, 200);
    // Script, refresh and form are the ways in which the page could leave without the link, so
    // each is ruled out.
    EXPECT_FALSE(page.body.contains("<script"));
    EXPECT_FALSE(page.body.contains("http-equiv"));
    EXPECT_FALSE(page.body.contains("<form"));
    // The custom delimiter is needed because the pattern itself contains a closing bracket
    // followed by a quote, which would end a plain raw string.
    const QRegularExpression link(R"re(<a [^>]*href="([^"]*)"[^>]*>Cancel</a>)re");
    const auto match = link.match(QString::fromUtf8(page.body));
    ASSERT_TRUE(match.hasMatch()) << page.body.toStdString();
    // Resolves the link against the page's own address as a browser does, so a relative link works
    // too.
    const QUrl cancel = QUrl(standin.paymentUrl()).resolved(QUrl(match.captured(1)));
    EXPECT_EQ(cancel.path(), "/api/transaction/error");
    // The encoded form keeps the escapes in the query intact on their way to the server.
    const StandinHttpReply cancelled = standinHttp("GET", QString::fromLatin1(cancel.toEncoded()));
    EXPECT_EQ(cancelled.status, 200) << cancel.toString().toStdString();
    EXPECT_TRUE(cancelled.body.contains("Payment cancelled"));
}

// Every payment page is laid out for a phone: a viewport of the device's width and no text
// under 16 CSS px.
TEST_F(PaymentPagesTest, EveryPageIsLegibleOnAPhone)
{
    const std::vector<std::pair<const char*, StandinHttpReply>> pages {
        { "card form", standinHttp("GET", standin.paymentUrl()) },
        { "waiting bank", post(form("4000056655665556", "Debit", "123")) },
        { "success", standinHttp("GET", standin.origin() + "/api/transaction/success") },
        { "error", standinHttp("GET", standin.origin() + "/api/transaction/error?responseDescription=No") },
    };
    // Takes whole and decimal sizes given in px. Sizes in other units are not matched.
    const QRegularExpression size(R"(font-size:\s*([0-9.]+)px)");
    for (const auto& [name, page] : pages) {
        SCOPED_TRACE(name);
        const QString html = QString::fromUtf8(page.body);
        EXPECT_TRUE(html.contains(R"(<meta name="viewport" content="width=device-width, initial-scale=1">)"));
        // Counts the sizes found, because a page without any would pass the loop with nothing
        // checked.
        int sizes = 0;
        for (auto it = size.globalMatch(html); it.hasNext(); ++sizes)
            EXPECT_GE(it.next().captured(1).toDouble(), 16);
        EXPECT_GT(sizes, 0) << "the text keeps the browser's small default";
    }
}

// One form that is refused, with the description it is refused with.
struct RequestCase {
    const char* name;
    QByteArray body;
    QByteArray description; // of the error address
};

TEST_F(PaymentPagesTest, ThePaymentMustFitAnIssuedOrder)
{
    QByteArray reordered = form("4111111111111111", "Debit", "123");
    // Moves the first field to the end: the part from "amount=" onwards comes first, then "&" and
    // the name. All ten fields are still there, so only their order can be the reason for the
    // refusal.
    reordered = reordered.mid(reordered.indexOf("amount=")) + "&" + reordered.left(reordered.indexOf("&amount="));
    // A wrong amount and an unknown order give the same description, so the answer does not tell
    // which of the two was wrong.
    const std::vector<RequestCase> cases{
        {"another amount", form("4111111111111111", "Debit", "123", {{"amount", "1"}}), "Order%20mismatch"},
        {"an unknown order", form("4111111111111111", "Debit", "123", {{"orderid", "ORD-999999"}}), "Order%20mismatch"},
        {"the fields in another order", reordered, "Invalid%20payment%20request"},
        {"a missing field", form("4111111111111111", "Debit", "123").replace("&card_cvv=123", ""), "Invalid%20payment%20request"},
        {"a year of two digits", form("4111111111111111", "Debit", "123", {{"expiry_year", "27"}}), "Invalid%20card%20details"},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(post(c.body).header("Location"), "/api/transaction/error?responseDescription=" + c.description);
    }
    // A body of another content type is turned down with 415 before any redirect.
    EXPECT_EQ(standinHttp("POST", standin.paymentUrl(), "{}", "application/json").status, 415);
    // None of the refused requests may be listed as a payment.
    EXPECT_TRUE(standin.server().payments().payments().isEmpty());
}

TEST_F(PaymentPagesTest, CardDataNeverReachesAnAddressOrTheLog)
{
    // The CVV is one that can be searched for. The order's phone number also contains 987, but
    // that request went to another path and is not among the entries read below.
    const QByteArray body = form("4111111111111111", "Debit", "987");
    post(body);
    // Card details in the address are refused, and the log does not keep them either.
    const StandinHttpReply inAddress = standinHttp("GET", standin.paymentUrl() + body);
    EXPECT_EQ(inAddress.status, 400);
    EXPECT_EQ(standinHttp("GET", standin.paymentUrl() + "name=Asha&amount=" + amount).status, 200); // the card form

    const QList<standin::LoggedRequest> log = standin.requestsTo("/api/transaction");
    // The posted form, the refused address and the card form. Redirects are not followed, so they
    // add no entry.
    ASSERT_EQ(log.size(), 3);
    for (const standin::LoggedRequest& entry : log) {
        for (const QByteArray& text : {entry.body, entry.query, entry.path}) {
            EXPECT_FALSE(text.contains("4111111111111111")) << text.constData();
            EXPECT_FALSE(text.contains("987")) << text.constData();
        }
    }
    // The card type stays readable while the fields around it are replaced, and the field order is
    // kept.
    EXPECT_TRUE(log.at(0).body.contains("card_number=REDACTED&name_on_card=REDACTED&card_type=Debit"
                                        "&expiry_month=REDACTED&expiry_year=REDACTED"));
    EXPECT_TRUE(log.at(0).body.endsWith("card_cvv=REDACTED"));
    EXPECT_TRUE(log.at(0).body.contains("email=a%2Bb%40example.test"));
    // The second entry is the refused GET, whose query is redacted in the same way as a body.
    EXPECT_EQ(log.at(1).param("card_number"), QString("REDACTED"));
    EXPECT_TRUE(log.at(1).query.contains("card_cvv=REDACTED"));
}

TEST_F(PaymentPagesTest, ResultPagesAnswerAndEscapeTheirText)
{
    EXPECT_EQ(standinHttp("GET", standin.paymentSuccessUrl() + "?ref=abc").status, 200);
    // The error address already ends in the parameter's name, so only "=" and the value are added.
    // The value decodes to the word No inside a bold tag.
    const StandinHttpReply error = standinHttp("GET", standin.paymentErrorUrl() + "=%3Cb%3ENo%3C%2Fb%3E");
    EXPECT_EQ(error.status, 200);
    // The tag must appear as text, otherwise the address could put its own elements into the page.
    EXPECT_TRUE(error.body.contains("&lt;b&gt;No&lt;/b&gt;"));
    EXPECT_EQ(standinHttp("GET", standin.restBaseUrl() + "transaction/other").status, 404);
}

} // namespace
