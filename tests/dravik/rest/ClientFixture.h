#pragma once

#include "support/EventLoopWait.h"
#include "support/EventRecording.h"
#include "support/LogCapture.h"
#include "support/StandinFixture.h"

#include "dravik/model/ConfigModel.h"
#include "dravik/model/InventoryModel.h"
#include "dravik/model/UserDataModel.h"
#include "dravik/service/InventoryService.h"
#include "dravik/service/UserRestService.h"
#include "dravik/service/rest/RetryTimer.h"

#include "platform/mvc/Context.h"

#include <gtest/gtest.h>

// A retry wait that the test ends itself.
struct ManualRetryTimer : dravik::IRetryTimer {
    // Borrowed from the test; the list must still exist whenever start is called.
    QList<int>* delays;
    std::function<void()> callback;

    explicit ManualRetryTimer(QList<int>* d)
        : delays(d)
    {
    }
    // Nothing is scheduled. The wait is noted, and the callback replaces an earlier one until fire
    // or stop.
    void start(int ms, std::function<void()> cb) override
    {
        delays->append(ms);
        callback = std::move(cb);
    }
    void stop() override { callback = {}; }
    bool isActive() const override { return bool(callback); }
    void fire()
    {
        // The callback is taken out before it runs, because it may call start again. Clearing it
        // afterwards would wipe out the new wait.
        auto cb = std::move(callback);
        callback = {};
        if (cb)
            cb();
    }
};

// Both REST clients wired as the application wires them, talking to an in-process stand-in.
class ClientFixture : public ::testing::Test {
protected:
    ClientFixture()
    {
        auto& i = context.injector();
        i.mapSingleton<dravik::ConfigModel>();
        i.mapSingleton<dravik::UserDataModel>();
        i.mapSingleton<dravik::InventoryModel>();
        i.mapSingletonOf<dravik::IInventoryService, dravik::InventoryService>();
        i.mapSingletonOf<dravik::IUserRestService, dravik::UserRestService>();
        config = i.getInstance<dravik::ConfigModel>();
        config->setBaseURL(standin.restBaseUrl());
        user = i.getInstance<dravik::UserDataModel>();
        inventory = i.getInstance<dravik::InventoryModel>();
        inventoryService = i.getInstance<dravik::IInventoryService>();
        userService = i.getInstance<dravik::IUserRestService>();
    }

    // Records every event of these types, in the order of dispatch.
    void record(const QStringList& types) { recordEvents(*context.bus(), events, types); }
    QStringList eventTypes() const { return eventTypesOf(events); }
    template <class E>
    std::shared_ptr<E> last(const QString& type) const
    {
        // Searches from the newest event back. The result is null if there is no such event or if
        // it is not an E.
        for (auto it = events.crbegin(); it != events.crend(); ++it) {
            if ((*it)->type() == type)
                return std::dynamic_pointer_cast<E>(*it);
        }
        return {};
    }
    int count(const QString& type) const { return int(eventTypes().count(type)); }
    bool waitFor(const QString& type, int n = 1, int timeoutMs = 5000)
    {
        // Counts from the start of the recording, so events that arrived before this call are
        // included.
        return eventloop::waitUntil([&] { return count(type) >= n; }, timeoutMs);
    }
    // Waits until both clients have ended every request they were given.
    bool waitIdle(int timeoutMs = 5000)
    {
        const auto busy = [](const auto& service) {
            return std::dynamic_pointer_cast<dravik::IRestService>(service)->isRequesting();
        };
        // A client that is only waiting for its retry timer counts as idle, so this also returns
        // between two attempts.
        return eventloop::waitUntil([&] { return !busy(inventoryService) && !busy(userService); }, timeoutMs);
    }

    LogCapture log;
    StandinFixture standin;
    platform::mvc::Context context;
    std::shared_ptr<dravik::ConfigModel> config;
    std::shared_ptr<dravik::UserDataModel> user;
    std::shared_ptr<dravik::InventoryModel> inventory;
    std::shared_ptr<dravik::IInventoryService> inventoryService;
    std::shared_ptr<dravik::IUserRestService> userService;
    QList<platform::mvc::EventPtr> events;
};
