#pragma once

#include "dravik/model/api/IConfigModel.h"
#include "dravik/model/vo/PriceRangeVO.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace dravik {

// The built-in settings, server addresses and user texts. Seven of them have setters, through
// which the remote configuration replaces them; nothing is announced on a change.
class ConfigModel : public IConfigModel {
public:
    static inline const QString VERSION = QStringLiteral("0.3.2");
    // Overrides the built-in REST base URL, e.g. to point the app at the local stand-in shop.
    static inline const char* const BASE_URL_VARIABLE = "PARVEL_BASE_URL";
    // Overrides the built-in address of the hosted player backend, e.g. with the local stand-in.
    static inline const char* const BACKEND_URL_VARIABLE = "PARVEL_BACKEND_URL";

    // The analytics tracking id; read before the context and its models exist.
    static QString gAnalyticsKey();

    ConfigModel();

    // Identifiers and client keys of the outside services.
    QString floxAppID() const;
    QString floxAppKey() const;
    // The hosted player backend's base address, ending in a slash.
    QString floxBaseURL() const { return _floxBaseURL; }
    void setFloxBaseURL(const QString& url) { _floxBaseURL = url; }
    QString gameThriveAppID() const;
    QString gameThriveClientKey() const;
    QString facebookAppID() const;
    bool isShowPushNotificationAlertSystem() const { return false; }

    // Server addresses, each joined to the current base URL when read.
    QString baseURL() const override { return _baseURL; }
    void setBaseURL(const QString& url) override { _baseURL = url; }
    QString categoriesURL() const override;
    QString brandsURL() const;
    QString itemsURL() const override;
    QString itemCallURL() const;
    QString itemOrderURL() const;
    QString validateCouponURL() const;
    QString getUserUrl(const QString& userId) const override;
    QString creditCardProcessingServiceURL() const;
    QString creditCardProcessingSuccessURL() const;
    QString creditCardProcessingErrorURL() const;

    // Update settings.
    QString minVersion() const { return _minVersion; }
    void setMinVersion(const QString& version) { _minVersion = version; }
    QString minVersionForceUpdate() const { return _minVersionForceUpdate; }
    void setMinVersionForceUpdate(const QString& version) { _minVersionForceUpdate = version; }
    QString percentageToShow() const { return _percentageToShow; }
    void setPercentageToShow(const QString& percentage) { _percentageToShow = percentage; }
    QString updateAppURL() const;

    // Catalogue settings.
    double inventoryPageItemsLimit() const { return 10; }
    QStringList activeFilters() const;
    // The one shared range; readers that edit it take a clone.
    const PriceRangeVOPtr& priceFilters() const { return _priceFilters; }
    QString callNumber() const { return _callNumber; }
    // The outside page that helps a buyer find a ring size.
    QString ringSizeGuideURL() const { return _ringSizeGuideURL; }
    void setRingSizeGuideURL(const QString& url) { _ringSizeGuideURL = url; }
    void setCallNumber(const QString& number) { _callNumber = number; }

    // Social settings.
    QString fbPermissions() const;
    QString fbPostURL() const;

    // User texts.
    QString verifyEmailMessage() const;
    QString confirmationSentMessage() const;
    QString offlineMessage() const;
    QString emailTakenMessage() const;
    // A sign-in or sign-up that the backend refused for any other reason.
    QString signInFailedMessage() const;
    QString loginMessage() const;
    QString logoutMessage() const;
    QString fbNotSupported() const;
    QString emailNotSupported() const;
    QString orderPlaceTitle() const;
    // Names the current call number, so a number from the remote configuration shows here too.
    QString orderPlacedMessage() const;
    QString creditCardErrorTitle() const;
    QString fbInviteTitle() const;
    QString fbInviteMessage() const;
    QString fbPostTitle() const;
    QString emailSubject() const;
    QString emailBody() const;
    QString aboutTitle() const { return _aboutTitle; }
    void setAboutTitle(const QString& title) { _aboutTitle = title; }
    QString aboutText() const { return _aboutText; }
    void setAboutText(const QString& text) { _aboutText = text; }
    QString couponSentMessage() const;
    QString requestCouponRegistrationText() const;
    QString callItemRegistrationText() const;
    QString likeItemRegistrationText() const;

    // Platform tests on the runtime's version text.
    bool isAndroid() const;
    bool isiOS() const;

private:
    // Whether the runtime's manufacturer text names iOS: picks the push id and the store link.
    static bool manufacturerIsIOS();

    QString _baseURL;
    QString _floxBaseURL;
    QString _minVersion;
    QString _minVersionForceUpdate;
    QString _percentageToShow;
    QString _callNumber;
    QString _ringSizeGuideURL;
    QString _aboutTitle;
    QString _aboutText;
    PriceRangeVOPtr _priceFilters;
};

} // namespace dravik
