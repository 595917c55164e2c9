#pragma once

// The Facebook extension with the device's e-mail composer: sign-in, graph requests, the share
// and request dialogs, and mail. Its answers arrive later as FacebookExtensionEvents on events().
//
//   FacebookExtension::create();              // the desktop extension, once per run
//   FacebookExtension::setInstance(double);   // or another one (tests)
//   if (auto* fb = FacebookExtension::instance()) fb->isSupported() ...
//   FacebookExtension::destroy();             // none again
//
// Until one is created, instance() is null.

#include "platform/mvc/ClonedEvent.h"
#include "platform/mvc/EventDispatcher.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace platform::extensions {

// A profile of a graph reply: what every profile has, and the rest ("gender", "timezone", ...).
struct FacebookProfile {
    QString name;
    QString id;
    QString email;
    QVariantMap properties;
};

class FacebookExtensionEvent : public mvc::ClonedEvent<FacebookExtensionEvent> {
public:
    // Login.
    static inline const QString LOGGED_IN = QStringLiteral("facebookLoggedIn");
    static inline const QString LOGGED_OUT = QStringLiteral("facebookLoggedOut");
    static inline const QString LOGIN_CANCELLED = QStringLiteral("facebookLoginCancelled");
    static inline const QString LOGIN_FAILED = QStringLiteral("facebookLoginFailed");
    // Graph requests.
    static inline const QString GRAPH_RESPONSE = QStringLiteral("facebookGraphResponse");
    static inline const QString REQUEST_FAILED = QStringLiteral("facebookRequestFailed");
    // Dialogs.
    static inline const QString DIALOG_FINISHED = QStringLiteral("facebookDialogFinished");
    static inline const QString DIALOG_CANCELLED = QStringLiteral("facebookDialogCancelled");
    static inline const QString DIALOG_FAILED = QStringLiteral("facebookDialogFailed");

    explicit FacebookExtensionEvent(const QString& type)
        : ClonedEvent(type)
    {
    }

    // Failures.
    QString errorMessage;
    int errorCode = 0;
    // Graph responses: the path asked for, the parsed reply and, for "me", its profiles.
    QString graphPath;
    QJsonObject data;
    QList<FacebookProfile> profiles;
};

class FacebookExtension {
public:
    virtual ~FacebookExtension() = default;

    static void create();
    static void setInstance(std::shared_ptr<FacebookExtension> extension);
    static void destroy();
    static FacebookExtension* instance();

    // Where the answers arrive.
    const std::shared_ptr<mvc::EventDispatcher>& events() const { return _events; }

    virtual bool isSupported() const = 0;
    virtual bool isFacebookSupported() const = 0;
    virtual void initFacebook(const QString& appId, const QString& urlSchemeSuffix) = 0;
    virtual bool isSessionOpen() const = 0;
    // The active session's access token, which proves the user to the backend; empty without one.
    virtual QString accessToken() const = 0;
    // Later LOGGED_IN, LOGGED_OUT, LOGIN_CANCELLED or LOGIN_FAILED.
    virtual void openSessionWithReadPermissions(const QStringList& permissions) = 0;
    // Later GRAPH_RESPONSE for "me" with the profile, or REQUEST_FAILED.
    virtual void requestMyProfile(const QStringList& fields) = 0;
    // Later GRAPH_RESPONSE for the path, or REQUEST_FAILED.
    virtual void graphRequest(const QString& graphPath, const QString& method, const QVariantMap& parameters)
        = 0;
    virtual void closeSessionAndClearTokenInformation() = 0;
    virtual void refreshSessionPermissions() = 0;
    // Later DIALOG_FINISHED, DIALOG_CANCELLED or DIALOG_FAILED.
    virtual void shareLinkDialog(
        const QString& title, const QString& message, const QString& link, const QString& picture)
        = 0;
    virtual void requestDialog(const QString& message, const QString& title) = 0;

    virtual bool canSendMail() const = 0;
    // recipients: comma-separated addresses, or the empty text.
    virtual void sendMail(const QString& subject, const QString& recipients, const QString& body, bool isHtml)
        = 0;

protected:
    FacebookExtension();

private:
    std::shared_ptr<mvc::EventDispatcher> _events;
};

} // namespace platform::extensions
