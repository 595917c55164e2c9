#include "support/BrowserEngineSanitizerOptions.h"
#include "support/EventLoopWait.h"
#include "support/StandinFixture.h"
#include "support/StandinHttp.h"

#include "platform/net/UrlEncoding.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/runtime/NativeOverlayLayer.h"
#include "platform/runtime/NativeWebView.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/StageHost.h"

#include <QJsonObject>
#include <QPointer>
#include <QWebEngineHistory>

#include <gtest/gtest.h>

using platform::runtime::NativeWebView;

namespace {

// A web view on the native layer of a phone-sized runtime, browsing the stand-in's payment pages.
class NativeWebViewTest : public ::testing::Test {
protected:
    // The profile is dereferenced without a check, so the name must be one that byName knows.
    NativeWebViewTest()
        : runtime(*platform::runtime::DeviceProfile::byName("androidphone"))
    {
        runtime.show();
    }

    // Opens an order at the stand-in and gives the card form that pays it with the card.
    QByteArray cardForm(const QString& card, const QString& type, const QString& cvv)
    {
        const QByteArray order
            = R"({"item_id":"A17","user_id":"u1","email":"","name":"Asha","fb_id":"",)"
              R"("city":"Pune","address":"1 Road","phone":"98765","pan_id":"411001","coupon":null,)"
              R"("gift_message":"","ring_size":"7","payment_type":"online"})";
        // The form takes the price and the order id from this reply, so it pays the order just
        // opened. Both must be JSON strings: toString() gives empty text for a number.
        const QJsonObject reply
            = standinHttp("POST", standin.restBaseUrl() + "item/order", order, "application/json")
                  .json()
                  .object();
        return platform::net::formEncode({ { "name", "Asha" }, { "amount", reply.value("price").toString() },
            { "orderid", reply.value("order_id").toString() }, { "email", "" }, { "card_number", card },
            { "name_on_card", "ASHA K" }, { "card_type", type }, { "expiry_month", "09" },
            { "expiry_year", "2027" }, { "card_cvv", cvv } });
    }

    // Follows the view's reports.
    void watch(NativeWebView& view)
    {
        // The lambdas write to the fixture's lists and stay connected as long as the view lives.
        // The view must therefore go before the fixture, as a local of the test body does.
        QObject::connect(
            &view, &NativeWebView::locationChanged, [this](const QUrl& url) { locations << url.toString(); });
        QObject::connect(&view, &NativeWebView::loadFailed,
            [this](const QUrl& url, const QString&) { failures << url.toString(); });
    }
    // Each check goes through the whole list again, so an address reported before the call counts
    // too. Only the path is compared: a location ending in /api/transaction/success?ref=abc
    // matches /api/transaction/success.
    bool reached(const QString& path, int timeoutMs = 20000)
    {
        return eventloop::waitUntil(
            [&] {
                for (const QString& l : locations)
                    if (QUrl(l).path() == path)
                        return true;
                return false;
            },
            timeoutMs);
    }

