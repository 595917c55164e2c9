/*
 * Signals changes to the filter and to the visibility of the header, told apart by the event's
 * type. The filter is optional and null by default, so a listener must check it before reading.
 */
#pragma once

#include "dravik/model/vo/FilterVO.h"
#include "platform/mvc/ClonedEvent.h"

namespace dravik {

class FilterEvent : public platform::mvc::ClonedEvent<FilterEvent> {
public:
    static inline const QString CLEAR = QStringLiteral("CLEAR");
    static inline const QString SHOW_HEADER = QStringLiteral("SHOW_HEADER");
    static inline const QString HIDE_HEADER = QStringLiteral("HIDE_HEADER");

    explicit FilterEvent(const QString& type, FilterVOPtr filterVO = {}, bool bubbles = false, bool cancelable = false)
        : ClonedEvent(type, bubbles, cancelable)
        , _filterVO(std::move(filterVO))
    {
    }

    const FilterVOPtr& filterVO() const { return _filterVO; }

private:
    FilterVOPtr _filterVO;
};

} // namespace dravik
