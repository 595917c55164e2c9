/*
 * Holds the strings that tie a control of these views to its registered look: the view puts the
 * name on the control, and the theme registers a style function under the same name. Being inline,
 * each constant is one object for the whole program, however many files include the header.
 */
#pragma once

#include <QString>

namespace dravik {

// The style names of the ordering, payment, sign-in and share views.
struct OrderStyleNames {
    static inline const QString ITEM_ORDER_CALL_BUTTON_STYLE_NAME = QStringLiteral("ITEM_ORDER_CALL_BUTTON_STYLE_NAME");
    static inline const QString ITEM_ORDER_PAY_ON_DELIVERY_BUTTON_STYLE_NAME
        = QStringLiteral("ITEM_ORDER_PAY_ON_DELIVERY_BUTTON_STYLE_NAME");
    static inline const QString ITEM_ORDER_PAY_WITH_CC_BUTTON_STYLE_NAME
        = QStringLiteral("ITEM_ORDER_PAY_WITH_CC_BUTTON_STYLE_NAME");
    static inline const QString ITEM_ORDER_SUBMIT_BUTTON_STYLE_NAME = QStringLiteral("ITEM_ORDER_SUBMIT_BUTTON_STYLE_NAME");
    // A name selects a whole look, so the error state is a second name and not a flag. The picker
    // and its button each have such a pair; the list has one name for both cases.
    static inline const QString ITEM_ORDER_PICKER_STYLE_NAME = QStringLiteral("ITEM_ORDER_PICKER_STYLE_NAME");
    static inline const QString ITEM_ORDER_PICKER_ERROR_STYLE_NAME = QStringLiteral("ITEM_ORDER_PICKER_ERROR_STYLE_NAME");
    static inline const QString ITEM_ORDER_PICKER_BUTTON_STYLE_NAME = QStringLiteral("ITEM_ORDER_PICKER_BUTTON_STYLE_NAME");
    static inline const QString ITEM_ORDER_PICKER_BUTTON_ERROR_STYLE_NAME
        = QStringLiteral("ITEM_ORDER_PICKER_BUTTON_ERROR_STYLE_NAME");
    static inline const QString ITEM_ORDER_PICKER_LIST_STYLE_NAME = QStringLiteral("ITEM_ORDER_PICKER_LIST_STYLE_NAME");
    // Carried by the form inputs; nothing is registered under it, so the input's class look applies.
    static inline const QString ITEM_ORDER_INPUT_STYLE_NAME = QStringLiteral("ITEM_ORDER_INPUT_STYLE_NAME");
    // Not the same key as CENTERED_LABEL_SMALL_STYLE_NAME below, so links can look different from
    // plain small labels.
    static inline const QString CENTERED_LINK_LABEL_SMALL_STYLE_NAME = QStringLiteral("CENTERED_LINK_LABEL_SMALL_STYLE_NAME");
    static inline const QString SIMPLE_WHITE_BUTTON = QStringLiteral("SIMPLE_WHITE_BUTTON");
    // The one constant here whose value differs from its name: the string has no underscore
    // between CHECK and BOX. Use the constant rather than typing the string.
    static inline const QString PAYMENT_METHOD_CHECK_BOX = QStringLiteral("PAYMENT_METHOD_CHECKBOX");
    static inline const QString PAYMENT_METHOD_GIFT_MESSAGE_INPUT = QStringLiteral("PAYMENT_METHOD_GIFT_MESSAGE_INPUT");
    static inline const QString LOGIN_SCREEN_BUTTON_LOGIN_STYLE_NAME = QStringLiteral("LOGIN_SCREEN_BUTTON_LOGIN_STYLE_NAME");
    static inline const QString SHARE_SCREEN_BUTTON_FACEBOOK_STYLE_NAME
        = QStringLiteral("SHARE_SCREEN_BUTTON_FACEBOOK_STYLE_NAME");
    static inline const QString SHARE_SCREEN_BUTTON_SHARE_STYLE_NAME = QStringLiteral("SHARE_SCREEN_BUTTON_SHARE_STYLE_NAME");
    // Registered, carried by no control.
    static inline const QString LOGIN_SCREEN_BUTTON_FACEBOOK_STYLE_NAME
        = QStringLiteral("LOGIN_SCREEN_BUTTON_FACEBOOK_STYLE_NAME");
    // Close to LOGIN_SCREEN_BUTTON_FACEBOOK_STYLE_NAME above, yet a separate key; mixing them up
    // compiles and picks another look.
    static inline const QString FACEBOOK_LOGIN_BUTTON_STYLE_NAME = QStringLiteral("FACEBOOK_LOGIN_BUTTON_STYLE_NAME");
    static inline const QString FACEBOOK_SHARE_BUTTON_STYLE_NAME = QStringLiteral("FACEBOOK_SHARE_BUTTON_STYLE_NAME");

    // Styles of the shell that these views carry.
    static inline const QString CENTERED_LABEL_STYLE_NAME = QStringLiteral("CENTERED_LABEL_STYLE_NAME");
    // initializeShellStyles registers this name and the one above as written-out literals, so a
    // changed value here must be changed there too; the compiler does not notice a difference.
    static inline const QString CENTERED_LABEL_SMALL_STYLE_NAME = QStringLiteral("CENTERED_LABEL_SMALL_STYLE_NAME");
};

} // namespace dravik
