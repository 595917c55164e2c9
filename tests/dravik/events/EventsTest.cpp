/*
 * Pins down what the event classes promise to the code that sends and receives them: the string
 * behind each listed type constant, the payload that survives a copy and a trip over a dispatcher,
 * the values left when constructor arguments are omitted, and what the text form reveals. The copy
 * test clones an event, passes the clone through deliver() and casts the result back to its
 * concrete class, because the bus hands listeners a base pointer. Items are compared by pointer,
 * so a clone is expected to share them with the original. The tests keep no state in common and
 * can run in any order.
 */
#include "dravik/controller/event/AlertEvent.h"
#include "dravik/controller/event/BrandsLoadedEvent.h"
#include "dravik/controller/event/CategoriesLoadedEvent.h"
#include "dravik/controller/event/CouponEvent.h"
#include "dravik/controller/event/DeepLinkEvent.h"
#include "dravik/controller/event/EmailSubmitEvent.h"
#include "dravik/controller/event/FilterEvent.h"
#include "dravik/controller/event/InventoryEvent.h"
#include "dravik/controller/event/ItemLikeChangeEvent.h"
#include "dravik/controller/event/ItemOrderEvent.h"
#include "dravik/controller/event/ItemRequestEvent.h"
#include "dravik/controller/event/ItemsLoadedEvent.h"
#include "dravik/controller/event/LinkNavigationEvent.h"
#include "dravik/controller/event/NavigationEvent.h"
#include "dravik/controller/event/PopupEvent.h"
#include "dravik/controller/event/PushNotificationEvent.h"
#include "dravik/controller/event/ScreenHistoryEvent.h"
#include "dravik/controller/event/ShareEvent.h"
#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/controller/event/UserDataLoadEvent.h"
#include "dravik/controller/event/UserDataLoadedEvent.h"
#include "dravik/controller/event/UserDataModelEvent.h"
#include "platform/mvc/EventDispatcher.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QSet>

using namespace dravik;
using platform::mvc::EventPtr;

namespace {

// Each call builds a separate object, so two items with the same id still differ when compared as
// pointers. The pictures object is present but empty, which leaves the id as the only value a test
// can look for.
ItemVOPtr makeItem(const char* id)
{
    return std::make_shared<ItemVO>(QJsonObject { { "id", id }, { "pictures", QJsonObject() } });
}

// Dispatches the event on a real bus and gives back what the listener of its type received.
EventPtr deliver(const EventPtr& event)
{
    // The bus lives only for this call, and so does its listener, which holds a reference to the
    // local variable below.
    platform::mvc::EventDispatcher bus;
    EventPtr received;
    // Registering under the event's own type means the listener matches whatever type the event
    // carries, so a caller that cares about the type must check it on the result.
    bus.addEventListener(event->type(), [&](const EventPtr& e) { received = e; });
    bus.dispatchEvent(event);
    // The listener has to run inside dispatchEvent() for this to be filled. If it was not called
    // the pointer is still null, the caller's cast gives null as well, and its ASSERT_TRUE stops
    // the test before the payload is read.
    return received;
}

} // namespace

