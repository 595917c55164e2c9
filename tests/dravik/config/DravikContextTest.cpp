/*
 * Builds the application's context and checks what its configuration leaves behind: the command
 * table, the view matchers and the settings model. One test listens for the end of initialization
 * and compares the tables at that moment with the tables afterwards; the others look at a finished
 * context or at the event class that carries the announcement. Listeners and the log capture have
 * to be in place before initialization runs, because the announcement and any errors come during
 * it.
 */
#include "dravik/config/BootstrapConfig.h"
#include "dravik/config/DravikContext.h"
#include "dravik/controller/event/ContextEvent.h"
#include "dravik/model/ConfigModel.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace dravik;

namespace {

// No count can be -1, so if the announcement never comes the comparisons fail instead of matching
// by chance.
struct TableSizes {
    int commands = -1;
    int matchers = -1;
    bool configModel = false;
};

TableSizes sizesOf(platform::mvc::Context& context)
{
    return { context.commandMap().mappingCount(), context.viewProcessorMap().matcherCount(),
             context.injector().hasMapping<ConfigModel>() };
}

TEST(DravikContext, AnnouncesInitCompleteOnceAfterAllFourTables)
{
    // A plain context is used because DravikContext is already initialized when its constructor
    // returns, too late to add a listener.
    platform::mvc::Context context;
    int announced = 0;
    TableSizes atAnnouncement;
    context.bus()->addEventListener(ContextEvent::MVC_INIT_COMPLETE, [&](const platform::mvc::EventPtr& e) {
        ++announced;
        EXPECT_TRUE(std::dynamic_pointer_cast<ContextEvent>(e));
        atAnnouncement = sizesOf(context);
        // A start-up command injects the settings model at this point.
        EXPECT_NO_THROW(context.injector().getInstance<ConfigModel>());
    });

    context.initialize<BootstrapConfig>(nullptr);
    // The second call must not announce again, hence the count of one below.
    context.initialize<BootstrapConfig>(nullptr);

    EXPECT_EQ(announced, 1);
    // Equal sizes now and at the announcement mean that nothing was mapped after it.
    const TableSizes after = sizesOf(context);
    EXPECT_TRUE(atAnnouncement.configModel);
    EXPECT_EQ(atAnnouncement.commands, after.commands) << "every command mapping was in place";
    EXPECT_EQ(atAnnouncement.matchers, after.matchers) << "every view matcher was in place";
}

TEST(DravikContext, BuildsWithoutADisplayListAndWithoutUncaughtErrors)
{
    // Created ahead of the context so that it catches what the constructor logs.
    LogCapture log;
    DravikContext context;
    EXPECT_TRUE(context.initialized());
    EXPECT_EQ(log.count(platform::logging::Level::Error), 0);
    // Two requests must return the same object, so the model is shared by everything that asks for
    // it.
    EXPECT_EQ(context.injector().getInstance<ConfigModel>(), context.injector().getInstance<ConfigModel>());
}

// The command table as the wire and the senders spell its types: a constant spelt otherwise would
// map its command to a type nothing sends.
TEST(DravikContext, MapsACommandToEachOfTheFortyOneTypes)
{
    DravikContext context;
    const std::vector<const char*> types = {
        "MVC_INIT_COMPLETE",
        "SHOW_INITIAL_SCREEN",
        "LOGIN_SUCCEEDED",
        "STARTUP_LOGIN_SUCCEEDED",
        "CONFIRMATION_SENT",
        "REGISTRATION_COMPLETE",
        "ITEM_CALL_TAPPED",
        "ITEM_LIKE_CHANGE",
        "UPDATE_CONFIG_MODEL_WITH_FLOX",
        "LOAD_INVENTORY",
        "LOGIN_TRIGGERED",
        "LOGOUT_TRIGGERED",
        "FACEBOOK_INVITE_TRIGGERED",
        "EMAIL_NOT_VERIFIED",
        "FACEBOOK_BUTTON_TRIGGERED",
        "REGISTER_EMAIL_TRIGGERED",
        "SUBMIT_EMAIL_TRIGGERED",
        "ItemsLoadedEvent.items_loaded",
        "NEXT_ITEMS_LOADED",
        "PREV_ITEMS_LOADED",
        "CategoriesLoadedEvent.categories_loaded",
        "BrandsLoadedEvent.brands_loaded",
        "EMAIL_SHARE",
        "FACEBOOK_SHARE",
        "ITEM_SHARE_TAPPED",
        "LOAD_CATEGORY",
        "LOAD_COLLECTION",
        "LOAD_MORE_ITEMS",
        "LOAD_FRESH_ITEMS_LIST",
        "SPECIFIC_ITEM_INFO_LOAD",
        "navigate it!",
        "BACK_PRESSED",
        "SHOW",
        "FOREGROUND_NOTIFICATION",
        "RESUMED_FROM_NOTIFICATION",
        "USER_DATA_LIKES_LOAD_COMPLETE",
        "USER_DATA_LIKES_LOAD",
        "CLEAR",
        "USER_DATA_HOMEPAGE_LOAD_COMPLETE",
        "NAVIGATE_BACK",
        "deep_link_initiated",
    };
    // The count and the lookups work together: a missing type fails its lookup, and a mapping
    // beyond the 41 listed makes the count too high.
    EXPECT_EQ(context.commandMap().mappingCount(), int(types.size()));
    for (const char* type : types)
        EXPECT_TRUE(context.commandMap().hasEventCommand(QString::fromUtf8(type))) << type;
}

TEST(ContextEvent, IsANonBubblingEventWhoseCopyKeepsItsClass)
{
    const ContextEvent event(ContextEvent::SHOW_INITIAL_SCREEN);
    EXPECT_FALSE(event.bubbles());
    EXPECT_FALSE(event.cancelable());
    // The cast succeeds only if clone() builds a ContextEvent; a plain base event would give null
    // and stop at the assertion.
    const auto copy = std::dynamic_pointer_cast<ContextEvent>(event.clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->type(), "SHOW_INITIAL_SCREEN");
}

} // namespace
