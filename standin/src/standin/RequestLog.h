#pragma once

#include "standin/Http.h"

#include <QFile>
#include <QJsonObject>
#include <QList>

#include <memory>

namespace standin {

// One request as the stand-in received it, with secrets (card details, passwords, tokens, keys,
// authorisation headers) already replaced, so neither the memory log nor the log file ever holds
// them, and with every part cut to a bounded size.
struct LoggedRequest {
    int seq = 0;
    QString method;
    QByteArray path;      // as sent, still percent-encoded
    QStringList segments; // decoded
    QByteArray query;     // as sent, without the "?"
    Pairs params;         // decoded, in order
    QByteArray contentType;
    HeaderPairs headers;
    QByteArray body;      // cut to MaxBodyBytes
    qsizetype bodySize = 0; // as received
    int status = 0;   // 0 while unanswered, -1 when the connection was dropped
    int received = 0; // positions on one counter shared by arrivals and answers, so a test can
    int answered = 0; // tell whether a request arrived before another one was answered
    qint64 receivedAtUs = 0; // wall clock, microseconds since the epoch: another process can time it

    QByteArray header(const QByteArray& name) const { return headerValue(headers, name); }
    std::optional<QString> param(const QString& name) const { return pairValue(params, name); }
    QJsonObject toJson() const;
};

class RequestLog {
public:
    static const QByteArray Redacted;
    // The memory log keeps the latest requests only, by count and by size.
    static constexpr qsizetype MaxEntries = 2000;
    static constexpr qsizetype MaxMemoryBytes = 2 * 1024 * 1024;
    // What one entry keeps of a body, a query, a path or a header value, and how many parameters
    // and headers.
    static constexpr qsizetype MaxBodyBytes = 4096;
    static constexpr qsizetype MaxTextBytes = 2048;
    static constexpr qsizetype MaxPairs = 64;

    // An empty path keeps the log in memory only; otherwise one JSON line is appended per answer,
    // and a file grown past maxFileBytes is moved to "<path>.1" (replacing it) and started anew.
    explicit RequestLog(const QString& filePath = {}, qint64 maxFileBytes = 64 * 1024 * 1024);

    int begin(const Request& request);
    void finish(int seq, int status);

    QList<LoggedRequest> entries() const { return _entries; }
    void clear()
    {
        _entries.clear();
        _memoryBytes = 0;
    }

    // Names of secrets, in any letter case and spelling ("cardNumber", "CARD_NUMBER", "X-Api-Key").
    static bool isSecretName(const QString& name);
    // The text with every card number in it (13 to 19 digits that pass the Luhn check) replaced.
    static QByteArray withoutCardNumbers(const QByteArray& text);
    static QString withoutCardNumbers(const QString& text);
    static bool passesLuhn(const QByteArray& digits);
    // The body as it may be logged: secrets replaced, cut to MaxBodyBytes.
    static QByteArray loggableBody(const QByteArray& body, const QByteArray& mediaType);

private:
    void writeLine(const LoggedRequest& entry);

    QList<LoggedRequest> _entries;
    qsizetype _memoryBytes = 0;
    QString _filePath;
    qint64 _maxFileBytes = 0;
    std::unique_ptr<QFile> _file;
    int _nextSeq = 1;
    int _clock = 0;
};

} // namespace standin
