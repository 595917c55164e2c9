#pragma once

// The deep-link extension on a desktop. No link service reaches a desktop: the data of the link
// that opened the application comes from the command line ("--deep-link JSON") or from tests.
//
//   auto session = DeepLinkExtension::createSession();  // throws DeepLinkError, see below
//   session->events()   // START_SUCCEEDED (data: a JSON text), START_FAILED (errorText)
//   session->start();   // later START_SUCCEEDED with the link data, "{}" when there is none
//   session->setIdentity(id);  session->logout();
//
// Each link handed over is reported once: by the next start, or at once (as a restart would)
// when the session runs already. Reports arrive on the way back to the event loop.

#include "platform/mvc/ClonedEvent.h"
#include "platform/mvc/EventDispatcher.h"

#include <QString>

#include <memory>
#include <stdexcept>

namespace platform::extensions {

class DeepLinkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DeepLinkExtensionEvent : public mvc::ClonedEvent<DeepLinkExtensionEvent> {
public:
    static inline const QString START_SUCCEEDED = QStringLiteral("deepLinkStartSucceeded");
    static inline const QString START_FAILED = QStringLiteral("deepLinkStartFailed");

    explicit DeepLinkExtensionEvent(const QString& type, QString data = {}, QString errorText = {})
        : ClonedEvent(type)
        , data(std::move(data))
        , errorText(std::move(errorText))
    {
    }

    QString data;
    QString errorText;
};

class DeepLinkSession : public std::enable_shared_from_this<DeepLinkSession> {
public:
    DeepLinkSession();

    const std::shared_ptr<mvc::EventDispatcher>& events() const { return _events; }
    void start();
    bool isStarted() const { return _started; }
    void setIdentity(const QString& id) { _identity = id; }
    void logout() { _identity.clear(); }
    // The user the service knows; null when none.
    const QString& identity() const { return _identity; }

    // Reports a link on the way back to the event loop.
    void reportLater(const QString& data);

private:
    std::shared_ptr<mvc::EventDispatcher> _events;
    bool _started = false;
    QString _identity;
};

class DeepLinkExtension {
public:
    static bool isAvailable();
    // Fails when the extension is unavailable, or while a session made earlier still exists.
    static std::shared_ptr<DeepLinkSession> createSession();
    // The living session, or null.
    static std::shared_ptr<DeepLinkSession> session();

    // The data of a link that opened the application, as the link service gives it.
    static void handLinkData(const QString& json);

    static void setAvailable(bool available);
    // Available, no session, no link waiting.
    static void reset();

private:
    friend class DeepLinkSession;
    // The link waiting for the next start, or "{}".
    static QString takeLinkData();
};

} // namespace platform::extensions
