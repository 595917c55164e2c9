#pragma once

#include "support/StandinFixture.h"

#include "standin/Backend.h"

#include "platform/backend/BackendClient.h"
#include "platform/backend/Player.h"
#include "platform/backend/SecretStore.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// A player with the fields the app keeps on its players.
class TestPlayer : public platform::backend::Player {
public:
    QString email;
    QString name;
    QString facebookId;
    bool acceptsPromotions = false;

protected:
    QJsonObject fields() const override
    {
        QJsonObject json { { "acceptsPromotions", acceptsPromotions } };
        if (!email.isNull())
            json.insert("email", email);
        if (!name.isNull())
            json.insert("name", name);
        if (!facebookId.isNull())
            json.insert("facebookId", facebookId);
        return json;
    }
    void readFields(const QJsonObject& json) override
    {
        email = json.value("email").isString() ? json.value("email").toString() : QString();
        name = json.value("name").isString() ? json.value("name").toString() : QString();
        facebookId = json.value("facebookId").isString() ? json.value("facebookId").toString() : QString();
        acceptsPromotions = json.value("acceptsPromotions").toBool();
    }
};

// A record of the stand-in's sample data, read through the generic record path.
class TestConfig : public platform::backend::Record {
public:
    QString recordClass() const override { return "FloxConfig"; }
    QJsonObject values;

protected:
    QJsonObject fields() const override { return values; }
    void readFields(const QJsonObject& json) override { values = json; }
};

// Retries that wait until the test fires them.
struct ManualRetries {
    std::vector<std::pair<int, std::function<void()>>> pending;

    platform::backend::BackendClient::Scheduler scheduler()
    {
        return [this](int delayMs, std::function<void()> fn) { pending.emplace_back(delayMs, std::move(fn)); };
    }
    void fireAll()
    {
        auto due = std::move(pending);
        pending.clear();
        for (auto& [delay, fn] : due)
            fn();
    }
};

// The stand-in backend, a temporary settings location and a secret store that outlives each
// client, as the platform's protected store outlives a run of the app.
class BackendFixture : public ::testing::Test {
protected:
    BackendFixture()
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    }

    platform::backend::BackendClient::Settings settings(const QString& baseUrl = {}) const
    {
        return { baseUrl.isEmpty() ? standin.backendBaseUrl() : baseUrl, standin.appId(), standin.clientKey(),
                 "0.3.2" };
    }

    // A new run of the app: a client started on what the device kept.
    std::unique_ptr<platform::backend::BackendClient> startClient(const QString& baseUrl = {})
    {
        auto client = std::make_unique<platform::backend::BackendClient>(secrets);
        client->setPlayerClass<TestPlayer>();
        client->setRetryScheduler(retries.scheduler());
        client->start(settings(baseUrl));
        return client;
    }

    static std::shared_ptr<TestPlayer> playerOf(const platform::backend::BackendClient& client)
    {
        return client.currentPlayerAs<TestPlayer>();
    }

    // Everything written below the settings location, as text.
    QString deviceFiles() const
    {
        QString all;
        QDirIterator it(settingsDir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                all += QString::fromUtf8(file.readAll());
        }
        return all;
    }

    // The URL of a port nobody listens on.
    static QString closedBackendUrl()
    {
        QString url;
        {
            StandinFixture gone;
            url = gone.backendBaseUrl();
        }
        return url;
    }

    QTemporaryDir settingsDir;
    StandinFixture standin;
    std::shared_ptr<platform::backend::MemorySecretStore> secrets
        = std::make_shared<platform::backend::MemorySecretStore>();
    ManualRetries retries;
};
