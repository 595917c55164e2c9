/*
 * Stores a loaded home page or a loaded list of likes in the user and inventory models, then
 * announces the change on the bus. The event's type selects one of two handlers. Each handler
 * updates the models before it dispatches, so listeners that read the models find the new state.
 */
#include "dravik/controller/UserDataLoadedCommand.h"

#include "dravik/controller/event/ContextEvent.h"
#include "dravik/controller/event/UserDataModelEvent.h"
#include "dravik/model/InventoryModel.h"
#include "dravik/model/UserDataModel.h"
#include "dravik/model/vo/homepage/HomePageWidgetCategoriesVO.h"

#include <QSet>

namespace dravik {

UserDataLoadedCommand::UserDataLoadedCommand(platform::mvc::Injector& injector,
                                             std::shared_ptr<UserDataLoadedEvent> event)
    : _event(std::move(event))
    , _userDataModel(injector.getInstance<UserDataModel>())
    , _inventoryModel(injector.getInstance<InventoryModel>())
    , _bus(injector.getInstance<platform::mvc::IEventDispatcher>())
{
}

void UserDataLoadedCommand::execute()
{
    // An event of any other type matches neither branch and changes nothing.
    if (_event->type() == UserDataLoadedEvent::USER_DATA_HOMEPAGE_LOAD_COMPLETE)
        homePageLoaded();
    else if (_event->type() == UserDataLoadedEvent::USER_DATA_LIKES_LOAD_COMPLETE)
        likesLoaded();
}

void UserDataLoadedCommand::homePageLoaded()
{
    const HomePageVOPtr& page = _event->homePage;
    // Without a categories widget the category list keeps what it had.
    if (page) {
        // The cast gives null for a missing widget as well as for one of another class, so both
        // cases skip the update.
        if (const auto widget = std::dynamic_pointer_cast<HomePageWidgetCategoriesVO>(
                page->getWidgetData(HomePageWidgetVO::WIDGET_CATEGORIES)))
            _inventoryModel->setCategories(widget->categories);
    }
    // A null page is stored too, and the first screen is still requested.
    _userDataModel->setHomePage(page);
    _bus->dispatchEvent(std::make_shared<ContextEvent>(ContextEvent::SHOW_INITIAL_SCREEN));
}

void UserDataLoadedCommand::likesLoaded()
{
    ItemVOListPtr likes = _userDataModel->likes();
    if (!likes)
        likes = std::make_shared<ItemVOList>();
    // Adds what is new, in the reply's order; keeps what the reply lacks.
    QSet<QString> ids;
    // The user's list must hold no null items, since each is dereferenced here; the merge keeps
    // this true by skipping nulls in the reply.
    for (const ItemVOPtr& item : *likes)
        ids.insert(item->id());
    if (_event->likes) {
        for (const ItemVOPtr& item : *_event->likes) {
            if (item && !ids.contains(item->id())) {
                // Recording the id at once also drops repeats within the reply: likes A, B and a
                // reply of B, C, C give A, B, C.
                ids.insert(item->id());
                likes->append(item);
            }
        }
    }
    _userDataModel->setLikes(likes);
    _inventoryModel->updateLikes(likes);
    _bus->dispatchEvent(std::make_shared<UserDataModelEvent>(UserDataModelEvent::USER_LIKES_UPDATE));
}

} // namespace dravik
