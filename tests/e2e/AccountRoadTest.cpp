#include "Road.h"

#include "support/QtPrinters.h"

#include "dravik/model/UserDataModel.h"
#include "dravik/view/consts/PopupNames.h"
#include "dravik/view/consts/ScreensNames.h"

using namespace dravik;

namespace e2e {
namespace {

using LikeRoad = Road;

// Like while signed out: the sign-in pop-up → e-mail sign-in against the stand-in's backend →
// the alert's OK → the like reaches the stand-in once → the wish list shows the item → removed.
TEST_P(LikeRoad, LikeSignedOut)
{
    if (!needs({ ScreensNames::HOME_SCREEN, ScreensNames::CATEGORY_SCREEN, ScreensNames::SPECIFIC_ITEM_SCREEN,
                   ScreensNames::WISH_LIST_SCREEN },
            { PopupNames::POPUP_EMAIL_REGISTER }))
        GTEST_SKIP() << "not in the app yet: " << missing().toStdString();
    ASSERT_TRUE(toHome());
    AppRun& a = *app;
    // "R07" is not among the likes the stand-in keeps for this shopper.
    const QString item = QStringLiteral("R07");
    // Liking and removing share this path; only the method, POST or DELETE, tells them apart in
    // the counts.
    const QString likePath = QStringLiteral("/api/item/") + item + QStringLiteral("/like");
    ASSERT_TRUE(openCategory(QStringLiteral("Rings")));
    ASSERT_TRUE(openItem(item));

    ASSERT_TRUE(a.tapStyled(QStringLiteral("ITEM_INFO_INLINE_LIKE_BUTTON")));
    ASSERT_TRUE(signInThroughPopup(QStringLiteral("asha@example.test"), QStringLiteral("secret1")));
    EXPECT_TRUE(a.get<UserDataModel>()->isSignedIn());
    EXPECT_EQ(requestCount(QStringLiteral("POST"), likePath), 0) << "liked before the alert closed";
    ASSERT_TRUE(closeAlert());
    ASSERT_TRUE(a.until([&] { return requestCount(QStringLiteral("POST"), likePath) == 1; }));
    // On the manual clock this is 30 frames of 1/60 s, run after the request was counted and
    // before the card is read.
    a.seconds(0.5);
    EXPECT_TRUE(currentCard() && currentCard()->item()->liked());
    if (a.styled(QStringLiteral("ITEM_INFO_INLINE_DISLIKE_BUTTON")).empty())
        knownFault(QStringLiteral("the like replayed after the sign-in leaves the card's heart unflipped"));
    a.snap(QStringLiteral("liked"));

    ASSERT_TRUE(a.tapStyled(QStringLiteral("WISHLIST_BUTTON_STYLE_NAME")));
    ASSERT_TRUE(a.until([&] { return a.screenId() == ScreensNames::WISH_LIST_SCREEN && rowOf(item); }))
        << "the wish list shows no " << item.toStdString();
    a.snap(QStringLiteral("wish list"));

    // The row's remove button.
    const QRectF row = AppRun::boundsOf(*rowOf(item));
    platform::ui::Control* remove = nullptr;
    // Other rows may carry a button of the same style, and tapStyled would take the last one
    // drawn, so the button is picked by its centre lying inside this item's row.
    for (auto* c : a.styled(QStringLiteral("WISHLIST_ITEM_CLOSE_BUTTON")))
        if (row.contains(AppRun::boundsOf(*c).center()))
            remove = c;
    ASSERT_TRUE(remove) << "the row has no remove button";
    a.tap(*remove);
    ASSERT_TRUE(a.until([&] { return requestCount(QStringLiteral("DELETE"), likePath) == 1 && !rowOf(item); }));
    a.snap(QStringLiteral("removed"));
    // Still one after the removal: a like sent a second time at any later step would show here.
    EXPECT_EQ(requestCount(QStringLiteral("POST"), likePath), 1);
    E2E_END_ROAD();
}

INSTANTIATE_TEST_SUITE_P(Devices, LikeRoad, ::testing::ValuesIn(roadDevices()), deviceName);

} // namespace
} // namespace e2e
