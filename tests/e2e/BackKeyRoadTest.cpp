#include "Road.h"

#include "support/QtPrinters.h"

#include "dravik/model/ConfigModel.h"
#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/model/UserDataModel.h"
#include "dravik/view/components/itemRenderer/ZoomPanel.h"
#include "dravik/view/consts/PopupNames.h"
#include "dravik/view/consts/ScreensNames.h"

#include "platform/ui/Alert.h"

#include <functional>

using namespace dravik;

namespace e2e {
namespace {

class BackKeyRoad : public Road {
protected:
    // Presses the back key until the home page shows, at most `presses` times; the screens passed.
    QStringList backToHome(int presses)
    {
        AppRun& a = *app;
        QStringList passed;
        for (int i = 0; i < presses && !(a.screenId() == ScreensNames::HOME_SCREEN && !a.get<NavigationAndScreensModel>()->isPopup
                                             && !a.get<NavigationAndScreensModel>()->isSideMenu);
             ++i) {
            a.back();
            a.seconds(0.7);
            passed << a.screenId();
            a.snap(QStringLiteral("back to ") + a.screenId());
        }
        return passed;
    }
};

struct DeepCase {
    const char* name;
    std::function<bool(BackKeyRoad&)> dive; // to the deepest screen of a road
    QStringList screens;                    // needed in the app
    int presses;                            // at most, back to the home page
    QStringList popups = {};                // needed in the app
};

// On the Android phone the back key walks from the deepest screen of each road back to the home
// page, and from the home page out of the app with exit code 0.
TEST_P(BackKeyRoad, BackKey)
{
    const std::vector<DeepCase> cases {
        { "zoom over a card",
            [](BackKeyRoad& r) {
                return r.openCategory(QStringLiteral("Rings")) && r.openItem(QStringLiteral("42")) && r.openDetails()
                    && r.openZoom();
            },
            { ScreensNames::CATEGORY_SCREEN, ScreensNames::SPECIFIC_ITEM_SCREEN }, 5 },
        { "side menu over the grid",
            [](BackKeyRoad& r) {
                if (!r.openCategory(QStringLiteral("Earrings")))
                    return false;
                r.app->tapStyled(QStringLiteral("MENU_BUTTON_STYLE_NAME"));
                return r.app->until([&] { return r.app->get<NavigationAndScreensModel>()->isSideMenu; });
            },
            { ScreensNames::CATEGORY_SCREEN }, 3 },
        { "sign-in pop-up over the wish list",
            [](BackKeyRoad& r) {
                if (!r.app->tapStyled(QStringLiteral("WISHLIST_BUTTON_STYLE_NAME")))
                    return false;
                if (!r.app->until([&] { return r.app->screenId() == ScreensNames::WISH_LIST_SCREEN; }))
                    return false;
                r.app->snap(QStringLiteral("wish list"));
                if (!r.openCategory(QStringLiteral("Rings")) || !r.openItem(QStringLiteral("R07")))
                    return false;
                r.app->tapStyled(QStringLiteral("ITEM_INFO_INLINE_LIKE_BUTTON"));
                return r.app->until([&] { return r.app->get<NavigationAndScreensModel>()->isPopup; });
            },
            { ScreensNames::WISH_LIST_SCREEN, ScreensNames::CATEGORY_SCREEN, ScreensNames::SPECIFIC_ITEM_SCREEN }, 6,
            { PopupNames::POPUP_EMAIL_REGISTER } },
    };
    if (!needs({ ScreensNames::HOME_SCREEN }))
        GTEST_SKIP() << "not in the app yet: " << missing().toStdString();
    ASSERT_TRUE(toHome());
    AppRun& a = *app;
    for (const DeepCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (!needs(c.screens, c.popups)) {
            knownFault(QStringLiteral("not in the app yet for \"%1\": %2").arg(QString::fromUtf8(c.name), missing()));
            continue;
        }
        ASSERT_TRUE(c.dive(*this)) << "could not reach " << c.name;
        a.seconds(0.5);
        a.snap(QString::fromUtf8(c.name));
        const QStringList passed = backToHome(c.presses);
        EXPECT_EQ(a.screenId(), ScreensNames::HOME_SCREEN) << "passed " << passed.join(" > ").toStdString();
        EXPECT_FALSE(a.get<NavigationAndScreensModel>()->isPopup);
        EXPECT_TRUE(a.visible<ZoomPanel>().empty());
        EXPECT_FALSE(a.exitCode()) << "left the app before the home page";
    }
    const auto& nav = *a.get<NavigationAndScreensModel>();
    EXPECT_EQ(nav.currentScreenName, ScreensNames::HOME_SCREEN);
    EXPECT_FALSE(nav.isItemInfo);
    EXPECT_FALSE(nav.isPopup);
    EXPECT_FALSE(nav.isSideMenu);
    EXPECT_TRUE(nav.userInteractionEnabled);
    EXPECT_FALSE(nav.zoom.lock()) << "a zoom view is still recorded";
    a.back();
    a.frames(5);
    EXPECT_EQ(a.exitCode(), 0) << "the back key on the home page did not leave the app";
    E2E_END_ROAD();
}

// A shopper waiting for the confirmation of the address taps Buy again and again while the
// backend is slow: each tap asks whether the address is confirmed by now, but one answer shows
// one sign-in alert, and one press of the back key takes it away; the back key then still walks
// home and out.
TEST_P(BackKeyRoad, RepeatedBuyWhileTheConfirmationIsCheckedShowsOneAlert)
{
    if (!needs({ ScreensNames::HOME_SCREEN, ScreensNames::CATEGORY_SCREEN, ScreensNames::SPECIFIC_ITEM_SCREEN },
            { PopupNames::POPUP_EMAIL_REGISTER }))
        GTEST_SKIP() << "not in the app yet: " << missing().toStdString();
    ASSERT_TRUE(toHome());
    AppRun& a = *app;
    const auto& config = *a.get<ConfigModel>();
    ASSERT_TRUE(openCategory(QStringLiteral("Rings")) && openItem(QStringLiteral("42")) && openDetails());
    ASSERT_TRUE(a.tapStyled(QStringLiteral("ITEM_RENDERER_BUY_BUTTON")));
    ASSERT_TRUE(signInThroughPopup(QStringLiteral("pending@example.test"), QStringLiteral("secret2"),
        config.confirmationSentMessage()));
    ASSERT_TRUE(closeAlert());
    ASSERT_TRUE(a.get<UserDataModel>()->isSignedIn());
    ASSERT_FALSE(a.get<UserDataModel>()->isEmailVerified());

    ASSERT_TRUE(standin.confirmEmail(QStringLiteral("pending@example.test")));
    standin.setFault(QStringLiteral("/backend/login"), standin::Fault::slow(800));
    for (int tap = 0; tap < 3; ++tap)
        ASSERT_TRUE(a.tapStyled(QStringLiteral("ITEM_RENDERER_BUY_BUTTON")));
    ASSERT_TRUE(a.until([&] { return a.shows(config.loginMessage()); }));
    // Room for any further answer to arrive.
    a.seconds(2.5);
    a.snap(QStringLiteral("signed in"));
    EXPECT_EQ(a.visible<platform::ui::Alert>().size(), 1u) << a.texts().join('|').toStdString();
    EXPECT_TRUE(a.get<UserDataModel>()->isEmailVerified());

    a.back();
    a.seconds(0.7);
    EXPECT_TRUE(a.visible<platform::ui::Alert>().empty()) << a.texts().join('|').toStdString();
    EXPECT_FALSE(a.get<NavigationAndScreensModel>()->isPopup);
    const QStringList passed = backToHome(5);
    EXPECT_EQ(a.screenId(), ScreensNames::HOME_SCREEN) << "passed " << passed.join(" > ").toStdString();
    a.back();
    a.frames(5);
    EXPECT_EQ(a.exitCode(), 0) << "the back key on the home page did not leave the app";
    E2E_END_ROAD();
}

// The back key leaves the app only where the platform has one.
INSTANTIATE_TEST_SUITE_P(Devices, BackKeyRoad, ::testing::Values(QStringLiteral("androidphone")), deviceName);

} // namespace
} // namespace e2e
