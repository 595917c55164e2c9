/*
 * Fills the command map that ties events on the bus to the work done for them. A part of the app
 * dispatches an event, and the map picks the command by the event's type, so sender and command
 * need not know each other. Several types may lead to one command, but no type constant is listed
 * twice here. The table is filled during bootstrap, before MVC_INIT_COMPLETE is dispatched,
 * because the first row answers that very event.
 */
#include "dravik/config/ControllersConfig.h"

#include "dravik/controller/BackButtonCommand.h"
#include "dravik/controller/BrandsLoadedCommand.h"
#include "dravik/controller/CallToBuyCommand.h"
#include "dravik/controller/CategoriesLoadedCommand.h"
#include "dravik/controller/ClearFilterCommand.h"
#include "dravik/controller/ConfirmationSentCommand.h"
#include "dravik/controller/DeepLinkInitiatedCommand.h"
#include "dravik/controller/EmailShareCommand.h"
#include "dravik/controller/FacebookInviteCommand.h"
#include "dravik/controller/FacebookLoginCommand.h"
#include "dravik/controller/FacebookShareCommand.h"
#include "dravik/controller/InitSecondaryServicesCommand.h"
#include "dravik/controller/InventoryLoadMoreItems.h"
#include "dravik/controller/InventoryLoadSpecificItem.h"
#include "dravik/controller/ItemLikeChangeCommand.h"
#include "dravik/controller/ItemsLoadedCommand.h"
#include "dravik/controller/LinkNavigationCommand.h"
#include "dravik/controller/LoadCategoryByIDCommand.h"
#include "dravik/controller/LoadCategoryOrFilterCommand.h"
#include "dravik/controller/LoadCollectionByIdCommand.h"
#include "dravik/controller/LoadFreshItemsList.h"
#include "dravik/controller/LoadInventoryCommand.h"
#include "dravik/controller/LogInSuccessCommand.h"
#include "dravik/controller/LoginCommand.h"
#include "dravik/controller/LogoutCommand.h"
#include "dravik/controller/PushNotificationCommand.h"
#include "dravik/controller/RegisterEmailCommand.h"
#include "dravik/controller/RegistrationCompleteCommand.h"
#include "dravik/controller/ScreenHistoryNavigateBackCommand.h"
#include "dravik/controller/ShareCommand.h"
#include "dravik/controller/ShowVerificationCommand.h"
#include "dravik/controller/StartUpCommand.h"
#include "dravik/controller/SubmitEmailCommand.h"
#include "dravik/controller/UpdateConfigCommand.h"
#include "dravik/controller/UserDataLoadCommand.h"
#include "dravik/controller/UserDataLoadedCommand.h"
#include "dravik/controller/event/BrandsLoadedEvent.h"
#include "dravik/controller/event/CategoriesLoadedEvent.h"
#include "dravik/controller/event/ContextEvent.h"
#include "dravik/controller/event/DeepLinkEvent.h"
#include "dravik/controller/event/EmailSubmitEvent.h"
#include "dravik/controller/event/FilterEvent.h"
#include "dravik/controller/event/InventoryEvent.h"
#include "dravik/controller/event/ItemLikeChangeEvent.h"
#include "dravik/controller/event/ItemRequestEvent.h"
#include "dravik/controller/event/ItemsLoadedEvent.h"
#include "dravik/controller/event/LinkNavigationEvent.h"
#include "dravik/controller/event/NavigationEvent.h"
#include "dravik/controller/event/ScreenHistoryEvent.h"
#include "dravik/controller/event/ShareEvent.h"
#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/controller/event/UserDataLoadEvent.h"
#include "dravik/controller/event/UserDataLoadedEvent.h"
#include "platform/extensions/PushExtension.h"