// Listeners are found by these strings at run time, so the compiler cannot notice a changed one.
// The expected texts are written out because they do not always follow the constant's name:
// NAVIGATE_TO_LINK is "navigate it!" and BRANDS_LOADED has its class name as a prefix.
TEST(Events, TypeStrings)
{
    const std::vector<std::pair<QString, const char*>> types = {
        { ScreenHistoryEvent::NAVIGATE_BACK, "NAVIGATE_BACK" },
        { BrandsLoadedEvent::BRANDS_LOADED, "BrandsLoadedEvent.brands_loaded" },
        { UserDataLoadEvent::USER_DATA_LIKES_LOAD, "USER_DATA_LIKES_LOAD" },
        { UserDataLoadEvent::USER_DATA_LIKES_BEGIN_LOADING, "USER_DATA_LIKES_BEGIN_LOADING" },
        { InventoryEvent::LOAD_CATEGORY, "LOAD_CATEGORY" },
        { InventoryEvent::LOAD_COLLECTION, "LOAD_COLLECTION" },
        { InventoryEvent::LOAD_FRESH_ITEMS_LIST, "LOAD_FRESH_ITEMS_LIST" },
        { InventoryEvent::ITEMS_UPDATED, "ITEMS_UPDATED" },
        { InventoryEvent::ITEMS_ADDED_NEXT, "ITEMS_ADDED_NEXT" },
        { InventoryEvent::ITEMS_ADDED_PREV, "ITEMS_ADDED_PREV" },
        { InventoryEvent::ITEMS_CLEARED, "ITEMS_CLEARED" },
        { InventoryEvent::CATEGORIES_UPDATED, "CATEGORIES_UPDATED" },
        { InventoryEvent::BRANDS_UPDATED, "BRANDS_UPDATED" },
        { InventoryEvent::CATEGORY_PUSHED, "CATEGORY_PUSHED" },
        { InventoryEvent::LOAD_MORE_ITEMS, "LOAD_MORE_ITEMS" },
        { InventoryEvent::MORE_ITEMS_START_LOADING, "MORE_ITEMS_START_LOADING" },
        { InventoryEvent::SPECIFIC_ITEM_INFO_LOAD, "SPECIFIC_ITEM_INFO_LOAD" },
        { InventoryEvent::SPECIFIC_ITEM_INFO_LOAD_COMPLETE, "SPECIFIC_ITEM_INFO_LOAD_COMPLETE" },
        { ItemRequestEvent::ITEM_CALL_TAPPED, "ITEM_CALL_TAPPED" },
        { DeepLinkEvent::DEEP_LINK_INITIATED, "deep_link_initiated" },
        { NavigationEvent::BACK_PRESSED, "BACK_PRESSED" },
        { UserDataLoadedEvent::USER_DATA_LIKES_LOAD_COMPLETE, "USER_DATA_LIKES_LOAD_COMPLETE" },
        { UserDataLoadedEvent::USER_DATA_HOMEPAGE_LOAD_COMPLETE, "USER_DATA_HOMEPAGE_LOAD_COMPLETE" },
        { EmailSubmitEvent::SUBMIT_EMAIL_TRIGGERED, "SUBMIT_EMAIL_TRIGGERED" },
        { EmailSubmitEvent::REGISTER_EMAIL_TRIGGERED, "REGISTER_EMAIL_TRIGGERED" },
        { EmailSubmitEvent::FACEBOOK_BUTTON_TRIGGERED, "FACEBOOK_BUTTON_TRIGGERED" },
        { ShowScreenEvent::SHOW, "SHOW" },
        { ShowScreenEvent::HIDE_SPLASH, "HIDE_SPLASH" },
        { ShareEvent::ITEM_SHARE_TAPPED, "ITEM_SHARE_TAPPED" },
        { ShareEvent::EMAIL_SHARE, "EMAIL_SHARE" },
        { ShareEvent::FACEBOOK_SHARE, "FACEBOOK_SHARE" },
        { LinkNavigationEvent::NAVIGATE_TO_LINK, "navigate it!" },
        { CategoriesLoadedEvent::CATEGORIES_LOADED, "CategoriesLoadedEvent.categories_loaded" },
        { FilterEvent::CLEAR, "CLEAR" },
        { FilterEvent::SHOW_HEADER, "SHOW_HEADER" },
        { FilterEvent::HIDE_HEADER, "HIDE_HEADER" },
        { ItemLikeChangeEvent::ITEM_LIKE_CHANGE, "ITEM_LIKE_CHANGE" },
        { ItemsLoadedEvent::NEXT_ITEMS_LOADED, "NEXT_ITEMS_LOADED" },
        { ItemsLoadedEvent::PREV_ITEMS_LOADED, "PREV_ITEMS_LOADED" },
        { ItemsLoadedEvent::ITEMS_LOADED, "ItemsLoadedEvent.items_loaded" },
        { CouponEvent::VALIDATION_RESULT, "VALIDATION_RESULT" },
        { PushNotificationEvent::PUSH_NOTIFICATION_SHOW_ITEM, "PUSH_NOTIFICATION_SHOW_ITEM" },
        { ItemOrderEvent::ORDER_ID_RESULT, "ORDER_ID_RESULT" },
        { AlertEvent::SHOW_VERIFICATION, "SHOW_VERIFICATION" },
        { AlertEvent::EMAIL_NOT_SUPPORTED, "EMAIL_NOT_SUPPORTED" },
        { AlertEvent::SHOW_OFFLINE, "SHOW_OFFLINE" },
        { AlertEvent::SHOW_LOGOUT, "SHOW_LOGOUT" },
        { AlertEvent::SHOW_LOGIN_SUCCESS, "SHOW_LOGIN_SUCCESS" },
        { AlertEvent::SHOW_PUSH_NOTIFICATION, "SHOW_PUSH_NOTIFICATION" },
        { AlertEvent::ORDER_PLACED, "ORDER_PLACED" },
        { AlertEvent::CREDIT_CARD_ERROR, "CREDIT_CARD_ERROR" },
        { AlertEvent::ORDER_FAILED, "ORDER_FAILED" },
        { PopupEvent::SHOW_UPDATE, "show_update" },
        { PopupEvent::FORCE_UPDATE, "force_update" },
        { PopupEvent::CLOSE_POPUP, "close_popup" },
        { PopupEvent::CANCEL_POPUP, "cancel_popup" },
        { PopupEvent::CLOSE_ITEM_INFO_POPUP, "close_item_info_popup" },
        { PopupEvent::SHOW_POPUP, "show_popup" },
        { UserDataModelEvent::USER_AVATAR_AVAILABLE, "USER_AVATAR_AVAILABLE" },
        { UserDataModelEvent::USER_LIKES_UPDATE, "USER_LIKES_UPDATE" },
        { UserDataModelEvent::USER_LIKES_ITEM_UPDATE, "USER_LIKES_ITEM_UPDATE" },
        { UserDataModelEvent::USER_HOMEPAGE_UPDATE, "USER_HOMEPAGE_UPDATE" },
    };
    // Collects the values of the constants themselves, not the expected texts, so a clash between
    // two classes shows up even though each class is declared separately.
    QSet<QString> distinct;
    for (const auto& [constant, text] : types) {
        EXPECT_EQ(constant, QString::fromUtf8(text));
        distinct.insert(constant);
    }
    // Guards the table against a row lost by accident. Adding a constant means adding its row and
    // raising both counts.
    EXPECT_EQ(types.size(), 62u);
    // A set drops duplicates, so the two sizes agree only if no two constants share a string. If
    // two popup constants had the same text, this would be 61, and a listener for one would also
    // receive the other.
    EXPECT_EQ(distinct.size(), 62);
}

