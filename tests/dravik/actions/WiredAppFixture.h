#pragma once

// The app's wiring (models, services, commands) against the stand-in shop and backend, with the
// real push, deep-link, e-mail and Facebook services on the desktop extensions. Facebook itself
// does not run on a desktop, so a test double of the Facebook extension stands in for it: a
// sign-in gives the profile of a stand-in Facebook user with the token the stand-in issues.

#include "support/EventLoopWait.h"
#include "support/WiredApp.h"

#include "dravik/model/InitialScreenModel.h"
#include "dravik/model/InventoryModel.h"
#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/model/ScreenHistoryModel.h"
#include "dravik/model/SharedItemModel.h"
#include "dravik/model/UserActionModel.h"
#include "dravik/model/UserDataModel.h"
#include "dravik/service/api/IFloxService.h"
#include "dravik/service/api/IPushService.h"

#include "platform/backend/BackendClient.h"
#include "platform/backend/SecretStore.h"
#include "platform/extensions/DeepLinkExtension.h"
#include "platform/extensions/FacebookExtension.h"
#include "platform/extensions/PushExtension.h"
#include "platform/runtime/UrlOpener.h"

#include <QJsonObject>
#include <QObject>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The Facebook extension as a device with the Facebook app has it. Answers come on the way back
// to the event loop, as the device's do.
class TestFacebookExtension : public platform::extensions::FacebookExtension {
public:
    using Event = platform::extensions::FacebookExtensionEvent;

    bool supported = true;
    bool facebookSupported = true;
    bool mailSupported = true;
    bool sessionOpen = false;
    QString token;
    platform::extensions::FacebookProfile profile;
    QString pictureUrl = QStringLiteral("https://graph.test/100000000000001/large.jpg");
    QStringList calls;

    bool isSupported() const override { return supported; }
    bool isFacebookSupported() const override { return facebookSupported; }
    void initFacebook(const QString& appId, const QString& suffix) override
    {
        calls << "init:" + appId + "|" + suffix;
    }
    bool isSessionOpen() const override { return sessionOpen; }
    QString accessToken() const override { return sessionOpen ? token : QString(); }
    void openSessionWithReadPermissions(const QStringList& permissions) override
    {
        calls << "login:" + permissions.join(",");
        later([this] {
            sessionOpen = true;
            report(std::make_shared<Event>(Event::LOGGED_IN));
        });
    }
    void requestMyProfile(const QStringList& fields) override
    {
        calls << "profile:" + fields.join(",");
        later([this] {
            auto reply = std::make_shared<Event>(Event::GRAPH_RESPONSE);
            reply->graphPath = "me";
            reply->profiles = { profile };
            report(reply);
        });
    }
    void graphRequest(const QString& path, const QString& method, const QVariantMap& parameters) override
    {
        calls << "graph:" + path + "|" + method + "|redirect=" + parameters.value("redirect").toString()
                + "|type=" + parameters.value("type").toString();
        later([this, path] {
            auto reply = std::make_shared<Event>(Event::GRAPH_RESPONSE);
            reply->graphPath = path;
            reply->data = QJsonObject { { "data", QJsonObject { { "url", pictureUrl } } } };
            report(reply);
        });
    }
    void closeSessionAndClearTokenInformation() override
    {
        calls << "logout";
        sessionOpen = false;
    }
    void refreshSessionPermissions() override { calls << "refresh"; }
    void shareLinkDialog(
        const QString& title, const QString& message, const QString& link, const QString& picture) override
    {
        calls << "share:" + title + "|" + message + "|" + link + "|" + picture;
    }
    void requestDialog(const QString& message, const QString& title) override
    {
        calls << "request:" + message + "|" + title;
    }
    bool canSendMail() const override { return mailSupported; }
    void sendMail(
        const QString& subject, const QString& recipients, const QString& body, bool isHtml) override
    {
        calls << "mail:" + subject + "|" + recipients + "|" + body + "|" + (isHtml ? "html" : "text");
    }

    void report(const platform::mvc::EventPtr& event) { events()->dispatchEvent(event); }

private:
    void later(std::function<void()> fn)
    {
        QTimer::singleShot(0, &_alive, [fn = std::move(fn)] { fn(); });
    }
    QObject _alive; // answers still on their way go with the extension
};

