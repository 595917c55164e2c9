/*
 * Pins the text and order of the screen and pop-up id lists, so that a changed, moved or repeated
 * id fails.
 */
#include "dravik/view/consts/PopupNames.h"
#include "dravik/view/consts/ScreensNames.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

using namespace dravik;

namespace {

TEST(ScreensNames, ListsTheSeventeenIdsInOrder)
{
    EXPECT_EQ(ScreensNames::screenNames,
              QStringList({ "Home", "Invite", "FAQ", "Login", "Logout", "Share", "Wishlist", "WishlistSingleItem",
                            "SpecificItem", "Category", "ItemOrder", "Payment", "Pay Online", "Pay On Delivery",
                            "Launch_image", "Dial_screen", "News" }));
    // The constants and ids are crossed: PAY_ONLINE_SCREEN is "Payment", while "Pay Online"
    // belongs to the user-info screen.
    EXPECT_EQ(ScreensNames::PAY_ONLINE_SCREEN, "Payment");
    EXPECT_EQ(ScreensNames::PAY_ONLINE_USER_INFO_SCREEN, "Pay Online");
}

TEST(PopupNames, ListsTheSevenIdsInOrderAndTheForcedUpdateIdIsItsOwn)
{
    const QStringList& names = PopupNames::popupNames;
    ASSERT_EQ(names.size(), 7);
    EXPECT_EQ(names[0], "Update_popup");
    EXPECT_EQ(names.mid(2), QStringList({ "Email_register_popup", "Share_popup", "Filter_popup",
                                          "Push_alert_popup", "Processing_payment_popup" }));
    // The second id is checked by its constant and its shape, not by a literal.
    EXPECT_EQ(names[1], PopupNames::POPUP_FORCE);
    // A set drops duplicates, so seven entries mean seven different ids.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 7);
    EXPECT_TRUE(QRegularExpression("^[A-Z][a-z]+(_[a-z]+)*_popup$").match(PopupNames::POPUP_FORCE).hasMatch());
    EXPECT_FALSE(ScreensNames::screenNames.contains(PopupNames::POPUP_FORCE));
}

} // namespace
