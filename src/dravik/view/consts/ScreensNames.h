/*
 * Holds the texts that identify screens, as single constants and together in one list. Requests
 * match by text, so two ids must never share one, and a changed text must change for sender and
 * receiver alike.
 */
#pragma once

#include <QString>
#include <QStringList>

namespace dravik {

// The screen ids: every sender and receiver of a screen request uses these texts.
class ScreensNames {
public:
    static inline const QString HOME_SCREEN = QStringLiteral("Home");
    static inline const QString INVITE_SCREEN = QStringLiteral("Invite");
    static inline const QString FAQ_SCREEN = QStringLiteral("FAQ");
    static inline const QString LOGIN_SCREEN = QStringLiteral("Login");
    static inline const QString LOGOUT_SCREEN = QStringLiteral("Logout");
    static inline const QString SHARE_SCREEN = QStringLiteral("Share");
    static inline const QString WISH_LIST_SCREEN = QStringLiteral("Wishlist");
    static inline const QString WISH_LIST_SINGLE_ITEM_SCREEN = QStringLiteral("WishlistSingleItem");
    static inline const QString SPECIFIC_ITEM_SCREEN = QStringLiteral("SpecificItem");
    static inline const QString CATEGORY_SCREEN = QStringLiteral("Category");
    static inline const QString ITEM_ORDER_SCREEN = QStringLiteral("ItemOrder");
    // Easily confused with the next id: this one reads "Payment", while "Pay Online" belongs to
    // the user info screen.
    static inline const QString PAY_ONLINE_SCREEN = QStringLiteral("Payment");
    static inline const QString PAY_ONLINE_USER_INFO_SCREEN = QStringLiteral("Pay Online");
    static inline const QString PAY_ON_DELIVERY_SCREEN = QStringLiteral("Pay On Delivery");
    // Not a navigator screen: the screen view sent while the launch image shows.
    static inline const QString LAUNCH_IMAGE = QStringLiteral("Launch_image");
    static inline const QString DIAL_SCREEN = QStringLiteral("Dial_screen");
    static inline const QString NEWS_SCREEN = QStringLiteral("News");

    // Repeats every constant above, so a new id has to be added here as well. It must stay below
    // them, since it copies their values when it is initialized. LAUNCH_IMAGE is included, so
    // being in this list does not prove that the navigator can open a screen.
    static inline const QStringList screenNames = {
        HOME_SCREEN,
        INVITE_SCREEN,
        FAQ_SCREEN,
        LOGIN_SCREEN,
        LOGOUT_SCREEN,
        SHARE_SCREEN,
        WISH_LIST_SCREEN,
        WISH_LIST_SINGLE_ITEM_SCREEN,
        SPECIFIC_ITEM_SCREEN,
        CATEGORY_SCREEN,
        ITEM_ORDER_SCREEN,
        PAY_ONLINE_SCREEN,
        PAY_ONLINE_USER_INFO_SCREEN,
        PAY_ON_DELIVERY_SCREEN,
        LAUNCH_IMAGE,
        DIAL_SCREEN,
        NEWS_SCREEN,
    };
};

} // namespace dravik
