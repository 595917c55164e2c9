#pragma once

// Recording what reaches a bus, for fixtures that check event sequences.

#include "platform/mvc/EventDispatcher.h"

#include <QList>
#include <QStringList>

// Appends every event of these types to `events`; a priority above 0 records each one as it is
// raised, before the listeners registered earlier.
inline void recordEvents(platform::mvc::IEventDispatcher& bus, QList<platform::mvc::EventPtr>& events,
                         const QStringList& types, int priority = 0)
{
    for (const QString& type : types)
        bus.addEventListener(type, [&events](const platform::mvc::EventPtr& e) { events.append(e); }, priority);
}

inline QStringList eventTypesOf(const QList<platform::mvc::EventPtr>& events)
{
    QStringList out;
    for (const auto& e : events)
        out << e->type();
    return out;
}
