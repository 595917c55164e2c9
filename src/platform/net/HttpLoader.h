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
// logging::guard. A status of 400 or above is a failure; redirects are followed only within the
// request's origin, so its headers (keys, tokens) never reach another server. A reply whose body
// grows past the request's cap as it arrives, whose headers exceed the limits below, or that has
// not ended by the request's deadline, is stopped and fails without its body. After a completion
// the reply body stays readable until the next load().
class HttpLoader {
public:
    static constexpr qsizetype MaxHeaderBytes = 64 * 1024;
    static constexpr qsizetype MaxHeaderCount = 100;
    static constexpr int MaxRedirects = 5;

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
    enum class Stop { None, TooLarge, HeadersTooLarge, TooLong };

    void readSome(std::uint64_t serial);
    void checkHead(std::uint64_t serial);
    void finish(std::uint64_t serial);
    void stop(Stop reason);
    QString stopText() const;

    // What Qt may hold of a reply before it is read out; small, as the cap is counted on reading.
    static constexpr qint64 ReadBufferBytes = 256 * 1024;
    static constexpr qsizetype LargeBodyBytes = 1024 * 1024;

    std::unique_ptr<QNetworkAccessManager> _manager;
    QNetworkReply* _reply = nullptr;
    std::uint64_t _serial = 0;
    std::unique_ptr<QTimer> _deadline;
    int _idleTimeout = 0;
    int _deadlineMs = 0;
    qint64 _maxReplyBytes = 0;
    Stop _stopped = Stop::None;
    QByteArray _bytes;
    int _status = 0;
    CompleteHandler _onComplete;
    FailureHandler _onFailure;
};

} // namespace platform::net
