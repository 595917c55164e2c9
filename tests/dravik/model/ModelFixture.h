/*
 * Lets model tests run against real event delivery: a test picks types with listen(), its model
 * dispatches on the mapped bus, and received fills in order of arrival.
 */
#pragma once

#include "dravik/model/vo/ItemVO.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QStringList>

#include <memory>
#include <vector>

// An injector with a real bus, and a record of the events of the types a test listens to.
class ModelFixture : public testing::Test {
protected:
    // The default initialiser of bus has already run when this body starts, so a valid dispatcher
    // is mapped.
    ModelFixture() { injector.mapValue<platform::mvc::IEventDispatcher>(bus); }

    void listen(const QStringList& types)
    {
        for (const QString& type : types)
            bus->addEventListener(type, [this](const platform::mvc::EventPtr& e) { received.push_back(e); });
    }

    QStringList receivedTypes() const
    {
        QStringList out;
        for (const auto& e : received)
            out.append(e->type());
        return out;
    }

    static dravik::ItemVOPtr item(const char* id)
    {
        return std::make_shared<dravik::ItemVO>(QJsonObject { { "id", id }, { "pictures", QJsonObject() } });
    }

    // The list must not be null, since it is dereferenced unchecked.
    static QStringList ids(const dravik::ItemVOListPtr& list)
    {
        QStringList out;
        for (const auto& i : *list)
            out.append(i->id());
        return out;
    }

    platform::mvc::Injector injector;
    std::shared_ptr<platform::mvc::EventDispatcher> bus = std::make_shared<platform::mvc::EventDispatcher>();
    // Shared pointers keep the events alive after dispatch, so tests can compare object identity.
    std::vector<platform::mvc::EventPtr> received;
};