// Every block follows the same steps: build, clone, deliver, cast, compare. A field added to one
// of these classes but forgotten in its clone() goes unnoticed until it is set and compared here.
TEST(Events, StoredEventsArriveAgainWithTheirWholePayload)
{
    const ItemVOPtr item = makeItem("A17");
    auto filter = std::make_shared<FilterVO>();
    auto items = std::make_shared<ItemVOList>(ItemVOList { item });

    // The constructor takes only the type, screen id and title. The remaining payload is in public
    // fields set afterwards, which clone() has to carry over as well; they get values that differ
    // from an empty event, such as an offset of 20.
    auto show = std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, "Category", "Rings");
    show->itemVO = item;
    show->filterVO = filter;
    show->showFilterHeader = true;
    show->items = items;
    show->offset = 20;
    show->idOfCurrentItemInCategoryScreen = "A17";
    {
        // The cast succeeds only if clone() made a ShowScreenEvent. A clone() that fell back to a
        // base class would give null here.
        const auto copy = std::dynamic_pointer_cast<ShowScreenEvent>(deliver(show->clone()));
        ASSERT_TRUE(copy);
        // Proves that a second object arrived, so later changes to the stored event's own fields
        // do not reach the one already sent.
        EXPECT_NE(copy, show);
        EXPECT_EQ(copy->type(), "SHOW");
        EXPECT_EQ(copy->screenId(), "Category");
        EXPECT_EQ(copy->screenTitle(), "Rings");
        // Pointer comparison: the copy refers to the same item, and likewise to the same filter
        // and list below. The copy is shallow, so a change made inside one of those shared objects
        // is seen through both events.
        EXPECT_EQ(copy->itemVO, item);
        EXPECT_EQ(copy->filterVO, filter);
        EXPECT_TRUE(copy->showFilterHeader);
        EXPECT_EQ(copy->items, items);
        EXPECT_EQ(copy->offset, 20);
        EXPECT_EQ(copy->idOfCurrentItemInCategoryScreen, "A17");
    }
    {
        auto like = std::make_shared<ItemLikeChangeEvent>(ItemLikeChangeEvent::ITEM_LIKE_CHANGE, item, false);
        const auto copy = std::dynamic_pointer_cast<ItemLikeChangeEvent>(deliver(like->clone()));
        ASSERT_TRUE(copy);
        EXPECT_NE(copy, like);
        EXPECT_EQ(copy->itemVO(), item);
        EXPECT_FALSE(copy->liked());
    }
    {
        auto call = std::make_shared<ItemRequestEvent>(ItemRequestEvent::ITEM_CALL_TAPPED, item);
        const auto copy = std::dynamic_pointer_cast<ItemRequestEvent>(deliver(call->clone()));
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->type(), "ITEM_CALL_TAPPED");
        EXPECT_EQ(copy->itemVO(), item);
    }
    {
        auto share = std::make_shared<ShareEvent>(ShareEvent::ITEM_SHARE_TAPPED, "A17", "http://x/o.jpg", "A ring");
        const auto copy = std::dynamic_pointer_cast<ShareEvent>(deliver(share->clone()));
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->itemID(), "A17");
        EXPECT_EQ(copy->url(), "http://x/o.jpg");
        EXPECT_EQ(copy->title(), "A ring");
    }
    {
        auto back = std::make_shared<ScreenHistoryEvent>(ScreenHistoryEvent::NAVIGATE_BACK);
        const auto copy = std::dynamic_pointer_cast<ScreenHistoryEvent>(deliver(back->clone()));
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->type(), "NAVIGATE_BACK");
    }
    {
        // The item is the last argument, after a bool, so it has to be carried separately from the
        // arguments the base event needs.
        auto update = std::make_shared<UserDataModelEvent>(UserDataModelEvent::USER_LIKES_ITEM_UPDATE, false, item);
        const auto copy = std::dynamic_pointer_cast<UserDataModelEvent>(deliver(update->clone()));
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->itemVO(), item);
    }
}

