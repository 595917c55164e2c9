/*
 * Holds the texts as constants that callers pass by name, so that a log record and a timing are
 * spelled the same wherever they are used. Each text is distinct, which lets a reader of the log
 * tell the records apart by message alone. The members are inline, so the header defines them
 * without a source file, and the class needs no instance.
 */
#pragma once

#include <QString>

namespace dravik {

// Log names: the messages of log records and the names of the start-up timings.
class ParvelEventTypes {
public:
    // Changing a text here changes what is written from then on, so anything that searches the
    // records by the old text stops matching.
    static inline const QString USER_HOMEPAGE_LOAD_ERROR = QStringLiteral("user_homepage_load_error");
    static inline const QString USER_LIKES_LOAD_ERROR = QStringLiteral("user_likes_load_error");
    static inline const QString USER_LIKES_LOADED = QStringLiteral("user_likes_loaded");
    static inline const QString SPLASH_TAPPED = QStringLiteral("splash_tapped");
    static inline const QString ITEM_LOAD_ERROR = QStringLiteral("item_load_error");
    static inline const QString ITEM_VIEW = QStringLiteral("item_view");
    static inline const QString ITEM_INFO_OPEN = QStringLiteral("item_info_open");
    static inline const QString ITEM_ZOOM_OPEN = QStringLiteral("item_zoom_open");
    static inline const QString FLOX_CONFIG_LOADED = QStringLiteral("flox_config_loaded");
    static inline const QString ITEM_LIKE = QStringLiteral("item_like");
    static inline const QString CATEGORIES_LOAD_ERROR = QStringLiteral("categories_load_error");
    static inline const QString BRANDS_LOADED = QStringLiteral("brands_loaded");
    static inline const QString BRANDS_LOAD_ERROR = QStringLiteral("brands_load_error");
    static inline const QString CATEGORY_ITEMS_LOAD_ERROR = QStringLiteral("category_items_load_error");
    static inline const QString BRAND_ITEMS_LOAD_ERROR = QStringLiteral("brand_items_load_error");
    static inline const QString SPECIFIC_ITEM_INFO_LOAD_ERROR = QStringLiteral("specific_item_info_load_error");
    static inline const QString PUSH_NOTIFICATION_DATA_LOST = QStringLiteral("push_notification_data_lost");
    // Logged by PushNotificationCommand as a warning, with the item and category ids, when an
    // alert's title and message are both blank.
    static inline const QString PUSH_NOTIFICATION_WITHOUT_TEXT = QStringLiteral("push_notification_without_text");
    static inline const QString LOAD_FILTERED_ITEMS = QStringLiteral("load_filtered_items");
    // Used by StartUpCommand as the name of a timing, not as a log message.
    static inline const QString STARTUP_COMMAND_FIRED = QStringLiteral("startup_command_fired");
    static inline const QString SECONDARY_SERVICES_INITIATED = QStringLiteral("secondary_services_initiated");
    static inline const QString SPLASH_HIDDEN = QStringLiteral("splash_hidden");
};

} // namespace dravik
