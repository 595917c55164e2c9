/*
 * Supplies the app's settings, addresses and user texts. Fixed values come from constants, while
 * those that can change at run time sit in members that start from built-in defaults. The two base
 * URLs may instead come from environment variables, read once in the constructor. Server addresses
 * are put together on each read, so a new base URL affects later reads but not strings already
 * handed out. Two separate platform tests exist, one on the manufacturer text and one on the
 * version text.
 */
#include "dravik/model/ConfigModel.h"

#include "platform/runtime/Capabilities.h"

#include <QtGlobal>

namespace dravik {

namespace {

// Settings supplied with the build. The client keys are replaced by the real ones for a release.
namespace settings {
// Both base addresses must end in a slash here, because initialURL() returns a built-in value as
// it is.
const QString baseURL = QStringLiteral("https://api.parvel.example/api/");
const QString floxBaseURL = QStringLiteral("https://players.parvel.example/backend/");
const QString gAnalyticsKey = QStringLiteral("UA-00000000-1");
const QString floxAppID = QStringLiteral("PvAppId000000001");
const QString floxAppKey = QStringLiteral("PvAppKey00000001");
const QString gameThriveAppIDIOS = QStringLiteral("00000000-0000-4000-8000-000000000001");
const QString gameThriveAppIDAndroid = QStringLiteral("00000000-0000-4000-8000-000000000001");
const QString gameThriveClientKey = QStringLiteral("000000000001");
const QString facebookAppID = QStringLiteral("100000000000001");
const QString storeLinkIOS = QStringLiteral("https://apps.apple.com/app/parvel/id1000000001");
const QString storeLinkAndroid = QStringLiteral("https://play.google.com/store/apps/details?id=example.parvel.app");
const QString callNumber = QStringLiteral("+918000000001");
const QString contactEmail = QStringLiteral("care@parvel.example");
const QString fbPostURL = QStringLiteral("https://www.parvel.example/");
const QString ringSizeGuideURL = QStringLiteral("https://www.parvel.example/ring-size-guide");
} // namespace settings

// The adjacent literals are joined without a separator, so each piece carries its own space at the
// end.
const QString defaultAboutText = QStringLiteral(
    "Welcome to Parvel, your catalogue of fine jewellery. Swipe through rings, earrings, pendants and "
    "bangles, open any piece to see its price, its details and our guarantees, and pinch to look closer. "
    "Like the pieces you love to keep them in your wish list, share them with friends and order in a few "
    "taps: call us, pay on delivery or pay online. Watch the home page for our special offers and ask for "
    "discount coupons, sent straight to your e-mail. Have fun shopping! The Parvel team");

// Picks the base address: the environment variable when it holds text, or else the built-in one.
// For example, " host/api " is trimmed and becomes "host/api/", while an unset variable gives the
// built-in value.
QString initialURL(const char* variable, const QString& builtIn)
{
    // Trimming comes before the empty test, so a variable holding only spaces counts as unset.
    QString url = qEnvironmentVariable(variable).trimmed();
    if (url.isEmpty())
        return builtIn;
    // Relative paths are appended directly, so the base must end in a slash.
    if (!url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    return url;
}

} // namespace

// Needs no instance, since it reads a constant of this file. That constant may not be built yet
// while another file's static objects are being initialised, so call this only after start-up of
// statics.
QString ConfigModel::gAnalyticsKey()
{
    return settings::gAnalyticsKey;
}

// Only the values read here get a missing slash added. setBaseURL() and setFloxBaseURL() store
// their text unchanged, so their callers must supply the slash: with the base "host/api",
// categoriesURL() would give "host/apicategories?v=2". The versions and the percentage are kept as
// text, and this class neither parses nor compares them.
ConfigModel::ConfigModel()
    : _baseURL(initialURL(BASE_URL_VARIABLE, settings::baseURL))
    , _floxBaseURL(initialURL(BACKEND_URL_VARIABLE, settings::floxBaseURL))
    , _minVersion(QStringLiteral("0.1.8"))
    , _minVersionForceUpdate(QStringLiteral("0.1.8"))
    , _percentageToShow(QStringLiteral("30"))
    , _callNumber(settings::callNumber)
    , _ringSizeGuideURL(settings::ringSizeGuideURL)
    , _aboutTitle(QStringLiteral("Welcome to Parvel!"))
    , _aboutText(defaultAboutText)
    , _priceFilters(std::make_shared<PriceRangeVO>(4000, 5000000))
{
}

// The match is case-sensitive and may fall anywhere in the text. isiOS() reads a different source,
// the version text, and looks for "IOS" at its start, so the two tests are not interchangeable.
bool ConfigModel::manufacturerIsIOS()
{
    return platform::runtime::Capabilities::manufacturer().contains(QLatin1String("iOS"));
}

QString ConfigModel::floxAppID() const
{
    return settings::floxAppID;
}
QString ConfigModel::floxAppKey() const
{
    return settings::floxAppKey;
}
QString ConfigModel::gameThriveAppID() const
{
    // There are just two outcomes: a platform whose manufacturer text lacks "iOS", a desktop
    // included, gets the Android id. updateAppURL() chooses its store link the same way.
    return manufacturerIsIOS() ? settings::gameThriveAppIDIOS : settings::gameThriveAppIDAndroid;
}
QString ConfigModel::gameThriveClientKey() const
{
    return settings::gameThriveClientKey;
}
QString ConfigModel::facebookAppID() const
{
    return settings::facebookAppID;
}

QString ConfigModel::categoriesURL() const
{
    return _baseURL + QLatin1String("categories?v=2");
}
QString ConfigModel::brandsURL() const
{
    return _baseURL + QLatin1String("brands?v=2");
}
QString ConfigModel::itemsURL() const
{
    return _baseURL + QLatin1String("items?v=2");
}
QString ConfigModel::itemCallURL() const
{
    return _baseURL + QLatin1String("item/call");
}
QString ConfigModel::itemOrderURL() const
{
    return _baseURL + QLatin1String("item/order");
}
QString ConfigModel::validateCouponURL() const
{
    return _baseURL + QLatin1String("coupon/");
}
// The id is appended without any encoding, so it must already be fit for a URL path; an empty id
// leaves an address ending in "user/".
QString ConfigModel::getUserUrl(const QString& userId) const
{
    return _baseURL + QLatin1String("user/") + userId;
}
QString ConfigModel::creditCardProcessingServiceURL() const
{
    // Ends in the question mark, so query parameters can be appended directly.
    return _baseURL + QLatin1String("transaction?");
}
QString ConfigModel::creditCardProcessingSuccessURL() const
{
    return _baseURL + QLatin1String("transaction/success");
}
QString ConfigModel::creditCardProcessingErrorURL() const
{
    return _baseURL + QLatin1String("transaction/error?responseDescription");
}

QString ConfigModel::updateAppURL() const
{
    return manufacturerIsIOS() ? settings::storeLinkIOS : settings::storeLinkAndroid;
}

QStringList ConfigModel::activeFilters() const
{
    // A new list is returned on each call, so a caller can alter its copy without affecting other
    // readers.
    return { QStringLiteral("FILTER_PRICE"), QStringLiteral("FILTER_BRAND"), QStringLiteral("FILTER_CATEGORY") };
}

QString ConfigModel::fbPermissions() const
{
    return QStringLiteral("public_profile,email");
}
QString ConfigModel::fbPostURL() const
{
    return settings::fbPostURL;
}

QString ConfigModel::verifyEmailMessage() const
{
    return QStringLiteral("Please verify your email");
}
QString ConfigModel::confirmationSentMessage() const
{
    return QStringLiteral("We just sent you an email. Please verify your account.");
}
QString ConfigModel::offlineMessage() const
{
    return QStringLiteral("The app seems to be offline. Please connect to the internet.");
}
QString ConfigModel::emailTakenMessage() const
{
    return QStringLiteral("Sorry, this email is taken, please try to use another one.");
}

QString ConfigModel::signInFailedMessage() const
{
    return QStringLiteral("Sorry, we could not sign you in. Please check your email and password and try again.");
}
QString ConfigModel::loginMessage() const
{
    return QStringLiteral("You successfully logged in");
}
QString ConfigModel::logoutMessage() const
{
    return QStringLiteral("You successfully logged out");
}
QString ConfigModel::fbNotSupported() const
{
    return QStringLiteral("Facebook login is not supported on this device");
}
QString ConfigModel::emailNotSupported() const
{
    return QStringLiteral("Email is not supported on this device");
}
QString ConfigModel::orderPlaceTitle() const
{
    return QStringLiteral("Thank you for shopping Parvel!");
}
QString ConfigModel::orderPlacedMessage() const
{
    // The phone number is the member's value at the time of the call, but the e-mail address is a
    // constant that no setter replaces.
    return QStringLiteral("You order has been placed and is being processed. When the item is shipped, you will "
                          "receive an email with the details. Contact us for further information by phone ")
        + _callNumber + QStringLiteral(" or email ") + settings::contactEmail;
}
QString ConfigModel::creditCardErrorTitle() const
{
    return QStringLiteral("Couldn't process credit card");
}
QString ConfigModel::fbInviteTitle() const
{
    return QStringLiteral("Parvel");
}
QString ConfigModel::fbInviteMessage() const
{
    return QStringLiteral("Check out this wonderful app!");
}
QString ConfigModel::fbPostTitle() const
{
    return QStringLiteral("Check out this amazing piece I found!");
}
QString ConfigModel::emailSubject() const
{
    return QStringLiteral("Parvel");
}
QString ConfigModel::emailBody() const
{
    return QStringLiteral("Check out this amazing piece I found!");
}
QString ConfigModel::couponSentMessage() const
{
    return QStringLiteral("The coupon will be sent to your email in the next 24 hours.");
}
QString ConfigModel::requestCouponRegistrationText() const
{
    return QStringLiteral("Found your treasure? Redeem your discount coupon now, and get up to 20% DISCOUNT! Input "
                          "your e-mail and your coupon for this specific item will be with you shortly!");
}
QString ConfigModel::callItemRegistrationText() const
{
    return QStringLiteral("Please register in order to purchase this item.");
}
QString ConfigModel::likeItemRegistrationText() const
{
    return QStringLiteral("Please register in order to like this item.");
}

// Compares the first three characters, so a version text starting with "AND" passes and one
// shorter than three characters does not. Other platforms fail both this test and isiOS(), so "not
// Android" must not be read as iOS.
bool ConfigModel::isAndroid() const
{
    return platform::runtime::Capabilities::version().left(3) == QLatin1String("AND");
}
bool ConfigModel::isiOS() const
{
    return platform::runtime::Capabilities::version().left(3) == QLatin1String("IOS");
}

} // namespace dravik
