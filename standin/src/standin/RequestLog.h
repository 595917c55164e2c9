#pragma once

#include "standin/Http.h"

#include <QFile>
#include <QJsonObject>
#include <QList>

#include <memory>

namespace standin {

// One request as the stand-in received it, with secrets (card number, CVV, passwords, tokens,
// client keys) already replaced, so neither the memory log nor the log file ever holds them.
struct LoggedRequest {
    int seq = 0;
    QString method;
    QByteArray path;      // as sent, still percent-encoded
    QStringList segments; // decoded
    QByteArray query;     // as sent, without the "?"
    Pairs params;         // decoded, in order
    QByteArray contentType;
    HeaderPairs headers;
    QByteArray body;
    int status = 0;   // 0 while unanswered, -1 when the connection was dropped
    int received = 0; // positions on one counter shared by arrivals and answers, so a test can
    int answered = 0; // tell whether a request arrived before another one was answered

    QByteArray header(const QByteArray& name) const { return headerValue(headers, name); }
    std::optional<QString> param(const QString& name) const { return pairValue(params, name); }
    QJsonObject toJson() const;
};

class RequestLog {
public:
    static const QByteArray Redacted;
    // The memory log keeps the latest requests only; the log file keeps them all.
    static constexpr qsizetype MaxEntries = 20000;

    // An empty path keeps the log in memory only; otherwise one JSON line is appended per answer.
    explicit RequestLog(const QString& filePath = {});

    int begin(const Request& request);
    void finish(int seq, int status);

    QList<LoggedRequest> entries() const { return _entries; }
    void clear() { _entries.clear(); }

    static bool isSecretName(const QString& name);

private:
    QList<LoggedRequest> _entries;
    std::unique_ptr<QFile> _file;
    int _nextSeq = 1;
    int _clock = 0;
};

} // namespace standin