namespace dravik {

// Only a reference is kept, so the command map must outlive this object.
ControllersConfig::ControllersConfig(platform::mvc::Injector& injector)
    : _commandMap(*injector.getInstance<platform::mvc::CommandMap>())
{
}

// One row per event type, in this order, each named by its event class's constant.
void ControllersConfig::configure()
{
    // The attribute keeps the build free of an unused-variable warning should the table have no
    // rows.
    [[maybe_unused]] auto& m = _commandMap;
    // The first command to run: BootstrapConfig dispatches this event as its last step, once all
    // four tables have been passed to the context.
    m.mapEvent<StartUpCommand>(ContextEvent::MVC_INIT_COMPLETE);
    m.mapEvent<InitSecondaryServicesCommand>(ContextEvent::SHOW_INITIAL_SCREEN);
    // Both login events, this one and the start-up one below, run the same command. A change to
    // LogInSuccessCommand therefore affects both paths.
    m.mapEvent<LogInSuccessCommand>(ContextEvent::LOGIN_SUCCEEDED);
    m.mapEvent<LogInSuccessCommand>(ContextEvent::STARTUP_LOGIN_SUCCEEDED);
    m.mapEvent<ConfirmationSentCommand>(ContextEvent::CONFIRMATION_SENT);
    m.mapEvent<RegistrationCompleteCommand>(ContextEvent::REGISTRATION_COMPLETE);
    // The type comes from ItemRequestEvent. The class that holds the constant varies from row to
    // row, so a dispatcher must use the constant named in the row for its command to run.
    m.mapEvent<CallToBuyCommand>(ItemRequestEvent::ITEM_CALL_TAPPED);
    m.mapEvent<ItemLikeChangeCommand>(ItemLikeChangeEvent::ITEM_LIKE_CHANGE);
    m.mapEvent<UpdateConfigCommand>(ContextEvent::UPDATE_CONFIG_MODEL_WITH_FLOX);
    m.mapEvent<LoadInventoryCommand>(ContextEvent::LOAD_INVENTORY);
    m.mapEvent<LoginCommand>(ContextEvent::LOGIN_TRIGGERED);
    m.mapEvent<LogoutCommand>(ContextEvent::LOGOUT_TRIGGERED);
    m.mapEvent<FacebookInviteCommand>(ContextEvent::FACEBOOK_INVITE_TRIGGERED);
    m.mapEvent<ShowVerificationCommand>(ContextEvent::EMAIL_NOT_VERIFIED);
    // This login is keyed by an EmailSubmitEvent constant, unlike LOGIN_TRIGGERED and
    // LOGOUT_TRIGGERED above, which belong to ContextEvent.
    m.mapEvent<FacebookLoginCommand>(EmailSubmitEvent::FACEBOOK_BUTTON_TRIGGERED);
    m.mapEvent<RegisterEmailCommand>(EmailSubmitEvent::REGISTER_EMAIL_TRIGGERED);
    m.mapEvent<SubmitEmailCommand>(EmailSubmitEvent::SUBMIT_EMAIL_TRIGGERED);
    // Three types share ItemsLoadedCommand: the plain load, the next items and the previous items.
    // Whatever must differ between them has to be decided inside the command, for example from the
    // event it receives.
    m.mapEvent<ItemsLoadedCommand>(ItemsLoadedEvent::ITEMS_LOADED);
    m.mapEvent<ItemsLoadedCommand>(ItemsLoadedEvent::NEXT_ITEMS_LOADED);
    m.mapEvent<ItemsLoadedCommand>(ItemsLoadedEvent::PREV_ITEMS_LOADED);
    m.mapEvent<CategoriesLoadedCommand>(CategoriesLoadedEvent::CATEGORIES_LOADED);
    m.mapEvent<BrandsLoadedCommand>(BrandsLoadedEvent::BRANDS_LOADED);
    // EMAIL_SHARE and FACEBOOK_SHARE each have a command of their own, and ITEM_SHARE_TAPPED is a
    // separate event with a third.
    m.mapEvent<EmailShareCommand>(ShareEvent::EMAIL_SHARE);
    m.mapEvent<FacebookShareCommand>(ShareEvent::FACEBOOK_SHARE);
    m.mapEvent<ShareCommand>(ShareEvent::ITEM_SHARE_TAPPED);
    m.mapEvent<LoadCategoryByIDCommand>(InventoryEvent::LOAD_CATEGORY);
    m.mapEvent<LoadCollectionByIdCommand>(InventoryEvent::LOAD_COLLECTION);
    // This class and the two in the next rows lack the Command suffix but are mapped and run like
    // the others.
    m.mapEvent<InventoryLoadMoreItems>(InventoryEvent::LOAD_MORE_ITEMS);
    m.mapEvent<LoadFreshItemsList>(InventoryEvent::LOAD_FRESH_ITEMS_LIST);
    m.mapEvent<InventoryLoadSpecificItem>(InventoryEvent::SPECIFIC_ITEM_INFO_LOAD);
    m.mapEvent<LinkNavigationCommand>(LinkNavigationEvent::NAVIGATE_TO_LINK);
    m.mapEvent<BackButtonCommand>(NavigationEvent::BACK_PRESSED);
    // The row selects by type alone, so the command is run for each SHOW event that reaches the
    // map; any further choice belongs in the command.
    m.mapEvent<LoadCategoryOrFilterCommand>(ShowScreenEvent::SHOW);
    // The two push types are declared by the platform's push extension, not by an event class of
    // the app. A notification in the foreground and a return to the app through one are handled by
    // the same command.
    m.mapEvent<PushNotificationCommand>(platform::extensions::PushExtensionEvent::FOREGROUND_NOTIFICATION);
    m.mapEvent<PushNotificationCommand>(platform::extensions::PushExtensionEvent::RESUMED_FROM_NOTIFICATION);
    // UserDataLoadedCommand handles this completion and the home page one three rows down. The row
    // below maps the similarly named UserDataLoadCommand, which answers the request to load, not
    // its completion.
    m.mapEvent<UserDataLoadedCommand>(UserDataLoadedEvent::USER_DATA_LIKES_LOAD_COMPLETE);
    m.mapEvent<UserDataLoadCommand>(UserDataLoadEvent::USER_DATA_LIKES_LOAD);
    m.mapEvent<ClearFilterCommand>(FilterEvent::CLEAR);
    m.mapEvent<UserDataLoadedCommand>(UserDataLoadedEvent::USER_DATA_HOMEPAGE_LOAD_COMPLETE);
    m.mapEvent<ScreenHistoryNavigateBackCommand>(ScreenHistoryEvent::NAVIGATE_BACK);
    m.mapEvent<DeepLinkInitiatedCommand>(DeepLinkEvent::DEEP_LINK_INITIATED);
}

} // namespace dravik