    // Members are destroyed in reverse order, so the runtime is taken down while the server it
    // browses is still there.
    StandinFixture standin;
    platform::runtime::Runtime runtime;
    QStringList locations;
    QStringList failures;
};

TEST_F(NativeWebViewTest, CoversTheStageAboveTheDisplayList)
{
    NativeWebView view(runtime.nativeOverlay());
    view.setViewPort(QRectF(0, 0, 1080, 1920));
    ASSERT_NE(view.widget(), nullptr);
    EXPECT_TRUE(runtime.nativeOverlay().contains(view.widget()));
    // The layer keeps the rectangle in the units it was given, 1080 by 1920, while the widget's
    // own geometry below follows the size of the host.
    EXPECT_EQ(runtime.nativeOverlay().rectOf(view.widget()), QRectF(0, 0, 1080, 1920));
    EXPECT_EQ(view.widget()->parentWidget(), static_cast<QWidget*>(&runtime.host()));
    EXPECT_EQ(view.widget()->geometry().size(), runtime.host().size());
}

// The page reads as on the device (its pixel ratio) and shrinks with the stage: placed and zoomed
// from the host's one scale, and again when the window is resized.
TEST_F(NativeWebViewTest, StandsOnTheStageScaleAndZoomsWithIt)
{
    const double ratio = runtime.profile().pixelRatio();
    NativeWebView view(runtime.nativeOverlay());
    // The scale is set before the view port, so the very first placement already has to use it.
    runtime.host().setScale(0.5);
    view.setViewPort(QRectF(0, 0, runtime.profile().screenWidth, runtime.profile().screenHeight));
    ASSERT_NE(view.widget(), nullptr);
    EXPECT_EQ(view.widget()->geometry(), QRect(QPoint(0, 0), runtime.host().size()));
    // Zoom is the device's pixel ratio times the stage scale: a ratio of 3 at scale 0.5 would give
    // 1.5.
    EXPECT_DOUBLE_EQ(view.zoom(), ratio * 0.5);
    EXPECT_DOUBLE_EQ(view.widget()->zoomFactor(), ratio * 0.5);

    // Qt holds back resize events for a hidden widget, so the host has to be shown for the resize
    // below to take effect.
    runtime.host().show();
    runtime.host().resize(runtime.host().width(), runtime.host().height() / 2);
    QCoreApplication::processEvents();
    // Half the window height should halve the scale from 0.5 to about 0.25. The zoom is then
    // compared with the scale really reached, as whole pixels may shift it a little.
    EXPECT_LT(runtime.host().scale(), 0.3);
    EXPECT_LE(std::abs(view.widget()->height() - runtime.host().height()), 1) << "the stage fits the window's height";
    EXPECT_DOUBLE_EQ(view.zoom(), ratio * runtime.host().scale());
    EXPECT_DOUBLE_EQ(view.widget()->zoomFactor(), view.zoom());
    runtime.host().hide();
}

TEST_F(NativeWebViewTest, ReportsTheRedirectOfAPostedForm)
{
    NativeWebView view(runtime.nativeOverlay());
    watch(view);
    view.setViewPort(QRectF(0, 0, 1080, 1920));
    // With this card the payment page redirects straight to the success page; the card in the next
    // test goes through the verify page first.
    view.loadForm(QUrl(standin.paymentUrl()), cardForm("5555555555554444", "Debit", "123"));
    ASSERT_TRUE(reached("/api/transaction/success"));
    // The posted address itself must be reported, and first, before the redirect's target.
    EXPECT_EQ(locations.first(), standin.paymentUrl());
    EXPECT_TRUE(locations.contains(standin.paymentSuccessUrl() + "?ref=abc"))
        << locations.join(" ").toStdString();
    EXPECT_TRUE(failures.isEmpty());

    // The server's side of the same load: the fields came in the body of a POST and none in the
    // query, and the logged entry holds the card number already masked.
    const QList<standin::LoggedRequest> posts = standin.requestsTo("/api/transaction");
    // first() must not be called on an empty list, so the test stops here if nothing arrived.
    ASSERT_FALSE(posts.isEmpty());
    EXPECT_EQ(posts.first().method, "POST");
    EXPECT_EQ(posts.first().contentType, "application/x-www-form-urlencoded");
    EXPECT_TRUE(posts.first().body.contains("card_number=REDACTED"));
    EXPECT_TRUE(posts.first().query.isEmpty());
}

TEST_F(NativeWebViewTest, ReportsTheAddressesOfAPageInBetween)
{
    NativeWebView view(runtime.nativeOverlay());
    watch(view);
    view.setViewPort(QRectF(0, 0, 1080, 1920));
    // The bank's page sends itself on once it has loaded.
    view.loadForm(QUrl(standin.paymentUrl()), cardForm("4222222222222", "Debit", "123"));
    ASSERT_TRUE(reached("/api/transaction/success"));
    // Arriving at the success page does not show that the page on the way was reported, so it is
    // looked for separately.
    EXPECT_TRUE(locations.contains(standin.restBaseUrl() + "transaction/verify"))
        << locations.join(" ").toStdString();
}

TEST_F(NativeWebViewTest, ReportsAPageThatDoesNotLoad)
{
    NativeWebView view(runtime.nativeOverlay());
    watch(view);
    view.setViewPort(QRectF(0, 0, 1080, 1920));
    // Nothing normally listens on port 1 of the loopback address, so the connection is refused
    // without any outside network.
    view.loadURL(QUrl("http://127.0.0.1:1/gateway"));
    ASSERT_TRUE(eventloop::waitUntil([&] { return !failures.isEmpty(); }, 20000));
    // The report must carry the address that was asked for.
    EXPECT_EQ(failures.first(), "http://127.0.0.1:1/gateway");
}

TEST_F(NativeWebViewTest, DisposingRemovesAndReleasesTheViewAndReportsNoMore)
{
    // Held by pointer so that the destructor can run inside the test, after dispose().
    auto view = std::make_unique<NativeWebView>(runtime.nativeOverlay());
    watch(*view);
    view->setViewPort(QRectF(0, 0, 1080, 1920));
    view->loadURL(QUrl(standin.paymentSuccessUrl()));
    ASSERT_TRUE(reached("/api/transaction/success"));
    // The address can be reported before the page has finished, so the load is left to end before
    // the view is disposed.
    ASSERT_TRUE(eventloop::waitUntil([&] { return !view->widget()->page()->isLoading(); }, 20000));
    // A QPointer turns null when its object is deleted, which shows below whether the widget is
    // really gone.
    const QPointer<QWidget> widget = view->widget();
    EXPECT_GE(view->widget()->page()->history()->count(), 1);

    // The view lets go of its widget at once, but the widget is deleted by a deferred event. That
    // event is delivered by hand below, as no event loop is returned to here.
    view->dispose();
    EXPECT_TRUE(view->isDisposed());
    EXPECT_EQ(view->widget(), nullptr);
    EXPECT_EQ(runtime.nativeOverlay().count(), 0);
    // Released on the way back to the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(widget.isNull());

    const int reports = int(locations.size());
    view->loadURL(QUrl(standin.paymentUrl())); // does nothing any more
    // Gives a report that should not come the time to arrive; without it the comparison would pass
    // before any event was handled.
    eventloop::pumpFor(50);
    EXPECT_EQ(locations.size(), reports);
    view.reset(); // disposing twice is harmless
}

} // namespace
