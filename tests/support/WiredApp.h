#pragma once

// The app's own wiring (models, services, commands) against the stand-in shop and backend. Each
// test starts on a new device: the backend client keeps its player in the settings, which live in
// a temporary location. Header only: the helper library does not link the app.

#include "support/EventRecording.h"
#include "support/LogCapture.h"
#include "support/StandinFixture.h"

#include "dravik/config/ControllersConfig.h"
#include "dravik/config/ModelsConfig.h"
#include "dravik/config/ServicesConfig.h"
#include "dravik/model/ConfigModel.h"
#include "dravik/service/api/IFloxService.h"

#include "platform/backend/BackendClient.h"
#include "platform/mvc/Context.h"

#include <QList>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class WiredApp : public ::testing::Test {
protected:
    // The stand-in backend accepts the app's own id and key.
    static standin::StandinOptions standinOptions()
    {
        const dravik::ConfigModel settings;
        standin::StandinOptions options;
        options.appId = settings.floxAppID();
        options.clientKey = settings.floxAppKey();
        return options;
    }

    WiredApp()
        : standin(standinOptions())
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    }

    // A new context wired like the real one, talking to `client`. `mapDoubles` puts test doubles
    // in place after the services are mapped and before the commands are.
    void wire(const std::shared_ptr<platform::backend::BackendClient>& client, const QString& backendUrl = {},
        const std::function<void(platform::mvc::Injector&)>& mapDoubles = {})
    {
        context = std::make_unique<platform::mvc::Context>();
        auto& i = context->injector();
        context->configure<dravik::ModelsConfig>();
        config = i.getInstance<dravik::ConfigModel>();
        config->setBaseURL(standin.restBaseUrl());
        config->setFloxBaseURL(backendUrl.isEmpty() ? standin.backendBaseUrl() : backendUrl);
        context->configure<dravik::ServicesConfig>();
        if (mapDoubles)
            mapDoubles(i);
        i.mapValue<platform::backend::BackendClient>(client);
        context->configure<dravik::ControllersConfig>();
    }

    template <class T> std::shared_ptr<T> get() { return context->injector().getInstance<T>(); }
    std::shared_ptr<dravik::IFloxService> flox() { return get<dravik::IFloxService>(); }
    void dispatch(const platform::mvc::EventPtr& event) { context->bus()->dispatchEvent(event); }

    // Records every event of these types on the bus. By default after the commands of the event, so
    // what they raise comes first; ahead of them (asRaised) the list is the order of dispatch.
    void record(const QStringList& types, bool asRaised = false)
    {
        recordEvents(*context->bus(), events, types, asRaised ? 1 : 0);
    }
    QStringList eventTypes() const { return eventTypesOf(events); }
    int count(const QString& type) const { return int(eventTypes().count(type)); }

    QTemporaryDir settingsDir;
    StandinFixture standin;
    LogCapture log;
    std::unique_ptr<platform::mvc::Context> context;
    std::shared_ptr<dravik::ConfigModel> config;
    QList<platform::mvc::EventPtr> events;
};
