/*
 * Holds one event back and sends it through the bus on request.
 */
#include "dravik/model/UserActionModel.h"

namespace dravik {

UserActionModel::UserActionModel(platform::mvc::Injector& injector)
    : _bus(injector.getInstance<platform::mvc::IEventDispatcher>())
{
}

void UserActionModel::setPopupCloseAction(platform::mvc::EventPtr action)
{
    _action = std::move(action);
}

void UserActionModel::dispatchPopupCloseAction()
{
    // The local pointer keeps the event alive even if a handler replaces or clears the pending
    // action during the dispatch.
    if (const platform::mvc::EventPtr action = _action)
        _bus->dispatchEvent(action);
    clearPopupCloseAction();
}

void UserActionModel::clearPopupCloseAction()
{
    _action.reset();
}

} // namespace dravik
