#pragma once

#include "dravik/service/api/IRestService.h"
#include "dravik/service/rest/HttpMethod.h"
#include "dravik/service/rest/RestRequestVO.h"

#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"
#include "platform/net/HttpLoader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <deque>
#include <memory>
#include <optional>

namespace dravik {

class ConfigModel;
class UserDataModel;

// The base of the two clients of the shop's server: builds every request one way and runs the
// requests of one client strictly one at a time, first in first out, on its own loader. Results
// reach the requester only through the handlers it queued, which announce them on the bus.
class RestService : public IRestService {
public:
    // 20 minutes without data before a connected request fails; every request also fails once
    // it has taken Deadline in all, so one slow reply cannot hold the queue.
    static constexpr int IdleTimeout = 1200000;
    static constexpr int Deadline = platform::net::HttpRequest::DefaultDeadline;

    explicit RestService(platform::mvc::Injector& injector);
    RestService(const RestService&) = delete;
    RestService& operator=(const RestService&) = delete;
    ~RestService() override;

    // Throws std::invalid_argument "Wrong HTTP method: <method>" for anything but the four methods.
    // Data becomes a JSON body with its header, except on a GET, which never carries a body.
    static platform::net::HttpRequest createRequest(const QString& url, const QString& method = HttpMethod::GET,
                                                    const std::optional<QJsonObject>& data = std::nullopt);

    void addRequest(const platform::net::HttpRequest& req, RestRequestVO::SuccessHandler onSuccess = {},
                    RestRequestVO::ErrorHandler onError = {}) override;
    bool isRequesting() const override { return _currentReq != nullptr; }
    void emptyRequestsQueue() override { _queue.clear(); }

protected:
    void requestLoaded();
    void requestError(const platform::net::HttpFailure& failure);
    void resetListeners();

    // The reply body of the current request, parsed; each throws when the body is not of that shape.
    QJsonDocument replyJson() const;
    QJsonObject replyObject() const;
    QJsonArray replyArray() const;
    const platform::net::HttpLoader& loader() const { return _loader; }

    // A value put into an address: a missing one is sent as the four letters "null".
    static QString textOrNull(const QString& value);
    // The user id of every request: the backend player id, "null" until the backend gives one.
    static QString userIdOf(const UserDataModel& user);

    std::shared_ptr<platform::mvc::IEventDispatcher> eventDispatcher;
    std::shared_ptr<ConfigModel> config;

private:
    void loadNext();
    void finishCurrent();
    // Logs the failure of the current request and hands it to the request's error handler.
    void failCurrent(const platform::net::HttpFailure& failure);
    platform::net::HttpFailure unreadableReply(const QString& reason) const;

    std::deque<std::shared_ptr<RestRequestVO>> _queue;
    platform::net::HttpLoader _loader;
    std::shared_ptr<RestRequestVO> _currentReq;
};

} // namespace dravik
