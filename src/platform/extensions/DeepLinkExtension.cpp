/*
 * Turns link data into START_SUCCEEDED events, holding back what arrives before a session has
 * started. handLinkData() schedules a report on a started session and otherwise appends to a
 * process-wide list, from which start() takes an entry. The shared state refers to the session
 * weakly, so the caller of createSession() owns it.
 */
#include "platform/extensions/DeepLinkExtension.h"

#include "platform/logging/Log.h"

#include <QStringList>
#include <QTimer>

namespace platform::extensions {

namespace {

struct State {
    bool available = true;
    std::weak_ptr<DeepLinkSession> session;
    QStringList waiting;
};

State& state()
{
    static State s;
    return s;
}

} // namespace

DeepLinkSession::DeepLinkSession()
    : _events(std::make_shared<mvc::EventDispatcher>())
{
}

void DeepLinkSession::start()
{
    _started = true;
    reportLater(DeepLinkExtension::takeLinkData());
}

void DeepLinkSession::reportLater(const QString& data)
{
    // The timer holds a weak reference: a session released before the event loop runs is not kept
    // alive, and its report is dropped.
    const std::weak_ptr<DeepLinkSession> weak = weak_from_this();
    QTimer::singleShot(0, [weak, data] {
        logging::guard("deep link report", [&] {
            if (const auto session = weak.lock())
                session->events()->dispatchEvent(
                    std::make_shared<DeepLinkExtensionEvent>(DeepLinkExtensionEvent::START_SUCCEEDED, data));
        });
    });
}

bool DeepLinkExtension::isAvailable()
{
    return state().available;
}

std::shared_ptr<DeepLinkSession> DeepLinkExtension::createSession()
{
    State& s = state();
    if (!s.available)
        throw DeepLinkError("the deep-link extension is not available on this device");
    // This expires with the last owner, so a new session needs no explicit release of the old one.
    if (!s.session.expired())
        throw DeepLinkError("a deep-link session exists already");
    auto session = std::make_shared<DeepLinkSession>();
    s.session = session;
    return session;
}

std::shared_ptr<DeepLinkSession> DeepLinkExtension::session()
{
    return state().session.lock();
}

void DeepLinkExtension::handLinkData(const QString& json)
{
    const auto running = session();
    if (running && running->isStarted())
        running->reportLater(json);
    else
        state().waiting.append(json);
}

QString DeepLinkExtension::takeLinkData()
{
    State& s = state();
    // Takes the oldest entry only: with two links waiting, the second stays queued for another
    // start().
    return s.waiting.isEmpty() ? QStringLiteral("{}") : s.waiting.takeFirst();
}

void DeepLinkExtension::setAvailable(bool available)
{
    state().available = available;
}

void DeepLinkExtension::reset()
{
    // A session its caller still owns lives on, but session() no longer finds it.
    state() = State();
}

} // namespace platform::extensions
