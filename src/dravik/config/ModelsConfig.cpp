#include "dravik/config/ModelsConfig.h"

#include "dravik/model/ConfigModel.h"

namespace dravik {

ModelsConfig::ModelsConfig(platform::mvc::Injector& injector)
    : _injector(injector)
{
}

// One row per model, in this order. A commented row is entered when its model exists.
void ModelsConfig::configure()
{
    auto& i = _injector;
    i.mapSingleton<ConfigModel>();
    // i.mapSingleton<UserDataModel>();
    // i.mapSingleton<InventoryModel>();
    // i.mapSingleton<SharedItemModel>();
    // i.mapSingleton<NavigationAndScreensModel>();
    // i.mapSingleton<InitialScreenModel>();
    // i.mapSingleton<ScreenHistoryModel>();
    // i.mapSingleton<NewsModel>();
    // i.mapSingleton<UserActionModel>();
    // i.mapSingleton<OrderModel>();
}

} // namespace dravik
