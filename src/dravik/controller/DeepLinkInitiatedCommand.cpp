/*
 * Turns a deep link's action id and data string into navigation. For a specific item the whole
 * data string is the id; for categories and collections it is cut into two parts that go to
 * NavigationRequests. An action that matches no branch ends after the debug line.
 */
#include "dravik/controller/DeepLinkInitiatedCommand.h"

#include "dravik/controller/NavigationRequests.h"
#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/model/InventoryModel.h"
#include "dravik/service/DeepLinkActions.h"
#include "dravik/service/api/IInventoryService.h"
#include "dravik/view/consts/ScreensNames.h"

#include "platform/mvc/FrameworkLogger.h"

#include <QStringList>

namespace dravik {

namespace {

// The piece of the action data at index, cut at every "|"; null when there are fewer.
QString piece(const QString& data, int index)
{
    // "12|nova" gives "12" at 0 and "nova" at 1, while "12" alone gives a null string at 1. Empty
    // data still yields one empty piece at 0.
    const QStringList pieces = data.split(QLatin1Char('|'));
    return index < pieces.size() ? pieces.at(index) : QString();
}

} // namespace

DeepLinkInitiatedCommand::DeepLinkInitiatedCommand(
    platform::mvc::Injector& injector, std::shared_ptr<DeepLinkEvent> event)
    : _event(std::move(event))
    , _injector(injector)
{
}

void DeepLinkInitiatedCommand::execute()
{
    _injector.getInstance<platform::mvc::FrameworkLogger>()->debug(
        QStringLiteral("Executing: Deep link initiated..."));
    auto& bus = *_injector.getInstance<platform::mvc::IEventDispatcher>();
    const QString& action = _event->actionID();
    const QString data = _event->actionData().toString();
    if (action == DeepLinkActions::OPEN_SPECIFIC_ITEM) {
        // The screen is asked for before the load starts, so the request for it is out before the
        // item can arrive.
        bus.dispatchEvent(
            std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::SPECIFIC_ITEM_SCREEN));
        _injector.getInstance<IInventoryService>()->loadSpecificItem(data);
    } else if (action == DeepLinkActions::OPEN_CATEGORY_OR_BRAND) {
        // A null result means there is no category screen to show, and nothing is dispatched.
        if (const auto show = NavigationRequests::categoryScreen(
                *_injector.getInstance<InventoryModel>(), piece(data, 0), piece(data, 1)))
            bus.dispatchEvent(show);
    } else if (action == DeepLinkActions::OPEN_COLLECTION) {
        NavigationRequests::showCollection(bus, piece(data, 0), piece(data, 1));
    }
}

} // namespace dravik