TEST(Events, ConstructorDefaults)
{
    const ShareEvent share(ShareEvent::FACEBOOK_SHARE);
    // QString tells null from empty, and isEmpty() is true for both, hence the second check. The
    // omitted id must be an empty string here, while the ids checked with isNull() further down
    // must be null.
    EXPECT_TRUE(share.itemID().isEmpty() && !share.itemID().isNull());
    EXPECT_TRUE(share.url().isEmpty() && share.title().isEmpty());

    const ShowScreenEvent splash(ShowScreenEvent::HIDE_SPLASH);
    EXPECT_TRUE(splash.screenId().isEmpty());
    EXPECT_TRUE(splash.screenTitle().isEmpty());
    EXPECT_FALSE(splash.bubbles());
    EXPECT_FALSE(splash.cancelable());
    // The pointers are joined with "or", so a single one that is set makes the check fail.
    EXPECT_FALSE(splash.itemVO || splash.filterVO || splash.items);
    EXPECT_TRUE(splash.idOfCurrentItemInCategoryScreen.isNull());

    // With no maximum given the value is -1, which cannot be confused with a real count of 0.
    EXPECT_EQ(ItemsLoadedEvent(ItemsLoadedEvent::ITEMS_LOADED).maxCount(), -1);
    EXPECT_FALSE(UserDataModelEvent(UserDataModelEvent::USER_LIKES_UPDATE).itemVO());
    // Passing a null item explicitly must give the same result as leaving it out in the line
    // above.
    EXPECT_FALSE(UserDataModelEvent(UserDataModelEvent::USER_LIKES_UPDATE, false, nullptr).itemVO());

    const InventoryEvent inventory(InventoryEvent::LOAD_MORE_ITEMS);
    EXPECT_EQ(inventory.offset(), 0);
    EXPECT_FALSE(inventory.data() || inventory.item() || inventory.items());
    EXPECT_TRUE(inventory.itemId().isNull() && inventory.collectionId().isNull());

    EXPECT_TRUE(PopupEvent(PopupEvent::CLOSE_POPUP).popupType.isEmpty());
    // Only the name is omitted; the email and password have to be passed, here as empty strings.
    EXPECT_TRUE(EmailSubmitEvent(EmailSubmitEvent::REGISTER_EMAIL_TRIGGERED, "", "").name().isEmpty());
}

