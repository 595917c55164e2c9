#pragma once

#include "dravik/controller/event/ItemOrderEvent.h"
#include "dravik/service/api/IInventoryService.h"

#include "platform/mvc/EventDispatcher.h"

#include <QJsonObject>

#include <functional>
#include <memory>

namespace dravik {

// Places one order and waits for the shop's answer to it, whatever screen is shown by then: the
// wait is the bus's, not the placing screen's, so an order is never left without its outcome.
// It ends at the answer; it keeps neither the bus nor the service alive meanwhile.
class OrderWait {
public:
    using Answered = std::function<void(const ItemOrderEvent& answer)>;

    static void place(const std::shared_ptr<platform::mvc::IEventDispatcher>& bus,
        const std::shared_ptr<IInventoryService>& inventory, const QJsonObject& record, Answered answered);
};

} // namespace dravik
