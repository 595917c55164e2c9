/*
 * Drives one command through the context's bus and checks what it leaves in the two models. The
 * fixture maps both models as singletons and ties two event types to the same command, so a test
 * only sets up the models, fills an event and dispatches it. Listeners note the follow-up events
 * in the order they arrive. The checks read models and notes right after dispatchEvent, so the
 * whole chain has to run synchronously.
 */
#include "dravik/controller/UserDataLoadedCommand.h"
#include "dravik/controller/event/ContextEvent.h"
#include "dravik/controller/event/UserDataLoadedEvent.h"
#include "dravik/model/InventoryModel.h"
#include "dravik/model/UserDataModel.h"

#include "platform/mvc/Context.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace dravik;

namespace {

ItemVOListPtr itemsWithIds(const QStringList& ids)
{
    auto items = std::make_shared<ItemVOList>();
    for (const QString& id : ids)
        items->append(std::make_shared<ItemVO>(QJsonObject { { "id", id }, { "enabled", true } }));
    return items;
}

QStringList idsOf(const ItemVOListPtr& items)
{
    QStringList ids;
    for (const auto& item : *items)
        ids << item->id();
    return ids;
}

class UserDataLoaded : public ::testing::Test {
protected:
    UserDataLoaded()
    {
        // Mapped before getInstance below, and as singletons, so that the objects the tests
        // inspect are the ones the command is given.
        context.injector().mapSingleton<UserDataModel>();
        context.injector().mapSingleton<InventoryModel>();
        context.commandMap().mapEvent<UserDataLoadedCommand>(UserDataLoadedEvent::USER_DATA_LIKES_LOAD_COMPLETE);
        context.commandMap().mapEvent<UserDataLoadedCommand>(UserDataLoadedEvent::USER_DATA_HOMEPAGE_LOAD_COMPLETE);
        user = context.injector().getInstance<UserDataModel>();
        inventory = context.injector().getInstance<InventoryModel>();
        // Events are told apart by type alone, so a joined string of the types checks presence,
        // absence and order at once.
        for (const char* type : { "USER_LIKES_UPDATE", "CATEGORIES_UPDATED", "USER_HOMEPAGE_UPDATE", "SHOW_INITIAL_SCREEN" })
            context.bus()->addEventListener(type, [this](const platform::mvc::EventPtr& e) { raised << e->type(); });
    }

    platform::mvc::Context context;
    std::shared_ptr<UserDataModel> user;
    std::shared_ptr<InventoryModel> inventory;
    QStringList raised;
};

TEST_F(UserDataLoaded, LikesMergeByIdKeepingWhatIsThereInTheRepliesOrder)
{
    struct Case {
        QStringList local;
        QStringList reply;
        QStringList merged;
    };
    // In the first case b is already there and is skipped, while a is new and is added once
    // despite standing twice in the reply, which gives b, c, a.
    const Case cases[] = {
        { { "b", "c" }, { "a", "b", "a" }, { "b", "c", "a" } },
        { { "b", "c" }, {}, { "b", "c" } },
        { {}, { "x", "y" }, { "x", "y" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.join(QLatin1Char(',')).toStdString());
        raised.clear();
        user->setLikes(itemsWithIds(c.local));
        // In the first case a is liked through the reply, c through the local list and z through
        // neither, so the flag is checked both ways.
        inventory->setItems(itemsWithIds({ "a", "c", "z" }));
        auto event = std::make_shared<UserDataLoadedEvent>(UserDataLoadedEvent::USER_DATA_LIKES_LOAD_COMPLETE);
        event->likes = itemsWithIds(c.reply);
        context.bus()->dispatchEvent(event);
        EXPECT_EQ(idsOf(user->likes()), c.merged);
        for (const auto& item : *inventory->items())
            EXPECT_EQ(item->liked(), c.merged.contains(item->id())) << item->id().toStdString();
        EXPECT_EQ(raised.join(' '), "USER_LIKES_UPDATE");
    }
}

TEST_F(UserDataLoaded, AHomePageWithoutCategoriesStillShowsTheFirstScreen)
{
    inventory->setCategories(std::make_shared<CategoryVOList>(
        CategoryVOList { std::make_shared<CategoryVO>(QJsonObject { { "id", "c1" }, { "title", "Rings" } }) }));
    // Cleared after setCategories, so anything that call raises is not counted.
    raised.clear();
    auto event = std::make_shared<UserDataLoadedEvent>(UserDataLoadedEvent::USER_DATA_HOMEPAGE_LOAD_COMPLETE);
    event->homePage = HomePageVO::fromJson(QJsonArray { QJsonObject { { "type", "news" }, { "label", "Hi" } } });
    ASSERT_TRUE(event->homePage);
    context.bus()->dispatchEvent(event);
    EXPECT_EQ(raised.join(' '), "USER_HOMEPAGE_UPDATE SHOW_INITIAL_SCREEN");
    EXPECT_EQ(user->homePage(), event->homePage);
    // The event carries no categories, and the one set above must survive it; CATEGORIES_UPDATED
    // is likewise missing from the expected string.
    ASSERT_EQ(inventory->categories()->size(), 1);
    EXPECT_EQ(inventory->categories()->first()->id(), "c1");
}

} // namespace