// The text form is what ends up in messages and traces, so it must identify the event and its
// payload without exposing the password.
TEST(Events, TextFormNamesTheClassAndNeverThePassword)
{
    const EmailSubmitEvent submit(EmailSubmitEvent::SUBMIT_EMAIL_TRIGGERED, "a@b.in", "s3cret-Pa55", "Asha");
    EXPECT_FALSE(submit.toString().contains("s3cret-Pa55"));
    // Shows that the event still holds the password, so its absence from the text is not simply
    // because the value was lost.
    EXPECT_EQ(submit.password(), "s3cret-Pa55");

    const ItemVOPtr item = makeItem("A17");
    // Each event is paired with fragments its text must contain. Only fragments are compared, so
    // their order and the punctuation between them may change, except where a fragment includes
    // it, as the quoted liked value does. The request event has a null item, so toString() must
    // cope without one.
    const std::vector<std::pair<EventPtr, QStringList>> cases = {
        { std::make_shared<ShareEvent>(ShareEvent::ITEM_SHARE_TAPPED, "A17", "http://x", "Ring"),
            { "ShareEvent", "ITEM_SHARE_TAPPED", "A17", "http://x", "Ring" } },
        { std::make_shared<ItemLikeChangeEvent>(ItemLikeChangeEvent::ITEM_LIKE_CHANGE, item, true),
            { "ItemLikeChangeEvent", "A17", "liked=\"true\"" } },
        { std::make_shared<ItemRequestEvent>(ItemRequestEvent::ITEM_CALL_TAPPED, nullptr),
            { "ItemRequestEvent", "ITEM_CALL_TAPPED" } },
        { std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, "Category", "Rings"),
            { "ShowScreenEvent", "Category", "Rings" } },
        { std::make_shared<ScreenHistoryEvent>(ScreenHistoryEvent::NAVIGATE_BACK),
            { "ScreenHistoryEvent", "NAVIGATE_BACK" } },
        { std::make_shared<UserDataModelEvent>(UserDataModelEvent::USER_LIKES_ITEM_UPDATE, false, item),
            { "UserDataModelEvent", "A17" } },
    };
    for (const auto& [event, parts] : cases) {
        const QString text = event->toString();
        // Adds the full text to any failure in the inner loop, where the message by itself would
        // name only the missing fragment.
        SCOPED_TRACE(text.toStdString());
        for (const QString& part : parts)
            EXPECT_TRUE(text.contains(part)) << part.toStdString();
    }
}
