#pragma once

#include "platform/net/HttpFailure.h"
#include "platform/net/HttpRequest.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace platform::net {

// Loads one request at a time. Every started request ends in exactly one completion or one
// failure, always delivered from the event loop after load() has returned, each inside
// logging::guard. A status of 400 or above is a failure; redirects are followed unless they lead
// to a less safe scheme. A reply larger than the request's cap, or one that has not ended within
// the request's timeout in all, is stopped and fails without its body. After a completion the
// reply body stays readable until the next load().
class HttpLoader {
public:
    using CompleteHandler = std::function<void()>;
    using FailureHandler = std::function<void(const HttpFailure&)>;

    HttpLoader();
    HttpLoader(const HttpLoader&) = delete;
    HttpLoader& operator=(const HttpLoader&) = delete;
    // A request still loading is abandoned: nothing is reported for it.
    ~HttpLoader();

    // Replaces both handlers, so each is attached exactly once.
    void setHandlers(CompleteHandler onComplete, FailureHandler onFailure);
    void clearHandlers();

    // Starts loading. Throws std::logic_error while another request is loading.
    void load(const HttpRequest& request);
    // Abandons the request in flight; no completion or failure follows for it.
    void close();

    bool isLoading() const { return _reply != nullptr; }
    // The body of the last reply, as bytes and as UTF-8 text.
    const QByteArray& bytes() const { return _bytes; }
    QString data() const { return QString::fromUtf8(_bytes); }
    // The HTTP status of the last reply, 0 when none came.
    int status() const { return _status; }

private:
    enum class Stop { None, TooLarge, TooLong };

    void finish(std::uint64_t serial);
    void stop(Stop reason);

    std::unique_ptr<QNetworkAccessManager> _manager;
    QNetworkReply* _reply = nullptr;
    std::uint64_t _serial = 0;
    std::unique_ptr<QTimer> _deadline;
    int _idleTimeout = 0;
    qint64 _maxReplyBytes = 0;
    Stop _stopped = Stop::None;
    QByteArray _bytes;
    int _status = 0;
    CompleteHandler _onComplete;
    FailureHandler _onFailure;
};

} // namespace platform::net
