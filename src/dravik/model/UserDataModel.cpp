/*
 * Keeps the user's data and announces a new avatar or home page on the bus. Each value is stored
 * before its event goes out, so a handler that reads the model back sees the new one.
 */
#include "dravik/model/UserDataModel.h"

#include <algorithm>

#include "dravik/controller/event/UserDataModelEvent.h"

namespace dravik {

UserDataModel::UserDataModel(platform::mvc::Injector& injector)
    : _bus(injector.getInstance<platform::mvc::IEventDispatcher>())
{
}

void UserDataModel::setAvatarHref(const QString& href)
{
    _avatarHref = href;
    // Sent as a plain event: its handler reads the address from the model.
    if (!_avatarHref.isEmpty())
        _bus->dispatchEvent(std::make_shared<platform::mvc::Event>(UserDataModelEvent::USER_AVATAR_AVAILABLE));
}

bool UserDataModel::isLiked(const QString& itemId) const
{
    // A null list means nothing is liked, and null entries are skipped.
    return _likes && std::any_of(_likes->begin(), _likes->end(), [&](const ItemVOPtr& like) {
        return like && like->id() == itemId;
    });
}

void UserDataModel::setHomePage(HomePageVOPtr homePage)
{
    _homePage = std::move(homePage);
    _bus->dispatchEvent(std::make_shared<UserDataModelEvent>(UserDataModelEvent::USER_HOMEPAGE_UPDATE));
}

} // namespace dravik
