#pragma once

// The app's own wiring (models, services, commands) against the stand-in shop and backend, with
// test doubles for the native-extension services. Each run() is one launch of the app: the
// device keeps the player (in a temporary settings location) and its secrets (in a store that
// plays the platform's protected store) from one run to the next.

#include "support/EventLoopWait.h"
#include "support/WiredApp.h"

#include "dravik/model/ConfigModel.h"
#include "dravik/model/UserDataModel.h"
#include "dravik/service/FloxService.h"
#include "dravik/service/api/IDeepLinkService.h"
#include "dravik/service/api/IFacebookService.h"
#include "dravik/service/api/IFloxService.h"
#include "dravik/service/api/IPushService.h"
#include "dravik/util/GAnalyticsLoggerTarget.h"

#include "platform/backend/BackendClient.h"
#include "platform/backend/SecretStore.h"
#include "platform/extensions/AnalyticsExtension.h"

#include "standin/Backend.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Records what the app asks of the push service.
class FakePushService : public dravik::IPushService {
public:
    QStringList calls;
    void init() override { calls << "init"; }
    void setLikeTag(const QString& id) override { calls << "like:" + id; }
    void removeLikeTag(const QString& id) override { calls << "unlike:" + id; }
    void setEmailTag(const QString& email) override { calls << "EMAIL=" + email; }
    void setFacebookTags(const QString& id, const QString& email) override
    {
        calls << "FB_ID=" + id + ",EMAIL=" + email;
    }
    void removeUserTags() override { calls << "remove EMAIL,FB_ID"; }
};

class FakeDeepLinkService : public dravik::IDeepLinkService {
public:
    QStringList calls;
    void init() override { calls << "init"; }
    void setUserId(const QString& id) override { calls << "user:" + id; }
    void logout() override { calls << "logout"; }
};

// Facebook as the real service drives it: a sign-in delivers the profile, which goes to the
// backend with the access token Facebook issued for that id.
class FakeFacebookService : public dravik::IFacebookService {
public:
    struct Profile {
        QString id;
        QString email; // null: the profile gives none
        QString name;
        QString token;
    };

    std::function<std::shared_ptr<dravik::IFloxService>()> flox;
    std::shared_ptr<dravik::UserDataModel> user;
    bool supported = true;
    Profile profile;
    QStringList calls;

    void init() override { calls << "init"; }
    void logout() override { calls << "logout"; }
    bool isSupported() const override { return supported; }
    bool isFacebookAuthenticated() const override { return false; }
    void authenticateWithFacebook(const QString& permissions) override
    {
        calls << "login:" + permissions;
        if (!user->facebookId().isEmpty())
            return;
        user->setName(profile.name);
        user->setEmail(profile.email);
        flox()->registerUserWithFacebook(profile.email, profile.id, true, profile.name, profile.token);
    }
    void sendInvite(const QString&, const QString&) override { calls << "invite"; }
    void postOnWall(const QString&, const QString&, const QString&, const QString&) override { calls << "post"; }
};

// Retries of queued saves that wait until the test fires them.
struct ManualRetries {
    std::vector<std::function<void()>> pending;
    void fireAll()
    {
        auto due = std::move(pending);
        pending.clear();
        for (auto& fn : due)
            fn();
    }
};

class AppFixture : public WiredApp {
protected:
    AppFixture()
    {
        qputenv(platform::extensions::AnalyticsExtension::FILE_VARIABLE, analyticsFile().toUtf8());
        platform::extensions::AnalyticsExtension::create(dravik::ConfigModel::gAnalyticsKey());
        platform::logging::Log::addTarget(analyticsTarget);
    }

    ~AppFixture() override
    {
        context.reset();
        platform::logging::Log::removeTarget(analyticsTarget);
        platform::extensions::AnalyticsExtension::destroy();
        qunsetenv(platform::extensions::AnalyticsExtension::FILE_VARIABLE);
    }

    // Launches the app: a new context wired like the real one, doubles in place of the extensions.
    void run(const QString& backendUrl = {})
    {
        context.reset();
        events.clear();
        push = std::make_shared<FakePushService>();
        deepLinks = std::make_shared<FakeDeepLinkService>();
        facebook = std::make_shared<FakeFacebookService>();
        client = std::make_shared<platform::backend::BackendClient>(secrets);
        client->setRetryScheduler([this](int, std::function<void()> fn) { retries.pending.push_back(std::move(fn)); });
        wire(client, backendUrl, [this](platform::mvc::Injector& i) {
            i.mapValue<dravik::IPushService>(push);
            i.mapValue<dravik::IDeepLinkService>(deepLinks);
            i.mapValue<dravik::IFacebookService>(facebook);
        });

        user = get<dravik::UserDataModel>();
        facebook->user = user;
        facebook->flox = [this] { return flox(); };
    }

    dravik::FloxWrapper& wrapper()
    {
        return std::dynamic_pointer_cast<dravik::FloxService>(flox())->wrapper();
    }

    bool waitFor(const QString& type, int n = 1) { return standinWaitUntil([&] { return count(type) >= n; }); }
    // Waits for any of the types.
    QString waitForOneOf(const QStringList& types)
    {
        QString seen;
        standinWaitUntil([&] {
            for (const auto& e : events) {
                if (types.contains(e->type())) {
                    seen = e->type();
                    return true;
                }
            }
            return false;
        });
        return seen;
    }

    QString analyticsFile() const { return settingsDir.filePath("analytics.jsonl"); }
    QString analyticsLines() const
    {
        QFile file(analyticsFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    std::shared_ptr<platform::logging::ILogTarget> analyticsTarget = std::make_shared<dravik::GAnalyticsLoggerTarget>();
    std::shared_ptr<platform::backend::MemorySecretStore> secrets = std::make_shared<platform::backend::MemorySecretStore>();
    ManualRetries retries;

    std::shared_ptr<dravik::UserDataModel> user;
    std::shared_ptr<platform::backend::BackendClient> client;
    std::shared_ptr<FakePushService> push;
    std::shared_ptr<FakeDeepLinkService> deepLinks;
    std::shared_ptr<FakeFacebookService> facebook;
};
