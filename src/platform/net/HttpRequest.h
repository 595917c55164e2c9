#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace platform::net {

// One HTTP request as the loader sends it: address, method, headers in the order set, an optional
// body, an idle timeout, a deadline and a cap on the reply's size. A GET never carries a body.
class HttpRequest {
public:
    // The content type a body goes out with when no header names one.
    static constexpr const char* DefaultContentType = "application/x-www-form-urlencoded";
    // Ample for the largest catalogue page; a larger reply is a failure and its body is dropped.
    static constexpr qint64 DefaultMaxReplyBytes = 8 * 1024 * 1024;
    // Ample for a catalogue page at any usable speed; a reply still coming then fails.
    static constexpr int DefaultDeadline = 60000;

    HttpRequest() = default;
    explicit HttpRequest(QString url, QString method = QStringLiteral("GET"));

    const QString& url() const { return _url; }
    void setUrl(const QString& url) { _url = url; }

    const QString& method() const { return _method; }
    void setMethod(const QString& method) { _method = method; }

    // Replaces a header of the same name (compared without letter case), or adds it at the end.
    void setHeader(const QByteArray& name, const QByteArray& value);
    // The value of the header of that name, or an empty array.
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
    const QList<std::pair<QByteArray, QByteArray>>& headers() const { return _headers; }

    bool hasBody() const { return _body.has_value(); }
    QByteArray body() const { return _body.value_or(QByteArray()); }
    void setBody(const QByteArray& body) { _body = body; }
    void setBody(const QString& text) { _body = text.toUtf8(); }
    void clearBody() { _body.reset(); }

    // Milliseconds without data, once connected, before the request fails; 0 waits for ever.
    int idleTimeout() const { return _idleTimeout; }
    void setIdleTimeout(int milliseconds) { _idleTimeout = milliseconds; }

    // Milliseconds from the start before the request fails however its bytes keep coming, so a
    // server that trickles a byte now and then cannot hold it; 0 waits for ever.
    int deadline() const { return _deadline; }
    void setDeadline(int milliseconds) { _deadline = milliseconds; }

    qint64 maxReplyBytes() const { return _maxReplyBytes; }
    void setMaxReplyBytes(qint64 bytes) { _maxReplyBytes = bytes; }

private:
    qsizetype indexOf(const QByteArray& name) const;

    QString _url;
    QString _method = QStringLiteral("GET");
    QList<std::pair<QByteArray, QByteArray>> _headers;
    std::optional<QByteArray> _body;
    int _idleTimeout = 0;
    int _deadline = DefaultDeadline;
    qint64 _maxReplyBytes = DefaultMaxReplyBytes;
};

} // namespace platform::net
