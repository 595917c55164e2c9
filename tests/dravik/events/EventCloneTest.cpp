// Every event class clones to its own class with its whole payload, so an event a screen passes on
// while it travels (or a stored one sent again) reaches its listener as it was sent.

#include "dravik/controller/event/AlertEvent.h"
#include "dravik/controller/event/BrandsLoadedEvent.h"
#include "dravik/controller/event/CategoriesLoadedEvent.h"
#include "dravik/controller/event/ContextEvent.h"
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
#include "dravik/service/flox/FloxEvent.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/TouchEvent.h"
#include "platform/extensions/DeepLinkExtension.h"
#include "platform/extensions/FacebookExtension.h"
#include "platform/extensions/PushExtension.h"
#include "platform/gestures/TapGesture.h"
#include "platform/runtime/PictureLoader.h"
#include "platform/runtime/RuntimeEvent.h"
#include "platform/ui/Alert.h"
#include "platform/ui/List.h"
#include "platform/ui/ListCollection.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <functional>
#include <typeindex>

using namespace dravik;
using platform::mvc::Event;
using platform::mvc::EventPtr;
namespace display = platform::display;

namespace {

// The payload objects are shared, so their addresses say whether the same ones arrived.
template <class P>
QString address(const std::shared_ptr<P>& p)
{
    // Hexadecimal address of the object, or "null". Two events match only if they point to the
    // same object, so a clone that copies the object deeply fails, as does one that drops it.
    return p ? QString::number(reinterpret_cast<quintptr>(p.get()), 16) : QStringLiteral("null");
}

// The type followed by the flags that are set: an event with both reads as its type and then "
// bubbles cancelable". A clone that keeps the payload but loses a flag therefore gives a different
// text.
QString flags(const Event& e)
{
    return e.type() + (e.bubbles() ? QStringLiteral(" bubbles") : QString())
        + (e.cancelable() ? QStringLiteral(" cancelable") : QString());
}

// One event class under test with its class hidden behind functions, so that a single test body
// serves them all. make builds a new event on each call, and payload turns an event into text that
// can be compared.
struct CloneCase {
    const char* name;
    std::type_index type;
    std::function<EventPtr()> make;
    // The event's class flags and payload as text; empty when the event is not of the case's class.
    std::function<QString(const Event&)> payload;
};

// Builds a case from functions that know the concrete class. E has to be named by the caller,
// because it cannot be deduced from a lambda.
template <class E>
CloneCase clone(const char* name, std::function<std::shared_ptr<E>()> make, std::function<QString(const E&)> payload)
{
    return { name, typeid(E), [make] { return EventPtr(make()); },
        [payload](const Event& e) {
            // The cast gives null for an unrelated class, but it also accepts a subclass of E. The
            // typeid comparison on the next line narrows it to exactly E. A matching event always
            // yields at least the bar, so even one without a payload, such as ContextEvent, never
            // gives the empty text that marks a wrong class.
            const auto* typed = dynamic_cast<const E*>(&e);
            return typed && typeid(e) == typeid(E) ? flags(e) + QLatin1Char('|') + payload(*typed) : QString();
        } };
}

// An item from the smallest JSON these tests need: an id and an empty pictures object. The cases
// compare items by address, so the id serves mainly to tell the two items apart when reading.
ItemVOPtr makeItem(const char* id)
{
    return std::make_shared<ItemVO>(QJsonObject { { "id", id }, { "pictures", QJsonObject() } });
}

// Shared across cases and made on first use, once the application exists; the addresses stay
// valid for the whole run.
struct Payloads {
    // Members are initialized in the order they are declared, and the list below takes this item,
    // so it has to stay above the list.
    ItemVOPtr item = makeItem("A17");
    ItemVOListPtr items = std::make_shared<ItemVOList>(ItemVOList { item, makeItem("B2") });
    FilterVOPtr filter = std::make_shared<FilterVO>();
    CategoryVOListPtr categories = std::make_shared<CategoryVOList>();
    BrandVOListPtr brands = std::make_shared<BrandVOList>();
    CouponVOPtr coupon = std::make_shared<CouponVO>("C10", 100, 10, 900, 500);
    LinkNavigationVOPtr link = std::make_shared<LinkNavigationVO>();
    HomePageVOPtr homePage = std::make_shared<HomePageVO>(QJsonArray());
    // Must stay above the gesture, which is constructed on it.
    std::shared_ptr<display::Sprite> target = std::make_shared<display::Sprite>();
    std::shared_ptr<platform::gestures::TapGesture> gesture = std::make_shared<platform::gestures::TapGesture>(target);
    platform::ui::ControlPtr renderer = std::make_shared<platform::ui::Control>();
};

// The static is built by the first call, and the cases call it only inside their make functions.
// Building the list of cases thus creates no sprite, gesture or control; that happens when the
// first test needing one runs. Do not call it directly in the body of cases().
const Payloads& shared()
{
    static const Payloads payloads;
    return payloads;
}

// Each entry pairs a maker with a function that writes out the payload. When an event class gains
// a field, set it in the maker to something other than its default and add it to the text; a field
// missing from either place can be lost by clone() unnoticed.
std::vector<CloneCase> cases()
{
    return {
        // Application events.
        clone<AlertEvent>("AlertEvent", [] { return std::make_shared<AlertEvent>(AlertEvent::CREDIT_CARD_ERROR, QVariant("Declined")); },
            [](const AlertEvent& e) { return e.data().toString(); }),
        clone<BrandsLoadedEvent>("BrandsLoadedEvent", [] { return std::make_shared<BrandsLoadedEvent>(BrandsLoadedEvent::BRANDS_LOADED, shared().brands); },
            [](const BrandsLoadedEvent& e) { return address(e.brandsList()); }),
        clone<CategoriesLoadedEvent>("CategoriesLoadedEvent",
            [] { return std::make_shared<CategoriesLoadedEvent>(CategoriesLoadedEvent::CATEGORIES_LOADED, shared().categories); },
            [](const CategoriesLoadedEvent& e) { return address(e.categoriesList()); }),
        clone<ContextEvent>("ContextEvent", [] { return std::make_shared<ContextEvent>(ContextEvent::LOGIN_SUCCEEDED, true, true); },
            [](const ContextEvent&) { return QString(); }),
        clone<CouponEvent>("CouponEvent", [] { return std::make_shared<CouponEvent>(CouponEvent::VALIDATION_RESULT, shared().coupon); },
            [](const CouponEvent& e) { return address(e.coupon()); }),
        clone<DeepLinkEvent>("DeepLinkEvent",
            [] { return std::make_shared<DeepLinkEvent>(DeepLinkEvent::DEEP_LINK_INITIATED, "open_item", QVariant("12")); },
            [](const DeepLinkEvent& e) { return e.actionID() + ',' + e.actionData().toString(); }),
        clone<EmailSubmitEvent>("EmailSubmitEvent",
            [] { return std::make_shared<EmailSubmitEvent>(EmailSubmitEvent::SUBMIT_EMAIL_TRIGGERED, "a@b.in", "pw", "Asha"); },
            [](const EmailSubmitEvent& e) { return e.email() + ',' + e.password() + ',' + e.name(); }),
        clone<FilterEvent>("FilterEvent", [] { return std::make_shared<FilterEvent>(FilterEvent::SHOW_HEADER, shared().filter); },
            [](const FilterEvent& e) { return address(e.filterVO()); }),
        clone<InventoryEvent>("InventoryEvent",
            [] {
                // The constructor takes the categories and the offset; the other four values come
                // through setters. A clone that merely repeats the constructor call would lose
                // those four.
                auto e = std::make_shared<InventoryEvent>(InventoryEvent::LOAD_MORE_ITEMS, shared().categories, 30);
                e->setItem(shared().item);
                e->setItemId("A17");
                e->setCollectionId("summer");
                e->setItems(shared().items);
                return e;
            },
            [](const InventoryEvent& e) {
                // Writes the fields in one fixed order, separated by commas, so that swapped
                // values show too. Here the offset reads 30, the item id A17 and the collection id
                // summer, with addresses for the shared objects.
                return address(e.data()) + ',' + QString::number(e.offset()) + ',' + address(e.item()) + ',' + e.itemId() + ','
                    + e.collectionId() + ',' + address(e.items());
            }),
        clone<ItemOrderEvent>("ItemOrderEvent", [] { return std::make_shared<ItemOrderEvent>(ItemOrderEvent::ORDER_ID_RESULT, "O-9", "4500"); },
            [](const ItemOrderEvent& e) { return e.orderId() + ',' + e.price(); }),
        clone<ItemsLoadedEvent>("ItemsLoadedEvent", [] { return std::make_shared<ItemsLoadedEvent>(ItemsLoadedEvent::ITEMS_LOADED, shared().items, 46); },
            [](const ItemsLoadedEvent& e) { return address(e.itemsList()) + ',' + QString::number(e.maxCount()); }),
        clone<LinkNavigationEvent>("LinkNavigationEvent",
            [] { return std::make_shared<LinkNavigationEvent>(LinkNavigationEvent::NAVIGATE_TO_LINK, shared().link); },
            [](const LinkNavigationEvent& e) { return address(e.linkNavigation); }),
        clone<NavigationEvent>("NavigationEvent",
            [] {
                // The title and screen id go through the constructor, the item through a setter
                // and the filter straight into a public field, so clone() has three kinds of state
                // to carry over.
                auto e = std::make_shared<NavigationEvent>(NavigationEvent::BACK_PRESSED, "Category", "Rings");
                e->setItemVO(shared().item);
                e->filterVO = shared().filter;
                return e;
            },
            [](const NavigationEvent& e) {
                return e.requestedScreen() + ',' + e.requestedScreenTitle() + ',' + address(e.itemVO()) + ',' + address(e.filterVO);
            }),
        clone<PopupEvent>("PopupEvent", [] { return std::make_shared<PopupEvent>(PopupEvent::SHOW_POPUP, "Share_popup"); },
            [](const PopupEvent& e) { return e.popupType; }),
        clone<PushNotificationEvent>("PushNotificationEvent",
            [] { return std::make_shared<PushNotificationEvent>(PushNotificationEvent::PUSH_NOTIFICATION_SHOW_ITEM, QVariant(12)); },
            [](const PushNotificationEvent& e) { return e.data().toString(); }),
        clone<UserDataLoadEvent>("UserDataLoadEvent", [] { return std::make_shared<UserDataLoadEvent>(UserDataLoadEvent::USER_DATA_LIKES_LOAD); },
            [](const UserDataLoadEvent&) { return QString(); }),
        clone<UserDataLoadedEvent>("UserDataLoadedEvent",
            [] {
                // The constructor is given the type alone. Both payload objects are assigned
                // afterwards, so a clone built from the type would arrive with two "null" texts.
                auto e = std::make_shared<UserDataLoadedEvent>(UserDataLoadedEvent::USER_DATA_LIKES_LOAD_COMPLETE);
                e->likes = shared().items;
                e->homePage = shared().homePage;
                return e;
            },
            [](const UserDataLoadedEvent& e) { return address(e.likes) + ',' + address(e.homePage); }),
        clone<FloxEvent>("FloxEvent", [] { return std::make_shared<FloxEvent>(FloxEvent::CONFIRMATION_SENT, "a@b.in"); },
            [](const FloxEvent& e) { return e.data; }),
        // The six stored classes, with clones of their own.
        clone<ScreenHistoryEvent>("ScreenHistoryEvent", [] { return std::make_shared<ScreenHistoryEvent>(ScreenHistoryEvent::NAVIGATE_BACK); },
            [](const ScreenHistoryEvent&) { return QString(); }),
        clone<ItemRequestEvent>("ItemRequestEvent", [] { return std::make_shared<ItemRequestEvent>(ItemRequestEvent::ITEM_CALL_TAPPED, shared().item); },
            [](const ItemRequestEvent& e) { return address(e.itemVO()); }),
        clone<ShowScreenEvent>("ShowScreenEvent",
            [] {
                // The constructor sets the screen id and title, and six public fields are filled
                // in afterwards. Each of the six must be copied by the class's own clone(), so a
                // new field there needs a line here and in the text below.
                auto e = std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, "SpecificItem", "Rings");
                e->itemVO = shared().item;
                e->filterVO = shared().filter;
                e->showFilterHeader = true;
                e->items = shared().items;
                e->offset = 20;
                e->idOfCurrentItemInCategoryScreen = "B2";
                return e;
            },
            [](const ShowScreenEvent& e) {
                // The flag is written as a number. After the bar the text reads SpecificItem,
                // Rings, two addresses, 1, the address of the list, 20 and B2.
                return e.screenId() + ',' + e.screenTitle() + ',' + address(e.itemVO) + ',' + address(e.filterVO) + ','
                    + QString::number(e.showFilterHeader) + ',' + address(e.items) + ',' + QString::number(e.offset) + ','
                    + e.idOfCurrentItemInCategoryScreen;
            }),
        clone<ShareEvent>("ShareEvent",
            [] { return std::make_shared<ShareEvent>(ShareEvent::ITEM_SHARE_TAPPED, "A17", "http://x/o.jpg", "A ring"); },
            [](const ShareEvent& e) { return e.itemID() + ',' + e.url() + ',' + e.title(); }),
        clone<ItemLikeChangeEvent>("ItemLikeChangeEvent",
            [] { return std::make_shared<ItemLikeChangeEvent>(ItemLikeChangeEvent::ITEM_LIKE_CHANGE, shared().item, true); },
            [](const ItemLikeChangeEvent& e) { return address(e.itemVO()) + ',' + QString::number(e.liked()); }),
        clone<UserDataModelEvent>("UserDataModelEvent",
            [] { return std::make_shared<UserDataModelEvent>(UserDataModelEvent::USER_LIKES_ITEM_UPDATE, true, shared().item); },
            [](const UserDataModelEvent& e) { return address(e.itemVO()); }),
        // Events of the platform layer.
        clone<display::Event>("DisplayEvent", [] { return std::make_shared<display::Event>(display::Event::CHANGE, true, QVariant("v")); },
            [](const display::Event& e) { return e.data().toString(); }),
        clone<display::EnterFrameEvent>("EnterFrameEvent", [] { return std::make_shared<display::EnterFrameEvent>(16.5); },
            [](const display::EnterFrameEvent& e) { return QString::number(e.passedTime()); }),
        clone<display::ResizeEvent>("ResizeEvent", [] { return std::make_shared<display::ResizeEvent>(640, 960); },
            [](const display::ResizeEvent& e) { return QString::number(e.width()) + 'x' + QString::number(e.height()); }),
        clone<display::TouchEvent>("TouchEvent",
            [] { return std::make_shared<display::TouchEvent>(std::vector<display::TouchPtr> { std::make_shared<display::Touch>(3) }, 7.5); },
            [](const display::TouchEvent& e) {
                // The touch is compared by address, so the clone must hold the same Touch object
                // and not a copy of it, which keeps later changes to that touch visible through
                // both events. The count of 1 and the time of 7.5 follow.
                return address(e.touches().at(0)) + ',' + QString::number(e.touches().size()) + ',' + QString::number(e.timestamp());
            }),
        clone<platform::runtime::RuntimeEvent>("RuntimeEvent",
            [] { return std::make_shared<platform::runtime::RuntimeEvent>(platform::runtime::RuntimeEvent::EXITING, true); },
            [](const platform::runtime::RuntimeEvent&) { return QString(); }),
        clone<platform::runtime::KeyboardEvent>("KeyboardEvent",
            [] { return std::make_shared<platform::runtime::KeyboardEvent>(platform::runtime::Keyboard::BACK); },
            [](const platform::runtime::KeyboardEvent& e) { return QString::number(e.keyCode()); }),
        clone<platform::runtime::PictureEvent>("PictureEvent",
            [] {
                // Carries an address, a picture and an error text together, though the type is an
                // error, so that one case covers all three parts of the payload.
                return std::make_shared<platform::runtime::PictureEvent>(platform::runtime::PictureEvent::IO_ERROR,
                    QUrl("http://x/p.jpg"), QImage(4, 3, QImage::Format_ARGB32), "timed out");
            },
            [](const platform::runtime::PictureEvent& e) {
                // The width, 4, stands for the picture. An image constructed from just a size and
                // a format has uninitialized pixels, so their values would mean nothing in a
                // comparison.
                return e.url().toString() + ',' + QString::number(e.image().width()) + ',' + e.errorText();
            }),
        clone<platform::extensions::PushExtensionEvent>("PushExtensionEvent",
            [] {
                // Title, text and custom data travel in one notification object; the payload
                // function reads them back through the event's separate getters.
                return std::make_shared<platform::extensions::PushExtensionEvent>(
                    platform::extensions::PushExtensionEvent::RESUMED_FROM_NOTIFICATION,
                    platform::extensions::PushNotification { "Sale", "Rings at 20% off", QJsonObject { { "ITEM_ID", "12" } } });
            },
            [](const platform::extensions::PushExtensionEvent& e) {
                // toString() gives an empty text for a JSON value that is not a string, so ITEM_ID
                // must still be the string "12" in the clone.
                return e.title() + ',' + e.alert() + ',' + e.customPayload().value("ITEM_ID").toString();
            }),
        clone<platform::extensions::FacebookExtensionEvent>("FacebookExtensionEvent",
            [] {
                // Just the type goes through the constructor, and the five fields set below are
                // public. All of them have to survive the clone although no constructor argument
                // mentions them.
                auto e = std::make_shared<platform::extensions::FacebookExtensionEvent>(
                    platform::extensions::FacebookExtensionEvent::GRAPH_RESPONSE);
                e->graphPath = "me";
                e->data = QJsonObject { { "id", "77" } };
                e->profiles = { { "Asha", "77", "a@b.in", {} } };
                e->errorCode = 5;
                e->errorMessage = "none";
                return e;
            },
            [](const platform::extensions::FacebookExtensionEvent& e) {
                // value(0) returns an empty profile when there is none, so a clone that loses the
                // list gives a differing text and no access out of range. The full text after the
                // bar is me,77,Asha,5,none.
                return e.graphPath + ',' + e.data.value("id").toString() + ',' + e.profiles.value(0).name + ','
                    + QString::number(e.errorCode) + ',' + e.errorMessage;
            }),
        clone<platform::extensions::DeepLinkExtensionEvent>("DeepLinkExtensionEvent",
            [] {
                // The data and the error text are adjacent strings, so giving them different
                // values reveals a clone that swaps them.
                return std::make_shared<platform::extensions::DeepLinkExtensionEvent>(
                    platform::extensions::DeepLinkExtensionEvent::START_FAILED, "{}", "no session");
            },
            [](const platform::extensions::DeepLinkExtensionEvent& e) { return e.data + ',' + e.errorText; }),
        clone<platform::ui::CollectionEvent>("CollectionEvent",
            [] { return std::make_shared<platform::ui::CollectionEvent>(platform::ui::CollectionEvent::ADD_ITEM, 4, 2); },
            [](const platform::ui::CollectionEvent& e) { return QString::number(e.index) + ',' + QString::number(e.count); }),
        clone<platform::ui::AlertCloseEvent>("AlertCloseEvent", [] { return std::make_shared<platform::ui::AlertCloseEvent>(1, "Cancel"); },
            [](const platform::ui::AlertCloseEvent& e) { return QString::number(e.buttonIndex) + ',' + e.buttonLabel; }),
        clone<platform::ui::ListEvent>("ListEvent",
            [] {
                // The item is wrapped in a ListItem, which the event carries beside the renderer
                // and the index.
                return std::make_shared<platform::ui::ListEvent>(platform::ui::List::ITEM_TRIGGERED, shared().renderer,
                    platform::ui::ListItem::of(shared().item), 3);
            },
            [](const platform::ui::ListEvent& e) {
                // as<ItemVO>() takes the item out of its wrapper again. Its address must be that
                // of the shared item, so a clone may copy the wrapper but not the item inside.
                return address(e.renderer) + ',' + address(e.item.as<ItemVO>()) + ',' + QString::number(e.index);
            }),
        clone<platform::gestures::GestureEvent>("GestureEvent",
            [] {
                // The event is given a raw pointer. The gesture itself is owned by the shared
                // payloads, which outlive each event made here.
                return std::make_shared<platform::gestures::GestureEvent>(
                    platform::gestures::GestureEvent::GESTURE_RECOGNIZED, shared().gesture.get());
            },
            [](const platform::gestures::GestureEvent& e) {
                // Converted on the spot because address() accepts shared pointers and the event
                // returns a raw one.
                return QString::number(reinterpret_cast<quintptr>(e.gesture()), 16);
            }),
    };
}

