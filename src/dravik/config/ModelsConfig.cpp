/*
 * Registers the app's models with the injector as singletons, so that those who ask for a model
 * share one instance and its state. BootstrapConfig lists this table first, ahead of the services,
 * commands and mediators.
 */
#include "dravik/config/ModelsConfig.h"

#include "dravik/model/ConfigModel.h"
#include "dravik/model/InitialScreenModel.h"
#include "dravik/model/InventoryModel.h"
#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/model/OrderModel.h"
#include "dravik/model/ScreenHistoryModel.h"
#include "dravik/model/SharedItemModel.h"
#include "dravik/model/UserActionModel.h"
#include "dravik/model/UserDataModel.h"
#include "dravik/model/api/NewsModel.h"

namespace dravik {

// The injector is kept by reference and must outlive this object.
ModelsConfig::ModelsConfig(platform::mvc::Injector& injector)
    : _injector(injector)
{
}

// One row per model, in this order.
void ModelsConfig::configure()
{
    auto& i = _injector;
    // Each model is mapped under its own class, so that is the type to request.
    i.mapSingleton<ConfigModel>();
    i.mapSingleton<UserDataModel>();
    i.mapSingleton<InventoryModel>();
    i.mapSingleton<SharedItemModel>();
    i.mapSingleton<NavigationAndScreensModel>();
    i.mapSingleton<InitialScreenModel>();
    i.mapSingleton<ScreenHistoryModel>();
    i.mapSingleton<NewsModel>();
    i.mapSingleton<UserActionModel>();
    i.mapSingleton<OrderModel>();
}

} // namespace dravik
