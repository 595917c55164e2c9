/*
 * Runs queued HTTP requests one after another on a single loader. addRequest appends and loadNext
 * starts the front request if the current slot is free; the loader then reports to requestLoaded
 * or requestError, and both end in finishCurrent, which frees the slot and starts the next one.
 * The reply helpers read whatever the loader holds, so they belong inside a success handler,
 * before the next load begins.
 */
#include "dravik/service/RestService.h"

#include "dravik/model/ConfigModel.h"
#include "dravik/model/UserDataModel.h"

#include "platform/logging/Log.h"

#include <stdexcept>

namespace dravik {

using platform::logging::Log;
using platform::net::HttpFailure;
using platform::net::HttpRequest;

RestService::RestService(platform::mvc::Injector& injector)
    : eventDispatcher(injector.getInstance<platform::mvc::IEventDispatcher>())
    , config(injector.getInstance<ConfigModel>())
{
}

RestService::~RestService()
{
    // The loader's handlers capture this, so they are removed before the members they use are
    // destroyed.
    _loader.clearHandlers();
}

HttpRequest RestService::createRequest(const QString& url, const QString& method, const std::optional<QJsonObject>& data)
{
    if (!HttpMethod::isValid(method))
        throw std::invalid_argument(("Wrong HTTP method: " + method).toStdString());
    HttpRequest request(url, method);
    // Data given with a GET is dropped without an error; without data neither the header nor a
    // body is set.
    if (data && method != HttpMethod::GET) {
        request.setHeader(QByteArrayLiteral("Content-type"), QByteArrayLiteral("application/json"));
        request.setBody(QJsonDocument(*data).toJson(QJsonDocument::Compact));
    }
    request.setIdleTimeout(IdleTimeout);
    request.setDeadline(Deadline);
    return request;
}

void RestService::addRequest(const HttpRequest& req, RestRequestVO::SuccessHandler onSuccess,
                             RestRequestVO::ErrorHandler onError)
{
    _queue.push_back(std::make_shared<RestRequestVO>(RestRequestVO { req, std::move(onSuccess), std::move(onError) }));
    loadNext();
}

void RestService::loadNext()
{
    // Leaving a busy slot alone is fine here, because finishCurrent calls this again when the
    // running request ends.
    if (_currentReq || _queue.empty())
        return;
    resetListeners();
    // The slot is filled before the load starts, since the loader's handlers find their request
    // only through it.
    _currentReq = _queue.front();
    _queue.pop_front();
    _loader.load(_currentReq->req);
}

void RestService::resetListeners()
{
    _loader.setHandlers([this] { requestLoaded(); }, [this](const HttpFailure& failure) { requestError(failure); });
}

void RestService::requestLoaded()
{
    // The slot stays set while the handler runs, so what it queues waits behind it. A handler that
    // cannot read the reply throws: the request then ends as a failure, through its error handler.
    if (_currentReq && _currentReq->onSuccess) {
        std::optional<HttpFailure> unreadable;
        try {
            // A handler that throws halfway has its error handler run as well, so it should read
            // the reply before it changes any state.
            _currentReq->onSuccess();
        } catch (const std::exception& e) {
            unreadable = unreadableReply(QString::fromUtf8(e.what()));
        } catch (...) {
            unreadable = unreadableReply(QStringLiteral("unknown error"));
        }
        if (unreadable)
            failCurrent(*unreadable);
    }
    finishCurrent();
}

void RestService::requestError(const HttpFailure& failure)
{
    if (_currentReq)
        failCurrent(failure);
    finishCurrent();
}

HttpFailure RestService::unreadableReply(const QString& reason) const
{
    HttpFailure failure;
    failure.kind = HttpFailure::Kind::Unreadable;
    failure.text = QStringLiteral("Reply could not be read: ") + reason;
    // The status is the one the loader received, so an unreadable reply can carry a success
    // status; tell this case by its kind.
    failure.status = _loader.status();
    return failure;
}

void RestService::failCurrent(const HttpFailure& failure)
{
    // Every failure leaves a record, also for a request queued without an error handler.
    const QString url = _currentReq->req.url();
    if (failure.kind == HttpFailure::Kind::Transport || failure.kind == HttpFailure::Kind::Security)
        Log::getLogger().error(QStringLiteral("REST request ended in a ") + failure.kindName(),
                               { url, failure.errorId, failure.text });
    else
        Log::getLogger().error(QStringLiteral("Unknown error: ") + failure.kindName(),
                               { url, QVariant::fromValue(platform::logging::ErrorObject::fromMessage(failure.text)) });
    if (_currentReq->onError)
        platform::logging::guard("RestService.requestError", [&] { _currentReq->onError(failure); });
}

void RestService::finishCurrent()
{
    // The slot must be empty before loadNext runs, or loadNext would return at once and the queue
    // would stand still.
    _currentReq.reset();
    loadNext();
}

QString RestService::textOrNull(const QString& value)
{
    // Null and empty strings are treated alike: both give "null", and other text passes unchanged.
    return value.isEmpty() ? QStringLiteral("null") : value;
}

QString RestService::userIdOf(const UserDataModel& user)
{
    return textOrNull(user.floxID());
}

QJsonDocument RestService::replyJson() const
{
    QJsonParseError error;
    QJsonDocument doc = QJsonDocument::fromJson(_loader.bytes(), &error);
    // An empty body counts as a parse error too. The exception is meant to leave the success
    // handler, so that requestLoaded turns it into a failure.
    if (error.error != QJsonParseError::NoError)
        throw std::runtime_error(("reply is not JSON: " + error.errorString()).toStdString());
    return doc;
}

QJsonObject RestService::replyObject() const
{
    const QJsonDocument doc = replyJson();
    if (!doc.isObject())
        throw std::runtime_error("reply is not a JSON object");
    return doc.object();
}

QJsonArray RestService::replyArray() const
{
    const QJsonDocument doc = replyJson();
    if (!doc.isArray())
        throw std::runtime_error("reply is not a JSON array");
    return doc.array();
}

} // namespace dravik