class EventClone : public ::testing::TestWithParam<CloneCase> { };

// Clones an event nobody has dispatched and compares the copy with the original in class, flags
// and payload.
TEST_P(EventClone, CloneKeepsClassAndPayload)
{
    const CloneCase& c = GetParam();
    const EventPtr original = c.make();
    // The text is taken before cloning and serves as the reference for the copy.
    const QString sent = c.payload(*original);
    // Without this check a case of the wrong class would give an empty text for both original and
    // copy, and the final comparison would pass without having compared anything.
    ASSERT_FALSE(sent.isEmpty()) << "the case builds an event of another class";

    const EventPtr copy = original->clone();
    ASSERT_TRUE(copy);
    // The pointers must differ: returning the event itself would satisfy every other check here.
    EXPECT_NE(copy, original);
    // typeid looks at the object behind the base pointer. A class that inherits clone() without
    // overriding it would produce its parent's class and fail here.
    EXPECT_EQ(std::type_index(typeid(*copy)), c.type);
    EXPECT_EQ(c.payload(*copy), sent);
}

// A screen hears its renderer's event and passes it on while it is still travelling: the display
// list sends a clone, which must reach the screen's listener whole.
TEST_P(EventClone, PassedOnWhileTravellingReachesTheListenerWhole)
{
    const CloneCase& c = GetParam();
    const EventPtr original = c.make();
    // Written out before the dispatch, so the reference is the event as the sender made it.
    const QString sent = c.payload(*original);

    // The two sprites are not parent and child, so the event can reach the screen only through the
    // listener that passes it on, not by bubbling.
    auto renderer = std::make_shared<display::Sprite>();
    auto screen = std::make_shared<display::Sprite>();
    EventPtr received;
    // Runs inside the renderer's dispatchEvent(), which makes the second dispatch a nested one.
    // Both listeners are registered under the event's own type, so the same body works for every
    // case. They capture local variables by reference, which is sound because the dispatch below
    // finishes before the test returns.
    renderer->addEventListener(original->type(), [&](const EventPtr& e) { screen->dispatchEvent(e); });
    // Keeping the shared pointer holds the delivered event alive after both dispatches have ended,
    // so it can be examined below.
    screen->addEventListener(original->type(), [&](const EventPtr& e) { received = e; });
    renderer->dispatchEvent(original);

    // Fails if the nested dispatch delivered nothing, and stops before the null pointer would be
    // dereferenced.
    ASSERT_TRUE(received);
    EXPECT_EQ(std::type_index(typeid(*received)), c.type);
    // The text includes the type and the flags, so an event that arrives with its payload but
    // under altered flags fails too.
    EXPECT_EQ(c.payload(*received), sent);
}

// Both tests run once for each case. The case name becomes the last part of the test's name, so it
// must be unique and hold only letters, digits and underscores; that is why display::Event is
// listed as DisplayEvent.
INSTANTIATE_TEST_SUITE_P(EveryClass, EventClone, ::testing::ValuesIn(cases()),
    [](const ::testing::TestParamInfo<CloneCase>& info) { return std::string(info.param.name); });

} // namespace
