#pragma once

#include "dravik/service/api/IProcessCreditCardService.h"

#include "platform/animation/Animatable.h"
#include "platform/mvc/Injector.h"

#include <QUrl>

#include <memory>
#include <optional>

namespace platform::runtime {
class NativeWebView;
}

namespace dravik {

class ConfigModel;

// Card payments on the shop's own payment pages, in a web view over the whole screen. The card
// form is posted as a form body to the payment page, so the card never stands in an address.
// The payment ends when the web view arrives at the success address or at the error address
// (the same scheme, host, port and path; any query), or when a page does not load. Nothing of
// the card is logged or kept once the payment has ended.
class FTCashService : public IProcessCreditCardService {
public:
    static inline const QString PAYMENT_FAILED = QStringLiteral("Couldn't process payment");
    static inline const QString ONE_AT_A_TIME = QStringLiteral("Process one payment at a time please.");
    // A payment whose pages reach neither end this long after the last page came fails, so the
    // shopper is never held behind the payment for good.
    static constexpr double PAGE_TIMEOUT_SECONDS = 15 * 60;

    explicit FTCashService(platform::mvc::Injector& injector);
    ~FTCashService() override;

    void processCreditCard(const CreditCardData& ccData, CreditCardCallback callback) override;

    bool isProcessing() const { return _isProcessing; }
    // The web view of the payment in progress, or null.
    platform::runtime::NativeWebView* webView() const { return _webView.get(); }

    // Whether an address is the configured one: scheme, host, port and path alike.
    static bool isAddress(const QUrl& location, const QUrl& configured);
    // The error description an error address carries; none when it is missing or empty.
    static std::optional<QString> errorDescription(const QUrl& location);

private:
    void onLocationChange(const QUrl& location);
    void end(const std::optional<QString>& error);
    void restartDeadline();

    std::shared_ptr<ConfigModel> _configModel;
    bool _isProcessing = false;
    std::unique_ptr<platform::runtime::NativeWebView> _webView;
    CreditCardCallback _callback;
    platform::animation::AnimationHandle _deadline;
    // Lets a delayed ending see that the service has gone.
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
};

} // namespace dravik
