/*
 * Carries a like or unlike through in a fixed order: log it, check the sign-in, mark the item,
 * send the request, update the user's list, adjust the push tag, then announce the change. The log
 * entry comes before the checks, so attempts by signed-out users and events without an item are
 * recorded as well. The item is a shared object, so the mark shows wherever the same pointer is
 * held.
 */
#include "dravik/controller/ItemLikeChangeCommand.h"

#include "dravik/controller/MappedService.h"
#include "dravik/controller/ParvelEventTypes.h"
#include "dravik/controller/event/EmailSubmitEvent.h"
#include "dravik/controller/event/UserDataModelEvent.h"
#include "dravik/service/api/IInventoryService.h"
#include "dravik/service/api/IPushService.h"

#include "platform/logging/Log.h"

#include <QJsonObject>
#include <QVariantMap>

#include <algorithm>

namespace dravik {

void ItemLikeChangeCommand::execute()
{
    refreshUser();
    const UserDataModel& user = *_userDataModel;
    const ItemVOPtr& item = _event->itemVO();
    const bool liked = _event->liked();
    // A null address becomes an empty string, used by both the log entry and the request below.
    const QString email = user.email().isNull() ? QStringLiteral("") : user.email();
    platform::logging::Log::getLogger().info(ParvelEventTypes::ITEM_LIKE,
        { QVariantMap { { QStringLiteral("email"), email }, { QStringLiteral("fb_id"), user.facebookId() },
            { QStringLiteral("item_id"), item ? item->id() : QString() }, { QStringLiteral("liked"), liked },
            { QStringLiteral("signed_in"), user.isSignedIn() } } });

    if (!user.isSignedIn()) {
        waitForSignIn(std::make_shared<EmailSubmitEvent>(EmailSubmitEvent::REGISTER_EMAIL_TRIGGERED, "", ""));
        return;
    }
    if (!item)
        return;
    // The re-check answers later; the like goes ahead meanwhile.
    if (!user.isEmailVerified())
        _floxService->forceCheckEmailVerified();
    // The mark is set before the request goes out, without waiting for an answer.
    item->setLiked(liked);
    const QJsonObject like { { QStringLiteral("email"), email },
        { QStringLiteral("fbid"), user.facebookId().isNull() ? QStringLiteral("") : user.facebookId() },
        { QStringLiteral("user_id"), user.floxID() } };
    _injector.getInstance<IInventoryService>()->likeItem(item->id(), like, liked);
    updateLikes(item, liked);
    // Push may have no service; the like goes through without a tag.
    if (const auto push = mappedService<IPushService>(_injector)) {
        if (liked)
            push->setLikeTag(item->id());
        else
            push->removeLikeTag(item->id());
    }
    // Sent last, so listeners find the item and the list already updated.
    dispatch(std::make_shared<UserDataModelEvent>(UserDataModelEvent::USER_LIKES_ITEM_UPDATE, false, item));
}

// Brings the wish list in line with the new state, matching by id rather than by pointer, so a
// separate object for the same item still counts. Repeats are harmless: a second like finds the id
// and adds no duplicate, and an unlike of an unlisted id erases nothing. The item must not be
// null, which execute() has checked.
void ItemLikeChangeCommand::updateLikes(const ItemVOPtr& item, bool liked)
{
    ItemVOListPtr likes = _userDataModel->likes();
    if (!likes)
        likes = std::make_shared<ItemVOList>();
    const auto found = std::find_if(likes->begin(), likes->end(),
        [&](const ItemVOPtr& entry) { return entry && entry->id() == item->id(); });
    if (liked && found == likes->end())
        likes->append(item);
    else if (!liked && found != likes->end())
        likes->erase(found);
    // Set back even when nothing changed; this is also how a newly made list reaches the model.
    _userDataModel->setLikes(likes);
}

} // namespace dravik
