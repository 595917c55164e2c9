/*
 * Runs one card payment at a time in a web view sized to the screen. processCreditCard loads the
 * card form, and onLocationChange then watches the addresses the view reports: the configured
 * success address ends the payment without an error, the configured error address ends it with a
 * description, and other pages renew the deadline. Success, failure and timeout meet in end(),
 * which releases the view, resets the state and hands over the result.
 */
#include "dravik/service/FTCashService.h"

#include "dravik/model/ConfigModel.h"

#include "platform/animation/Animator.h"
#include "platform/logging/Log.h"
#include "platform/net/UrlEncoding.h"
#include "platform/runtime/NativeWebView.h"
#include "platform/runtime/Runtime.h"

#include <QStringList>

namespace dravik {

namespace {

// The card form's fields in the order the payment page reads them.
const QStringList& formFields()
{
    static const QStringList fields { QStringLiteral("name"), QStringLiteral("amount"),
        QStringLiteral("orderid"), QStringLiteral("email"), QStringLiteral("card_number"),
        QStringLiteral("name_on_card"), QStringLiteral("card_type"), QStringLiteral("expiry_month"),
        QStringLiteral("expiry_year"), QStringLiteral("card_cvv") };
    return fields;
}

// The port a scheme implies, so that isAddress treats an https address with port 443 written out
// and one without it as equal. Other schemes give -1.
int defaultPort(const QString& scheme)
{
    if (scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
        return 443;
    if (scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0)
        return 80;
    return -1;
}

// A form-encoded text: "+" is a blank, the rest percent-decoded.
QString formDecode(QString text)
{
    // Plus signs are replaced before decoding, so "a%2Bb" keeps its real plus and becomes "a+b",
    // not "a b".
    text.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(text.toUtf8());
}

} // namespace

FTCashService::FTCashService(platform::mvc::Injector& injector)
    : _configModel(injector.getInstance<ConfigModel>())
{
}

FTCashService::~FTCashService()
{
    // Closes the view only; the callback of a payment still running is not called here.
    if (_webView)
        _webView->dispose();
}

void FTCashService::processCreditCard(const CreditCardData& ccData, CreditCardCallback callback)
{
    if (_isProcessing)
        throw platform::logging::Error(ONE_AT_A_TIME);
    // end() ignores reports while this is false, so it is set before anything that can fail.
    _isProcessing = true;
    _callback = std::move(callback);

    platform::runtime::Runtime* runtime = platform::runtime::Runtime::instance();
    if (!runtime) {
        // No screen to show the pages on: the payment cannot be made, and says so later.
        platform::animation::Animator::shared().delayedCall(_lifetime, 0, [this] { end(PAYMENT_FAILED); });
        return;
    }

    _webView = std::make_unique<platform::runtime::NativeWebView>(runtime->nativeOverlay());
    // The view is both sender and context, so these connections go away with it.
    QObject::connect(_webView.get(), &platform::runtime::NativeWebView::locationChanged, _webView.get(),
        [this](const QUrl& location) { onLocationChange(location); });
    QObject::connect(_webView.get(), &platform::runtime::NativeWebView::loadFailed, _webView.get(),
        [this](const QUrl&, const QString&) { end(PAYMENT_FAILED); });
    const platform::runtime::DeviceProfile& device = runtime->profile();
    _webView->setViewPort(QRectF(0, 0, device.screenWidth, device.screenHeight));

    // Only the names in formFields() are sent; other entries of ccData stay behind.
    QList<std::pair<QString, QString>> fields;
    for (const QString& name : formFields())
        fields.append({ name, ccData.value(name) });
    _webView->loadForm(
        QUrl(_configModel->creditCardProcessingServiceURL()), platform::net::formEncode(fields));
    restartDeadline();
}

void FTCashService::restartDeadline()
{
    // The limit counts anew from each reported page that is not a result address, so it does not
    // bound the payment as a whole.
    _deadline.stop();
    _deadline = platform::animation::Animator::shared().delayedCall(
        _lifetime, PAGE_TIMEOUT_SECONDS, [this] { end(PAYMENT_FAILED); });
}

bool FTCashService::isAddress(const QUrl& location, const QUrl& configured)
{
    // An empty setting makes an invalid QUrl, which must match no location.
    if (!location.isValid() || !configured.isValid())
        return false;
    // Query and fragment are left out, because errorDescription reads its text from the query of
    // the address matched here. Paths compare exactly, so letter case and a trailing slash count.
    return location.scheme().compare(configured.scheme(), Qt::CaseInsensitive) == 0
        && location.host().compare(configured.host(), Qt::CaseInsensitive) == 0
        && location.port(defaultPort(location.scheme())) == configured.port(defaultPort(configured.scheme()))
        && location.path(QUrl::FullyDecoded) == configured.path(QUrl::FullyDecoded);
}

std::optional<QString> FTCashService::errorDescription(const QUrl& location)
{
    static const QString name = QStringLiteral("responseDescription");
    // Split while still encoded: in "responseDescription=Declined%26blocked" the %26 belongs to
    // the value and must not cut it.
    const QStringList pairs = location.query(QUrl::FullyEncoded).split(QLatin1Char('&'));
    for (const QString& pair : pairs) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        if (equals < 0 || formDecode(pair.left(equals)) != name)
            continue;
        const QString description = formDecode(pair.mid(equals + 1));
        // An empty value does not end the search; a later pair of the same name can still give the
        // text.
        if (!description.isEmpty())
            return description;
    }
    return std::nullopt;
}

void FTCashService::onLocationChange(const QUrl& location)
{
    if (isAddress(location, QUrl(_configModel->creditCardProcessingSuccessURL()))) {
        end(std::nullopt);
        return;
    }
    if (isAddress(location, QUrl(_configModel->creditCardProcessingErrorURL()))) {
        // An error without a description is still a failure, never a payment.
        end(errorDescription(location).value_or(PAYMENT_FAILED));
        return;
    }
    // Still on the payment pages, the gateway's own included.
    restartDeadline();
}

void FTCashService::end(const std::optional<QString>& error)
{
    // A report that arrives after the payment has ended stops here, so the callback is not run
    // twice.
    if (!_isProcessing)
        return;
    if (_webView) {
        // This runs inside one of the view's reports, so it goes on the way back to the event loop.
        platform::runtime::NativeWebView* view = _webView.release();
        view->dispose();
        view->deleteLater();
    }
    _isProcessing = false;
    _deadline.stop();
    // The flag is cleared and the callback moved out before it is called, so it can itself start
    // the next payment without having its own callback overwritten or cleared.
    CreditCardCallback callback = std::move(_callback);
    _callback = nullptr;
    if (callback)
        platform::logging::guard("card payment result", [&] { callback(error); });
}

} // namespace dravik
