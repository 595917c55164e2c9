/*
 * Pins the built-in settings of ConfigModel, the addresses it derives from its base URL, how it
 * tells platforms apart, and the version comparison in DravikUtils. Two inputs live outside the
 * model and are shared by the whole process: the environment variable for the base URL and the
 * runtime texts in Capabilities. Tests change them before they construct a model, and the common
 * fixture puts them back so that no case sees the values of another. The expected texts and
 * numbers are written out here, so a changed default needs a change in both places.
 */
#include "dravik/model/ConfigModel.h"
#include "support/CaseNames.h"
#include "dravik/util/DravikUtils.h"
#include "platform/runtime/Capabilities.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>

using dravik::ConfigModel;
using dravik::DravikUtils;
using platform::runtime::Capabilities;

namespace {

// Keeps process-wide state out of the tests. The parameterised fixtures for the base URL and the
// platform derive from it, so their changes are undone too, even when an assertion fails halfway.
class ConfigModelTest : public ::testing::Test {
protected:
    // Clears a value that may come from the shell that started the tests; with one set, the checks
    // of the built-in base URL would read that instead.
    void SetUp() override { qunsetenv(ConfigModel::BASE_URL_VARIABLE); }
    void TearDown() override
    {
        qunsetenv(ConfigModel::BASE_URL_VARIABLE);
        Capabilities::reset();
    }
};

// Pairs a getter with its expected text. The reader accepts a pointer to a const member function
// or a lambda, which VERSION needs because it is read from the class and not from an object. The
// property name serves to label a failure.
struct TextCase {
    const char* property;
    std::function<QString(const ConfigModel&)> read;
    const char* expected;
};

TEST_F(ConfigModelTest, HoldsTheBuiltInTexts)
{
    const std::vector<TextCase> cases {
        { "VERSION", [](const ConfigModel&) { return ConfigModel::VERSION; }, "0.3.2" },
        { "fbPermissions", &ConfigModel::fbPermissions, "public_profile,email" },
        { "minVersion", &ConfigModel::minVersion, "0.1.8" },
        { "minVersionForceUpdate", &ConfigModel::minVersionForceUpdate, "0.1.8" },
        { "percentageToShow", &ConfigModel::percentageToShow, "30" },
        { "verifyEmailMessage", &ConfigModel::verifyEmailMessage, "Please verify your email" },
        { "confirmationSentMessage", &ConfigModel::confirmationSentMessage,
          "We just sent you an email. Please verify your account." },
        { "offlineMessage", &ConfigModel::offlineMessage,
          "The app seems to be offline. Please connect to the internet." },
        { "emailTakenMessage", &ConfigModel::emailTakenMessage,
          "Sorry, this email is taken, please try to use another one." },
        { "loginMessage", &ConfigModel::loginMessage, "You successfully logged in" },
        { "logoutMessage", &ConfigModel::logoutMessage, "You successfully logged out" },
        { "fbNotSupported", &ConfigModel::fbNotSupported, "Facebook login is not supported on this device" },
        { "emailNotSupported", &ConfigModel::emailNotSupported, "Email is not supported on this device" },
        { "orderPlaceTitle", &ConfigModel::orderPlaceTitle, "Thank you for shopping Parvel!" },
        { "creditCardErrorTitle", &ConfigModel::creditCardErrorTitle, "Couldn't process credit card" },
        { "fbInviteTitle", &ConfigModel::fbInviteTitle, "Parvel" },
        { "fbInviteMessage", &ConfigModel::fbInviteMessage, "Check out this wonderful app!" },
        { "fbPostTitle", &ConfigModel::fbPostTitle, "Check out this amazing piece I found!" },
        { "emailSubject", &ConfigModel::emailSubject, "Parvel" },
        { "emailBody", &ConfigModel::emailBody, "Check out this amazing piece I found!" },
        { "aboutTitle", &ConfigModel::aboutTitle, "Welcome to Parvel!" },
        { "couponSentMessage", &ConfigModel::couponSentMessage,
          "The coupon will be sent to your email in the next 24 hours." },
        { "requestCouponRegistrationText", &ConfigModel::requestCouponRegistrationText,
          "Found your treasure? Redeem your discount coupon now, and get up to 20% DISCOUNT! Input your e-mail "
          "and your coupon for this specific item will be with you shortly!" },
        { "callItemRegistrationText", &ConfigModel::callItemRegistrationText,
          "Please register in order to purchase this item." },
        { "likeItemRegistrationText", &ConfigModel::likeItemRegistrationText,
          "Please register in order to like this item." },
    };
    // A const object is enough for the whole table, so a getter that loses its const stops this
    // test from compiling.
    const ConfigModel config;
    for (const TextCase& c : cases)
        EXPECT_EQ(c.read(config), QString::fromUtf8(c.expected)) << c.property;
}

TEST_F(ConfigModelTest, HoldsTheCatalogueAndUpdateSettings)
{
    const ConfigModel config;
    // The item requests in WireContractTest carry this number as limit=10.
    EXPECT_EQ(config.inventoryPageItemsLimit(), 10.0);
    // List equality includes the order, so moving a filter fails as much as removing one.
    EXPECT_EQ(config.activeFilters(), QStringList({ "FILTER_PRICE", "FILTER_BRAND", "FILTER_CATEGORY" }));
    EXPECT_FALSE(config.isShowPushNotificationAlertSystem());
    // The long text is pinned by its length in UTF-16 units and one word. Any edit that changes
    // the length must update the 480.
    EXPECT_EQ(config.aboutText().size(), 480);
    EXPECT_TRUE(config.aboutText().contains("coupon"));
}

// Checks form and not content: replacing a value with another of the same length and character set
// passes, while a cut or padded one fails.
TEST_F(ConfigModelTest, TheIdentifiersAndKeysHaveTheirShapes)
{
    const ConfigModel config;
    const auto matches = [](const QString& pattern, const QString& value) {
        // The pattern is anchored at both ends. A plain match would succeed on any part of the
        // value, so a 20-character text would pass as 16 letters and digits.
        return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(value).hasMatch();
    };
    EXPECT_TRUE(matches("[A-Za-z0-9]{16}", config.floxAppID()));
    EXPECT_TRUE(matches("[A-Za-z0-9]{16}", config.floxAppKey()));
    EXPECT_TRUE(matches("[0-9a-fA-F-]{36}", config.gameThriveAppID()));
    EXPECT_TRUE(matches("[0-9]{12}", config.gameThriveClientKey()));
    EXPECT_TRUE(matches("[0-9]{15}", config.facebookAppID()));
    EXPECT_FALSE(ConfigModel::gAnalyticsKey().isEmpty());
    EXPECT_TRUE(config.fbPostURL().startsWith("https://"));
}

TEST_F(ConfigModelTest, BuildsEveryAddressFromTheCurrentBaseURL)
{
    ConfigModel config;
    EXPECT_TRUE(config.baseURL().startsWith("https://"));
    EXPECT_TRUE(config.baseURL().endsWith("/api/"));

    // Set after construction on purpose: the addresses below have to follow the current base URL,
    // so none of them may be worked out once and kept.
    config.setBaseURL("http://127.0.0.1:8080/api/");
    const QString b = "http://127.0.0.1:8080/api/";
    // The parts are joined without a separator, which is why the base URL has to end in a slash:
    // "…/api/" and "brands?v=2" give "…/api/brands?v=2".
    EXPECT_EQ(config.categoriesURL(), b + "categories?v=2");
    EXPECT_EQ(config.brandsURL(), b + "brands?v=2");
    EXPECT_EQ(config.itemsURL(), b + "items?v=2");
    EXPECT_EQ(config.itemCallURL(), b + "item/call");
    EXPECT_EQ(config.itemOrderURL(), b + "item/order");
    // Ends in a slash because the coupon code follows as the next path segment, as in the coupon
    // case of WireContractTest.
    EXPECT_EQ(config.validateCouponURL(), b + "coupon/");
    EXPECT_EQ(config.getUserUrl("42"), b + "user/42");
    EXPECT_EQ(config.creditCardProcessingServiceURL(), b + "transaction?");
    EXPECT_EQ(config.creditCardProcessingSuccessURL(), b + "transaction/success");
    EXPECT_EQ(config.creditCardProcessingErrorURL(), b + "transaction/error?responseDescription");
}

// The text put into the environment and the base URL that must come out of it.
struct BaseUrlCase {
    const char* variable;
    const char* expected; // null: the built-in default
};

class BaseUrlOverrideTest : public ConfigModelTest, public ::testing::WithParamInterface<BaseUrlCase> { };

TEST_P(BaseUrlOverrideTest, TheEnvironmentOverridesTheBuiltInBaseURL)
{
    // Read before the variable is set; afterwards a new model would no longer show the default
    // that the empty case is compared with.
    const QString builtIn = ConfigModel().baseURL();
    qputenv(ConfigModel::BASE_URL_VARIABLE, GetParam().variable);
    const ConfigModel config;
    // Tests the pointer, not the text: a null expectation stands for the default, so the empty
    // case needs no copy of the built-in address.
    EXPECT_EQ(config.baseURL(), GetParam().expected ? QString::fromUtf8(GetParam().expected) : builtIn);
    // Whatever form the variable had, the derived address must continue from the cleaned-up base
    // URL.
    EXPECT_EQ(config.brandsURL(), config.baseURL() + "brands?v=2");
}

// The rows cover a complete address, one without its final slash, which is added, one with blanks
// around it, which are dropped, and a variable that is set but empty, which counts as not set. The
// name function goes through caseName because GoogleTest allows just letters, digits and
// underscores in a test name, and addresses hold more than that.
INSTANTIATE_TEST_SUITE_P(Values, BaseUrlOverrideTest,
                         ::testing::Values(BaseUrlCase { "http://127.0.0.1:5000/api/", "http://127.0.0.1:5000/api/" },
                                           BaseUrlCase { "http://127.0.0.1:5000/api", "http://127.0.0.1:5000/api/" },
                                           BaseUrlCase { "  http://localhost:1/api/ ", "http://localhost:1/api/" },
                                           BaseUrlCase { "", nullptr }),
    [](const auto& info) { return test::caseName(info.index, info.param.variable); });

TEST_F(ConfigModelTest, TheOrderPlacedMessageNamesTheCurrentCallNumber)
{
    ConfigModel config;
    // Ends in a blank, so the phone number has to follow directly and the check with startsWith
    // covers the joint as well.
    const QString opening = "You order has been placed and is being processed. When the item is shipped, you will "
                            "receive an email with the details. Contact us for further information by phone ";
    // Kept to prove below that the old number is gone once a new one is set.
    const QString builtIn = config.callNumber();
    EXPECT_TRUE(config.orderPlacedMessage().startsWith(opening + builtIn + " or email "));

    config.setCallNumber("+91 98765 43210");
    // Fetched again after the setter: the message is put together from the number at the time of
    // the call, not stored with the old one.
    const QString message = config.orderPlacedMessage();
    EXPECT_TRUE(message.startsWith(opening + "+91 98765 43210 or email ")) << qPrintable(message);
    EXPECT_FALSE(message.contains(builtIn));
    // Takes everything after the first " or email " and looks for an at sign, so the address
    // itself isn't repeated here.
    EXPECT_TRUE(message.section(" or email ", 1).contains('@'));
}

TEST_F(ConfigModelTest, SettersStoreTheirText)
{
    ConfigModel config;
    config.setMinVersion("0.4.0");
    // An empty text is a value like any other and must not bring back the default 0.1.8.
    config.setMinVersionForceUpdate("");
    // The percentage is held as text, so it is compared with "100" and not with a number.
    config.setPercentageToShow("100");
    config.setAboutTitle("Hello");
    config.setAboutText("About");
    EXPECT_EQ(config.minVersion(), "0.4.0");
    EXPECT_EQ(config.minVersionForceUpdate(), "");
    EXPECT_EQ(config.percentageToShow(), "100");
    EXPECT_EQ(config.aboutTitle(), "Hello");
    EXPECT_EQ(config.aboutText(), "About");
}

TEST_F(ConfigModelTest, ThePriceBoundsAreOneSharedRangeThatCopiesLeaveAlone)
{
    const ConfigModel config;
    const auto bounds = config.priceFilters();
    // Compares the two pointers, not the numbers behind them: both calls must return the same
    // range object.
    EXPECT_EQ(bounds, config.priceFilters());
    EXPECT_EQ(bounds->minimum, 4000);
    EXPECT_EQ(bounds->maximum, 5000000);

    // Because the range is shared, writing through bounds would change the limits for each holder.
    // Code that wants to narrow the range has to work on a clone, and the last two checks show
    // that 10000 and 20000 stay in the copy.
    const auto copy = bounds->clone();
    copy->minimum = 10000;
    copy->maximum = 20000;
    EXPECT_EQ(config.priceFilters()->minimum, 4000);
    EXPECT_EQ(config.priceFilters()->maximum, 5000000);
}

// The links have a field of their own because they come from another text than the platform flags:
// the flags follow the version, the links follow the manufacturer.
struct PlatformCase {
    const char* manufacturer;
    const char* version;
    bool android;
    bool ios;
    bool iosLinks;
};

class PlatformTest : public ConfigModelTest, public ::testing::WithParamInterface<PlatformCase> { };

TEST_P(PlatformTest, ReadsTheRuntimeTexts)
{
    // Both texts are set before the model exists and stay set for the whole process until the
    // fixture's TearDown resets them.
    Capabilities::setManufacturer(GetParam().manufacturer);
    Capabilities::setVersion(GetParam().version);
    const ConfigModel config;
    EXPECT_EQ(config.isAndroid(), GetParam().android);
    EXPECT_EQ(config.isiOS(), GetParam().ios);
    // The two link checks are opposites, so the address must point to exactly one of the two
    // stores.
    EXPECT_EQ(config.updateAppURL().contains("apps.apple.com"), GetParam().iosLinks);
    EXPECT_EQ(config.updateAppURL().contains("play.google.com"), !GetParam().iosLinks);
}

// Case and position matter. " AND" starts with a blank, so its first three characters are " AN"
// and it isn't Android. In the last row the version "IOS" makes isiOS true, but the manufacturer
// "IOS" doesn't contain "iOS" with a small i, so the Google Play link is used.
INSTANTIATE_TEST_SUITE_P(Devices, PlatformTest,
                         ::testing::Values(PlatformCase { "Adobe iOS", "IOS 16,0,0", false, true, true },
                                           PlatformCase { "Android Linux", "AND 16,0,0", true, false, false },
                                           PlatformCase { "Parvel Linux", "LNX 6.4.2", false, false, false },
                                           // Only the first three characters of the version count.
                                           PlatformCase { "x", "and 1", false, false, false },
                                           PlatformCase { "x", " AND", false, false, false },
                                           PlatformCase { "x", "", false, false, false },
                                           // "iOS" anywhere in the manufacturer picks the iOS links.
                                           PlatformCase { "Vendor on iOS simulator", "WIN 1", false, false, true },
                                           PlatformCase { "IOS", "IOS", false, true, false }),
    [](const auto& info) { return test::caseName(info.index, std::string(info.param.manufacturer) + " " + info.param.version); });

TEST_F(ConfigModelTest, OnThisDesktopTheAppIsNeitherAndroidNorIOS)
{
    Capabilities::reset();
    const ConfigModel config;
    EXPECT_FALSE(config.isAndroid());
    EXPECT_FALSE(config.isiOS());
    EXPECT_FALSE(Capabilities::manufacturer().contains("iOS"));
    // Google Play is the link for any manufacturer text without "iOS", so a desktop gets it too.
    EXPECT_EQ(config.updateAppURL().contains("play.google.com"), true);
}

struct VersionCase {
    const char* a;
    const char* b;
    int expected; // sign of the comparison
};

// Needs no ConfigModelTest base: compareVersions takes two texts and touches neither the
// environment nor Capabilities.
class CompareVersionsTest : public ::testing::TestWithParam<VersionCase> { };

TEST_P(CompareVersionsTest, ComparesPartByPartAsWholeNumbers)
{
    const int result = DravikUtils::compareVersions(GetParam().a, GetParam().b);
    // Reduces the result to its sign, so any positive number counts as 1: a result of 7 gives 1 -
    // 0 = 1, and -7 gives 0 - 1 = -1.
    EXPECT_EQ((result > 0) - (result < 0), GetParam().expected) << GetParam().a << " vs " << GetParam().b;
    // Swapping the arguments must flip the sign, so each row is tested in both directions and an
    // equal pair has to give 0 twice.
    const int reverse = DravikUtils::compareVersions(GetParam().b, GetParam().a);
    EXPECT_EQ((reverse > 0) - (reverse < 0), -GetParam().expected);
}

// The first differing part decides: "0.3.2" against "0.4" compares 0 with 0, then 3 with 4, and
// gives -1 whatever follows. Blanks around a part are ignored, and a negative part counts as 0. In
// the last row the first part has twenty digits, too many for a 64-bit integer; it counts as 0 as
// well, and 0 is below 1.
INSTANTIATE_TEST_SUITE_P(
    Versions, CompareVersionsTest,
    ::testing::Values(
        // The built-in check: 0.3.2 is above both minimums, so no update is offered.
        VersionCase { "0.3.2", "0.1.8", 1 }, VersionCase { "0.3.2", "0.3.2", 0 }, VersionCase { "0.3.2", "0.4", -1 },
        // Parts of 10 and more no longer fold into the next part.
        VersionCase { "0.10.0", "1.0.0", -1 }, VersionCase { "0.10.0", "0.9.9", 1 },
        VersionCase { "0.3.10", "0.4.0", -1 }, VersionCase { "0.3.10", "0.3.9", 1 },
        VersionCase { "1.2.100", "1.3.0", -1 },
        // Missing parts count as 0; a fourth part carries no weight.
        VersionCase { "1.0", "1.0.0", 0 }, VersionCase { "2", "2.0.0", 0 }, VersionCase { "1.2.3.4", "1.2.3", 0 },
        VersionCase { "1.2.3.4", "1.2.3.9", 0 },
        // A part that is not a number counts as 0; an empty text is the lowest version.
        VersionCase { "0.3.x", "0.3.0", 0 }, VersionCase { "0.3.x", "0.3.1", -1 }, VersionCase { "", "0.0.0", 0 },
        VersionCase { "", "0.3.2", -1 }, VersionCase { "0.-1.0", "0.0.0", 0 }, VersionCase { " 0. 3 .2", "0.3.2", 0 },
        VersionCase { "99999999999999999999.0", "1.0", -1 }),
    [](const auto& info) { return test::caseName(info.index, std::string(info.param.a) + " vs " + info.param.b); });

} // namespace
