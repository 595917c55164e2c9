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
#include "dravik/controller/event/ContextEvent.h"

namespace dravik {

ControllersConfig::ControllersConfig(platform::mvc::Injector& injector)
    : _commandMap(*injector.getInstance<platform::mvc::CommandMap>())
{
}

// One row per event type, in this order. A commented row is entered when its command exists.
void ControllersConfig::configure()
{
    [[maybe_unused]] auto& m = _commandMap;
    m.mapEvent<StartUpCommand>(ContextEvent::MVC_INIT_COMPLETE);
    m.mapEvent<InitSecondaryServicesCommand>(ContextEvent::SHOW_INITIAL_SCREEN);
    m.mapEvent<LogInSuccessCommand>(ContextEvent::LOGIN_SUCCEEDED);
    m.mapEvent<LogInSuccessCommand>(ContextEvent::STARTUP_LOGIN_SUCCEEDED);
    m.mapEvent<ConfirmationSentCommand>(ContextEvent::CONFIRMATION_SENT);
    m.mapEvent<RegistrationCompleteCommand>(ContextEvent::REGISTRATION_COMPLETE);
    m.mapEvent<CallToBuyCommand>(QStringLiteral("ITEM_CALL_TAPPED"));
    m.mapEvent<ItemLikeChangeCommand>(QStringLiteral("ITEM_LIKE_CHANGE"));
    m.mapEvent<UpdateConfigCommand>(ContextEvent::UPDATE_CONFIG_MODEL_WITH_FLOX);
    m.mapEvent<LoadInventoryCommand>(ContextEvent::LOAD_INVENTORY);
    m.mapEvent<LoginCommand>(ContextEvent::LOGIN_TRIGGERED);
    m.mapEvent<LogoutCommand>(ContextEvent::LOGOUT_TRIGGERED);
    m.mapEvent<FacebookInviteCommand>(ContextEvent::FACEBOOK_INVITE_TRIGGERED);
    m.mapEvent<ShowVerificationCommand>(ContextEvent::EMAIL_NOT_VERIFIED);
    m.mapEvent<FacebookLoginCommand>(QStringLiteral("FACEBOOK_BUTTON_TRIGGERED"));
    m.mapEvent<RegisterEmailCommand>(QStringLiteral("REGISTER_EMAIL_TRIGGERED"));
    m.mapEvent<SubmitEmailCommand>(QStringLiteral("SUBMIT_EMAIL_TRIGGERED"));
    m.mapEvent<ItemsLoadedCommand>(QStringLiteral("ItemsLoadedEvent.items_loaded"));
    m.mapEvent<ItemsLoadedCommand>(QStringLiteral("NEXT_ITEMS_LOADED"));
    m.mapEvent<ItemsLoadedCommand>(QStringLiteral("PREV_ITEMS_LOADED"));
    m.mapEvent<CategoriesLoadedCommand>(QStringLiteral("CategoriesLoadedEvent.categories_loaded"));
    m.mapEvent<BrandsLoadedCommand>(QStringLiteral("BrandsLoadedEvent.brands_loaded"));
    m.mapEvent<EmailShareCommand>(QStringLiteral("EMAIL_SHARE"));
    m.mapEvent<FacebookShareCommand>(QStringLiteral("FACEBOOK_SHARE"));
    m.mapEvent<ShareCommand>(QStringLiteral("ITEM_SHARE_TAPPED"));
    m.mapEvent<LoadCategoryByIDCommand>(QStringLiteral("LOAD_CATEGORY"));
    m.mapEvent<LoadCollectionByIdCommand>(QStringLiteral("LOAD_COLLECTION"));
    m.mapEvent<InventoryLoadMoreItems>(QStringLiteral("LOAD_MORE_ITEMS"));
    m.mapEvent<LoadFreshItemsList>(QStringLiteral("LOAD_FRESH_ITEMS_LIST"));
    m.mapEvent<InventoryLoadSpecificItem>(QStringLiteral("SPECIFIC_ITEM_INFO_LOAD"));
    m.mapEvent<LinkNavigationCommand>(QStringLiteral("navigate it!"));
    m.mapEvent<BackButtonCommand>(QStringLiteral("BACK_PRESSED"));
    m.mapEvent<LoadCategoryOrFilterCommand>(QStringLiteral("SHOW"));
    m.mapEvent<PushNotificationCommand>(QStringLiteral("FOREGROUND_NOTIFICATION"));
    m.mapEvent<PushNotificationCommand>(QStringLiteral("RESUMED_FROM_NOTIFICATION"));
    m.mapEvent<UserDataLoadedCommand>(QStringLiteral("USER_DATA_LIKES_LOAD_COMPLETE"));
    m.mapEvent<UserDataLoadCommand>(QStringLiteral("USER_DATA_LIKES_LOAD"));
    m.mapEvent<ClearFilterCommand>(QStringLiteral("CLEAR"));
    m.mapEvent<UserDataLoadedCommand>(QStringLiteral("USER_DATA_HOMEPAGE_LOAD_COMPLETE"));
    m.mapEvent<ScreenHistoryNavigateBackCommand>(QStringLiteral("NAVIGATE_BACK"));
    m.mapEvent<DeepLinkInitiatedCommand>(QStringLiteral("deep_link_initiated"));
}

} // namespace dravik
