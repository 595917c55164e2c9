/*
 * Runs one test's server in-process and carries its state across stops and restarts. The
 * constructor completes the options, starts the server and writes the port it got back into them,
 * so restart() asks for the same one. stop() saves the request log in _earlier before the server
 * goes, and requests() puts those entries ahead of the live ones. The variant setters,
 * confirmEmail() and facebookToken() reach straight into the running server, so they must not be
 * called between stop() and restart().
 */
#include "support/StandinFixture.h"

#include "standin/Backend.h"
#include "standin/Secrets.h"
#include "standin/ShopApi.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QThread>

#include <stdexcept>

bool standinWaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        // The condition is tested before the deadline, so even a timeout of 0 checks it once.
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents() leaves deleteLater() objects waiting when no outer event loop runs, so
        // they are flushed here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return true;
}

standin::StandinOptions StandinFixture::testOptions()
{
    standin::StandinOptions options;
    options.adminHooks = true;
    return options;
}

StandinFixture::StandinFixture(standin::StandinOptions options)
    : _options(std::move(options))
{
    if (_options.databasePath.isEmpty())
        _options.databasePath = _dir.filePath(QStringLiteral("standin.sqlite"));
    // One secret for every restart of this fixture's server, so its key tokens stay good.
    if (_options.facebookSecret.isEmpty())
        _options.facebookSecret = standin::secrets::randomBytes(16).toHex();
    startServer();
    _options.port = _server->port();
}

StandinFixture::~StandinFixture() = default;

void StandinFixture::startServer()
{
    auto server = std::make_unique<standin::StandinServer>(_options);
    if (!server->start())
        throw std::runtime_error("the stand-in cannot listen on 127.0.0.1");
    // The member is set only after a successful start: when start() fails, _server stays null and
    // isRunning() is false.
    _server = std::move(server);
    _origin = _server->origin();
}

void StandinFixture::stop()
{
    if (!_server)
        return;
    // The log goes away with the server, so it is copied first. A second stop() returns above and
    // adds nothing twice.
    _earlier += _server->requestLog().entries();
    _server.reset();
}

void StandinFixture::restart()
{
    stop();
    startServer();
}

QList<standin::LoggedRequest> StandinFixture::requests() const
{
    return _server ? _earlier + _server->requestLog().entries() : _earlier;
}

void StandinFixture::clearRequests()
{
    _earlier.clear();
    if (_server)
        _server->requestLog().clear();
}

QList<standin::LoggedRequest> StandinFixture::requestsTo(const QString& pathPrefix) const
{
    static const QRegularExpression slashes(QStringLiteral("/{2,}"));
    QList<standin::LoggedRequest> found;
    for (const standin::LoggedRequest& entry : requests()) {
        // The slashes are collapsed in a temporary string, so the returned entry keeps its path as
        // logged: "/api//items" is found by the prefix "/api/items", and so is "/api/items/7".
        if (QString::fromUtf8(entry.path).replace(slashes, QStringLiteral("/")).startsWith(pathPrefix))
            found.append(entry);
    }
    return found;
}

bool StandinFixture::waitForRequests(int count, int timeoutMs) const
{
    // The count includes entries from before a restart; call clearRequests() first to wait for new
    // ones only.
    return standinWaitUntil([&] { return requests().size() >= count; }, timeoutMs);
}

bool StandinFixture::setHomePageVariant(const QString& variant)
{
    return _server->shop().setHomePageVariant(variant);
}

bool StandinFixture::setConfigVariant(const QString& variant)
{
    return _server->backend().setRecordVariant(QStringLiteral("flox_config"), variant);
}

bool StandinFixture::setFaqVariant(const QString& variant)
{
    return _server->backend().setRecordVariant(QStringLiteral("faq_config"), variant);
}

bool StandinFixture::confirmEmail(const QString& email)
{
    return _server->backend().confirmEmail(email);
}

QString StandinFixture::facebookToken(const QString& facebookId) const
{
    return standin::secrets::facebookToken(facebookId, _server->options().facebookSecret);
}

QList<QPair<QByteArray, QByteArray>> StandinFixture::backendHeaders() const
{
    return {{"X-App-Id", appId().toUtf8()}, {"X-Client-Key", clientKey().toUtf8()}, {"X-App-Version", "0.3.2"}};
}
