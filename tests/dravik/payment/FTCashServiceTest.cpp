#include "support/BrowserEngineSanitizerOptions.h"
#include "support/EventLoopWait.h"
#include "support/LogCapture.h"
#include "support/QtPrinters.h"
#include "support/StandinFixture.h"
#include "support/StandinHttp.h"

#include "dravik/model/ConfigModel.h"
#include "dravik/service/FTCashService.h"
#include "dravik/util/GAnalyticsLoggerTarget.h"

#include "platform/animation/Animator.h"
#include "platform/animation/ManualClock.h"
#include "platform/extensions/AnalyticsExtension.h"

#include "platform/logging/Log.h"
#include "platform/mvc/Injector.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/runtime/NativeOverlayLayer.h"
#include "platform/runtime/NativeWebView.h"
#include "platform/runtime/Runtime.h"

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dravik;

namespace {

// The payment service on a phone-sized runtime, paying orders that the stand-in shop issued.
class FTCashServiceTest : public ::testing::Test {
protected:
    // The mappings come before the first getInstance, which needs them to build the objects. The
    // service is asked for by its interface and cast back, because the tests also use members such
    // as webView and isProcessing.
    FTCashServiceTest()
        : runtime(*platform::runtime::DeviceProfile::byName("androidphone"))
    {
        injector.mapSingleton<ConfigModel>();
        injector.mapSingletonOf<IProcessCreditCardService, FTCashService>();
        config = injector.getInstance<ConfigModel>();
        config->setBaseURL(standin.restBaseUrl());
        service = std::dynamic_pointer_cast<FTCashService>(injector.getInstance<IProcessCreditCardService>());
        runtime.show();
    }

    // The card screen's data for a new order of the stand-in, paid with this card.
    CreditCardData cardData(const QString& number, const QString& type, const QString& cvv)
    {
        const QByteArray order
            = R"({"item_id":"A17","user_id":"u1","email":"a+b@example.test","name":"Asha K",)"
              R"("fb_id":"","city":"Pune","address":"1 Road","phone":"98765","pan_id":"411001",)"
              R"("coupon":null,"gift_message":"","ring_size":"7","payment_type":"online"})";
        const QJsonObject reply
            = standinHttp("POST", standin.restBaseUrl() + "item/order", order, "application/json")
                  .json()
                  .object();
        // The stand-in sends some prices as numbers.
        return { { "name", "Asha K" }, { "amount", reply.value("price").toVariant().toString() },
            { "orderid", reply.value("order_id").toString() }, { "email", "a+b@example.test" },
            { "card_number", number }, { "name_on_card", "ASHA K & CO" }, { "card_type", type },
            { "expiry_month", "09" }, { "expiry_year", "2027" }, { "card_cvv", cvv } };
    }

    // A fresh Result has no error, just like a paid one, so calls has to be checked before error
    // means anything.
    struct Result {
        int calls = 0;
        std::optional<QString> error;
    };
    // Starts a payment and follows its callback.
    std::shared_ptr<Result> pay(const CreditCardData& data)
    {
        // The callback holds its own reference to the result, so a late call still has somewhere
        // to write after the test has let go of its pointer.
        auto result = std::make_shared<Result>();
        service->processCreditCard(data, [result](const std::optional<QString>& error) {
            ++result->calls;
            result->error = error;
        });
        return result;
    }
    // The web engine starts its helper processes on the first page, slowly on a loaded machine.
    bool ended(const std::shared_ptr<Result>& result)
    {
        // The minute is only an upper limit; the wait ends as soon as the callback has been
        // called.
        return eventloop::waitUntil([&] { return result->calls > 0; }, 60000);
    }

