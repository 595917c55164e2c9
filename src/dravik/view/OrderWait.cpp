/*
 * Subscribes to the bus before sending the order, then picks out the answer whose request token
 * matches and passes it on once.
 */
#include "dravik/view/OrderWait.h"

namespace dravik {

void OrderWait::place(const std::shared_ptr<platform::mvc::IEventDispatcher>& bus,
    const std::shared_ptr<IInventoryService>& inventory, const QJsonObject& record, Answered answered)
{
    struct Wait {
        RequestToken token = 0;
        platform::mvc::ListenerId listener = 0;
    };
    // Shared, because the listener is made before its own id and the request token are known.
    auto wait = std::make_shared<Wait>();
    std::weak_ptr<platform::mvc::IEventDispatcher> weakBus = bus;
    wait->listener = bus->addEventListener(ItemOrderEvent::ORDER_ID_RESULT,
        [weakBus, wait, answered = std::move(answered)](const platform::mvc::EventPtr& e) {
            const auto answer = std::dynamic_pointer_cast<ItemOrderEvent>(e);
            // Answers to other orders (the other route's, an older one's) are not this one's.
            if (!answer || !wait->token || answer->requestToken() != wait->token)
                return;
            // Cleared before `answered` runs, so a repeated answer with the same token stops at
            // the check above.
            wait->token = 0;
            if (const auto b = weakBus.lock())
                b->removeEventListener(ItemOrderEvent::ORDER_ID_RESULT, wait->listener);
            answered(*answer);
        });
    wait->token = inventory->itemOrder(record);
}

} // namespace dravik
