/*
 * Applies ModelsConfig to a fresh context and checks for nine models that they are mapped, not yet
 * built, and shared once built.
 */
#include "dravik/config/ModelsConfig.h"
#include "dravik/model/InitialScreenModel.h"
#include "dravik/model/InventoryModel.h"
#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/model/OrderModel.h"
#include "dravik/model/ScreenHistoryModel.h"
#include "dravik/model/SharedItemModel.h"
#include "dravik/model/UserActionModel.h"
#include "dravik/model/UserDataModel.h"
#include "dravik/model/api/NewsModel.h"
#include "platform/mvc/Context.h"

#include <gtest/gtest.h>

using namespace dravik;

namespace {

struct IdleDeepLinks : IDeepLinkService {
    void init() override { }
    void setUserId(const QString&) override { }
    void logout() override { }
};

// The order of checks matters: hasInstance must be asked before getInstance builds the model. A
// model that built another one further down the test's list would make that later check fail.
template <class Model>
void expectSingleton(platform::mvc::Injector& injector)
{
    SCOPED_TRACE(typeid(Model).name());
    // A failed ASSERT leaves only this helper, so the remaining models are still checked.
    ASSERT_TRUE(injector.hasMapping<Model>());
    EXPECT_FALSE(injector.hasInstance<Model>());
    const auto first = injector.getInstance<Model>();
    ASSERT_TRUE(first);
    EXPECT_EQ(injector.getInstance<Model>(), first);
}

} // namespace

TEST(ModelsConfig, MapsEveryModelAsASingletonMadeOnFirstUse)
{
    platform::mvc::Context context;
    // InitialScreenModel works with this service, so it is mapped before any model is requested.
    context.injector().mapValue<IDeepLinkService>(std::make_shared<IdleDeepLinks>());
    context.configure<ModelsConfig>();
    auto& injector = context.injector();
    expectSingleton<UserDataModel>(injector);
    expectSingleton<InventoryModel>(injector);
    expectSingleton<SharedItemModel>(injector);
    expectSingleton<NavigationAndScreensModel>(injector);
    expectSingleton<InitialScreenModel>(injector);
    expectSingleton<ScreenHistoryModel>(injector);
    expectSingleton<NewsModel>(injector);
    expectSingleton<UserActionModel>(injector);
    expectSingleton<OrderModel>(injector);
}