    // Members are destroyed from the last to the first: the service goes before the injector and
    // the runtime, and the log capture outlives them all.
    LogCapture log;
    StandinFixture standin;
    platform::runtime::Runtime runtime;
    platform::mvc::Injector injector;
    std::shared_ptr<ConfigModel> config;
    std::shared_ptr<FTCashService> service;
};

// Analytics as the app has it while it lives: every log record becomes a line of a file.
class AnalyticsFile {
public:
    AnalyticsFile()
    {
        // The variable is set before the extension is created, and the target is added last, so
        // records reach the target only when the extension exists. The directory behind path() is
        // a member and is ready before this body runs.
        qputenv(platform::extensions::AnalyticsExtension::FILE_VARIABLE, path().toUtf8());
        platform::extensions::AnalyticsExtension::create(ConfigModel::gAnalyticsKey());
        platform::logging::Log::addTarget(_target);
    }
    ~AnalyticsFile()
    {
        // Undone in reverse: the target leaves the log first, so no record is passed to it after
        // the extension is destroyed.
        platform::logging::Log::removeTarget(_target);
        platform::extensions::AnalyticsExtension::destroy();
        qunsetenv(platform::extensions::AnalyticsExtension::FILE_VARIABLE);
    }
    QByteArray lines() const
    {
        QFile file(path());
        // A file that cannot be opened gives an empty result, the same as an empty file. A check
        // that something is absent therefore needs another one that something is present.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QString path() const { return _dir.filePath("analytics.jsonl"); }
    QTemporaryDir _dir;
    std::shared_ptr<platform::logging::ILogTarget> _target = std::make_shared<GAnalyticsLoggerTarget>();
};

// An empty error means that the payment is expected to succeed. The cases differ only in card
// number, type and cvv; the order is otherwise the same.
struct PaymentCase {
    const char* name;
    QString number;
    QString type;
    QString cvv;
    std::optional<QString> error;
};

TEST_F(FTCashServiceTest, EveryEndingReachesTheCallbackOnceAndClosesTheWebView)
{
    const std::vector<PaymentCase> cases {
        { "paid", "4111111111111111", "Debit", "123", std::nullopt },
        { "paid, the success address with its own query", "5555555555554444", "Debit", "123", std::nullopt },
        { "paid after the bank's page", "4222222222222", "Debit", "123", std::nullopt },
        { "paid by amex", "378282246310005", "Credit", "1234", std::nullopt },
        { "declined with a description", "4012888888881881", "Debit", "123", QString("Card declined") },
        { "an error with an empty description", "6011111111111117", "Credit", "123",
            FTCashService::PAYMENT_FAILED },
        { "an error without a description", "6011000990139424", "Credit", "123",
            FTCashService::PAYMENT_FAILED },
        { "a gateway page that does not load", "6500000000000002", "Credit", "123",
            FTCashService::PAYMENT_FAILED },
    };
    // One after the other: each ending lets the next payment start at once.
    for (const PaymentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round gets a new order, so no case depends on the state of an order paid before it.
        const auto result = pay(cardData(c.number, c.type, c.cvv));
        EXPECT_EQ(result->calls, 0); // never before processCreditCard returns
        ASSERT_TRUE(service->isProcessing());
        ASSERT_NE(service->webView(), nullptr);
        // The web view has to cover the whole screen of the phone profile, 1080 by 1920.
        EXPECT_EQ(runtime.nativeOverlay().rectOf(service->webView()->widget()), QRectF(0, 0, 1080, 1920));

        ASSERT_TRUE(ended(result));
        EXPECT_EQ(result->error, c.error);
        EXPECT_FALSE(service->isProcessing());
        EXPECT_EQ(service->webView(), nullptr);
        EXPECT_EQ(runtime.nativeOverlay().count(), 0);
        // The loop runs a little longer after the ending, so that a second callback would have
        // time to arrive and push calls to 2.
        eventloop::pumpFor(30);
        EXPECT_EQ(result->calls, 1);
    }
}

TEST_F(FTCashServiceTest, AFirstPageThatDoesNotLoadEndsThePayment)
{
    config->setBaseURL("http://127.0.0.1:1/api/");
    const auto result = pay(cardData("4111111111111111", "Debit", "123"));
    ASSERT_TRUE(ended(result));
    EXPECT_EQ(result->error, FTCashService::PAYMENT_FAILED);
    EXPECT_EQ(runtime.nativeOverlay().count(), 0);
}

TEST_F(FTCashServiceTest, APageThatNeverEndsFailsFifteenMinutesAfterItLoaded)
{
    auto clock = std::make_shared<platform::animation::ManualClock>();
    // The manual clock is in place before the payment starts, so that the time limit is measured
    // on it and not in real time.
    const auto previous = platform::animation::Animator::setShared(std::make_shared<platform::animation::Animator>(clock));
    const auto result = pay(cardData("4000056655665556", "Debit", "123"));
    // The bank's page is up and waits for the shopper.
    ASSERT_TRUE(eventloop::waitUntil([&] {
        return service->webView() && service->webView()->location().path().endsWith("/transaction");
    }, 20000));
    // The address can match before the page has finished loading. The limit counts from the load,
    // so the loop gets time to finish it before the clock moves.
    eventloop::pumpFor(100);
    // Stops one second short of the limit, then steps two seconds on. With the fifteen minutes of
    // the test's name, that is 899 seconds with the payment still running and 901 with it failed.
    clock->advance((FTCashService::PAGE_TIMEOUT_SECONDS - 1) * 1000);
    EXPECT_EQ(result->calls, 0);
    EXPECT_TRUE(service->isProcessing());
    clock->advance(2000);
    EXPECT_EQ(result->calls, 1);
    EXPECT_EQ(result->error, FTCashService::PAYMENT_FAILED);
    EXPECT_FALSE(service->isProcessing());
    EXPECT_EQ(service->webView(), nullptr);
    // The clock was advanced outside the event loop, so the loop turns before the overlay is
    // counted.
    eventloop::pumpFor(30);
    EXPECT_EQ(runtime.nativeOverlay().count(), 0);
    // The next payment starts afresh.
    const auto next = pay(cardData("4111111111111111", "Debit", "123"));
    ASSERT_TRUE(ended(next));
    EXPECT_EQ(next->error, std::nullopt);
    // The factor 2000 is twice the limit in milliseconds. A timer left over from either payment
    // would fire within that time and raise one of the two counts.
    clock->advance(FTCashService::PAGE_TIMEOUT_SECONDS * 2000);
    EXPECT_EQ(next->calls, 1);
    EXPECT_EQ(result->calls, 1);
    platform::animation::Animator::setShared(previous);
}

TEST_F(FTCashServiceTest, ASecondPaymentWhileOneRunsIsRefused)
{
    const auto first = pay(cardData("4012888888881881", "Debit", "123"));
    // Kept to show that the refused call leaves the running payment's view in place and does not
    // swap it for a new one.
    platform::runtime::NativeWebView* view = service->webView();
    bool refused = false;
    auto second = std::make_shared<Result>();
    // The refusal is thrown from the call itself; it does not come through the callback, which has
    // to stay at 0 calls to the end.
    try {
        service->processCreditCard(cardData("4111111111111111", "Debit", "123"),
            [second](const std::optional<QString>&) { ++second->calls; });
    } catch (const platform::logging::Error& e) {
        refused = QString::fromUtf8(e.what()) == FTCashService::ONE_AT_A_TIME;
    }
    EXPECT_TRUE(refused);
    EXPECT_EQ(service->webView(), view);
    ASSERT_TRUE(ended(first));
    EXPECT_EQ(first->error, QString("Card declined"));
    eventloop::pumpFor(30);
    EXPECT_EQ(second->calls, 0);
}

TEST_F(FTCashServiceTest, TheCardTravelsOnlyInAPostedFormAndIsLoggedNowhere)
{
    // Set up before the marker and the payments, so that whatever they log can reach the file.
    // Finding the marker later proves that the file was written, without which the missing card
    // numbers would prove nothing.
    AnalyticsFile analytics;
    platform::logging::Log::getLogger().info("payment_test_marker");

    const auto result = pay(cardData("378282246310005", "Credit", "9876"));
    ASSERT_TRUE(ended(result));
    EXPECT_EQ(result->error, std::nullopt);
    // A declined payment is included because a failure may log more than a success does.
    const auto declined = pay(cardData("4012888888881881", "Debit", "4321"));
    ASSERT_TRUE(ended(declined));

    const QByteArray written = analytics.lines();
    EXPECT_TRUE(written.contains("payment_test_marker"));
    for (const QByteArray secret : { "378282246310005", "9876", "4012888888881881", "4321" })
        EXPECT_FALSE(written.contains(secret)) << secret.constData();

    const QList<standin::LoggedRequest> requests = standin.requestsTo("/api/transaction");
    ASSERT_GE(requests.size(), 1);
    const standin::LoggedRequest& form = requests.first();
    EXPECT_EQ(form.method, "POST");
    EXPECT_EQ(form.contentType, "application/x-www-form-urlencoded");
    // A space is sent as %20, a plus as %2B and an at sign as %40. A bare plus in a form would be
    // read back as a space and change the email address.
    EXPECT_TRUE(form.body.startsWith("name=Asha%20K&amount="));
    EXPECT_TRUE(
        form.body.contains("&email=a%2Bb%40example.test&card_number=REDACTED&name_on_card=REDACTED"
                           "&card_type=Credit&expiry_month=REDACTED&expiry_year=REDACTED&card_cvv=REDACTED"))
        << form.body.constData();
    for (const standin::LoggedRequest& r : standin.requests()) {
        for (const QByteArray& address : { r.path, r.query }) {
            EXPECT_FALSE(address.contains("378282246310005")) << address.constData();
            EXPECT_FALSE(address.contains("card_")) << address.constData();
            EXPECT_FALSE(address.contains("expiry")) << address.constData();
        }
    }
    for (const LogCapture::Record& record : log.records()) {
        // The parameters are joined to the message because a value may be logged as a parameter
        // and not show in the message text.
        QString text = record.message;
        for (const QVariant& p : record.params)
            text += p.toString();
        EXPECT_FALSE(text.contains("378282246310005")) << text.toStdString();
        EXPECT_FALSE(text.contains("9876")) << text.toStdString();
        EXPECT_FALSE(text.contains("4012888888881881")) << text.toStdString();
    }
}

TEST_F(FTCashServiceTest, WithoutARuntimeThePaymentFailsLater)
{
    platform::runtime::Runtime* none = nullptr;
    {
        // The runtime of the fixture stays; another one made and gone leaves none current.
        platform::runtime::Runtime other(*platform::runtime::DeviceProfile::byName("androidphone"));
    }
    ASSERT_EQ(platform::runtime::Runtime::instance(), none);
    // Even a failure known at the start is reported later from the event loop: the count is still
    // 0 when the call returns. Callers can rely on the callback not running inside
    // processCreditCard.
    const auto result = pay(cardData("4111111111111111", "Debit", "123"));
    EXPECT_EQ(result->calls, 0);
    ASSERT_TRUE(ended(result));
    EXPECT_EQ(result->error, FTCashService::PAYMENT_FAILED);
    EXPECT_FALSE(service->isProcessing());
}

// The two flags are the expected answers for the same location, compared once with the success
// address and once with the error address.
struct AddressCase {
    const char* name;
    QString location;
    bool success;
    bool error;
};

// Scheme, host, port and path must all match, while the query and the fragment do not count. The
// "successful" row rules out a match by prefix, and the gateway row rules out a search for the
// address anywhere in the location.
TEST_F(FTCashServiceTest, OnlyTheConfiguredAddressesEndAPayment)
{
    const QString base = "http://127.0.0.1:8123/api/";
    config->setBaseURL(base);
    const QUrl success(config->creditCardProcessingSuccessURL());
    const QUrl error(config->creditCardProcessingErrorURL());
    const std::vector<AddressCase> cases {
        { "the success address", base + "transaction/success", true, false },
        { "with its own query", base + "transaction/success?ref=abc", true, false },
        { "with a fragment", base + "transaction/success#top", true, false },
        { "another host", "http://localhost:8123/api/transaction/success", false, false },
        { "another port", "http://127.0.0.1:8124/api/transaction/success", false, false },
        { "another scheme", "https://127.0.0.1:8123/api/transaction/success", false, false },
        { "a longer path", base + "transaction/successful", false, false },
        { "a gateway page naming the return address",
            "http://gw.test/pay?return=" + base + "transaction/success", false, false },
        { "the error address", base + "transaction/error?responseDescription=x", false, true },
        { "the error address alone", base + "transaction/error", false, true },
        { "the payment page", base + "transaction?", false, false },
    };
    for (const AddressCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FTCashService::isAddress(QUrl(c.location), success), c.success);
        EXPECT_EQ(FTCashService::isAddress(QUrl(c.location), error), c.error);
    }
    // An explicit default port equals a missing one: https without a port means 443.
    EXPECT_TRUE(
        FTCashService::isAddress(QUrl("https://shop.test/api/x"), QUrl("https://shop.test:443/api/x")));
}

struct DescriptionCase {
    const char* name;
    QString query;
    std::optional<QString> description;
};

// The query has to be split into pairs before it is decoded. No%26way then gives "No&way", whereas
// decoding first would cut it at the ampersand and leave "No". An empty value counts as no
// description.
TEST_F(FTCashServiceTest, TheErrorDescriptionIsDecoded)
{
    const std::vector<DescriptionCase> cases {
        { "percent-encoded", "responseDescription=Card%20declined", QString("Card declined") },
        { "form-encoded", "responseDescription=Card+declined%21", QString("Card declined!") },
        { "among other pairs", "a=1&responseDescription=No%26way&b=2", QString("No&way") },
        { "empty", "responseDescription=", std::nullopt },
        { "without a value", "responseDescription", std::nullopt },
        { "missing", "other=1", std::nullopt },
        { "no query", "", std::nullopt },
    };
    for (const DescriptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        QUrl url("http://127.0.0.1:8123/api/transaction/error");
        // Setting an empty query would still leave a bare question mark on the address, so the "no
        // query" case leaves it unset.
        if (!c.query.isEmpty())
            url.setQuery(c.query, QUrl::StrictMode);
        EXPECT_EQ(FTCashService::errorDescription(url), c.description);
    }
}

} // namespace
