#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Event.h"
#include "platform/mvc/ClonedEvent.h"

#include <memory>

namespace dravik {

// A view event that carries one record (an item, a category, a widget's record). It bubbles
// unless told otherwise, so the screen's mediator hears what a row deep in a list raised.
template <class Record>
class RecordViewEvent : public platform::mvc::ClonedEvent<RecordViewEvent<Record>, platform::display::Event> {
    using Base = platform::mvc::ClonedEvent<RecordViewEvent<Record>, platform::display::Event>;

public:
    RecordViewEvent(const QString& type, std::shared_ptr<Record> record, bool bubbles = true)
        : Base(type, bubbles)
        , record(std::move(record))
    {
    }

    std::shared_ptr<Record> record;
};

// Raises a record event from a view.
template <class Record>
void raiseRecordEvent(platform::display::DisplayObject& view, const QString& type, std::shared_ptr<Record> record,
                      bool bubbles = true)
{
    view.dispatchEvent(std::make_shared<RecordViewEvent<Record>>(type, std::move(record), bubbles));
}

} // namespace dravik