class WiredAppFixture : public WiredApp {
protected:
    WiredAppFixture()
    {
        platform::extensions::PushExtension::reset();
        platform::extensions::DeepLinkExtension::reset();
        facebook = std::make_shared<TestFacebookExtension>();
        facebook->profile = { "Ravi", "100000000000001", "ravi@example.test", {} };
        facebook->token = standin.facebookToken("100000000000001");
        platform::extensions::FacebookExtension::setInstance(facebook);
        platform::runtime::UrlOpener::setHandler([this](const QUrl& url) {
            opened << url;
            return true;
        });

        wire(std::make_shared<platform::backend::BackendClient>(
            std::make_shared<platform::backend::MemorySecretStore>()));
        user = get<dravik::UserDataModel>();
        inventory = get<dravik::InventoryModel>();
        navigation = get<dravik::NavigationAndScreensModel>();
        history = get<dravik::ScreenHistoryModel>();
        shared = get<dravik::SharedItemModel>();
        pending = get<dravik::UserActionModel>();
        initialScreen = get<dravik::InitialScreenModel>();
    }

    ~WiredAppFixture() override
    {
        context.reset();
        platform::extensions::FacebookExtension::destroy();
        platform::extensions::PushExtension::reset();
        platform::extensions::DeepLinkExtension::reset();
        platform::runtime::UrlOpener::setHandler({});
    }

    // Starts the backend as the secondary start-up does: the device has a new guest.
    void startBackend()
    {
        flox()->init();
        ASSERT_FALSE(user->floxID().isEmpty());
    }
    // Connects push as the start-up does and waits for the device's registration.
    void startPush()
    {
        get<dravik::IPushService>()->init();
        ASSERT_TRUE(platform::extensions::PushExtension::connection());
        ASSERT_TRUE(eventloop::waitUntil(
            [] { return platform::extensions::PushExtension::connection()->tags().contains("VERSION"); }));
    }
    // Signs in by e-mail and waits until the backend said so and the likes have loaded.
    void signIn(const QString& email = "asha@example.test", const QString& password = "secret1")
    {
        const int likesLoaded = count("USER_DATA_LIKES_LOAD_COMPLETE");
        flox()->registerUserWithEmail(email, password, true, "Asha");
        ASSERT_TRUE(waitFor("LOGIN_SUCCEEDED"));
        ASSERT_TRUE(waitFor("USER_DATA_LIKES_LOAD_COMPLETE", likesLoaded + 1));
    }
    // The alert layer replays the pending action whenever an alert closes.
    void closeAlert() { pending->dispatchPopupCloseAction(); }

    // The loaded categories and brands, as the home page and the brand list give them.
    void loadCatalogueNames()
    {
        inventory->setCategories(std::make_shared<dravik::CategoryVOList>(dravik::CategoryVOList {
            dravik::CategoryVO::fromParams("c1", "Rings"), dravik::CategoryVO::fromParams("c2", "Earrings"),
            dravik::CategoryVO::fromParams("c3", "Nose Pins") }));
        inventory->setBrands(std::make_shared<dravik::BrandVOList>(dravik::BrandVOList {
            dravik::BrandVO::fromParams("b1", "Lumen"), dravik::BrandVO::fromParams("2", "Aurora") }));
    }

    bool waitFor(const QString& type, int n = 1)
    {
        return eventloop::waitUntil([&] { return count(type) >= n; }, 10000);
    }
    template <class E> std::shared_ptr<E> last(const QString& type) const
    {
        for (auto it = events.crbegin(); it != events.crend(); ++it) {
            if ((*it)->type() == type)
                return std::dynamic_pointer_cast<E>(*it);
        }
        return {};
    }

    std::shared_ptr<TestFacebookExtension> facebook;
    std::shared_ptr<dravik::UserDataModel> user;
    std::shared_ptr<dravik::InventoryModel> inventory;
    std::shared_ptr<dravik::NavigationAndScreensModel> navigation;
    std::shared_ptr<dravik::ScreenHistoryModel> history;
    std::shared_ptr<dravik::SharedItemModel> shared;
    std::shared_ptr<dravik::UserActionModel> pending;
    std::shared_ptr<dravik::InitialScreenModel> initialScreen;
    QList<QUrl> opened;
};
