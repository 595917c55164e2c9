/*
 * Keeps a record of requests in memory, and as JSON lines in a file when one is given, with secret
 * values and card numbers replaced. begin() makes the entry from cleaned and shortened copies and
 * returns its number; finish() adds the status under that number and writes the line. Two kinds of
 * cleaning work together: by name, for values whose field or header name points to a secret, and
 * by content, for digit runs that pass the card check. Entries count against a memory limit as
 * well as a number limit, and the oldest go first.
 */
#include "standin/RequestLog.h"

#include "standin/Secrets.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>

#include <chrono>

namespace standin {

const QByteArray RequestLog::Redacted = "REDACTED";

namespace {

// Looks for the parts anywhere in the text, so "keyword" is a match through "key"; it leans
// towards hiding too much. The parts are lower case without separators, so the caller has to pass
// a normalised name.
bool mentionsSecret(const QString& normalisedText)
{
    static const char* const parts[] = {"password", "passwd", "passphrase", "pwd", "secret", "token", "key",
                                        "authorization", "cookie", "session", "cvv", "cvc", "cardnumber",
                                        "cardname", "nameoncard", "expiry", "expiration"};
    for (const char* part : parts) {
        if (normalisedText.contains(QLatin1String(part)))
            return true;
    }
    return false;
}

// Short names that stand for a secret only as the last word of a name, the word that says what
// the value is ("X-Auth", "card_pan", "pin"), never inside another word ("accept", "pincode")
// or before another ("pan_id", "pin_code").
bool hasSecretWord(const QString& name)
{
    static const QStringList words{"pan", "cc", "pin", "pass", "auth", "cvv2", "otp"};
    // Splits at anything that is no letter or digit, and where a small letter meets a capital:
    // "cardPan" becomes "card" and "Pan" and matches, "panId" ends in "Id" and does not. Digits do
    // not split, which keeps "cvv2" whole.
    static const QRegularExpression boundary(QStringLiteral("[^A-Za-z0-9]+|(?<=[a-z])(?=[A-Z])"));
    const QStringList parts = name.split(boundary, Qt::SkipEmptyParts);
    return !parts.isEmpty() && words.contains(parts.last().toLower());
}

// Whether text that could not be read as pairs or JSON may hold a secret, under any spelling.
bool mayHoldSecret(const QByteArray& text)
{
    // Percent codes are decoded first, so that "pass%77ord" is recognised as "password".
    return mentionsSecret(secrets::normalisedName(QUrl::fromPercentEncoding(text)));
}

// Judges the name as sent, before decoding, which is why "%" is allowed. Brackets are there for
// names such as "a[b]".
bool isPlainName(const QByteArray& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.%\\-\\[\\]]{1,128}$"));
    return plain.match(QString::fromLatin1(name)).hasMatch();
}

// Replaces the values of secret pairs in "a=1&b=2" text, keeping everything else as sent. Text
// that is not made of plain name=value pairs is replaced whole when it may hold a secret.
QByteArray redactPairs(const QByteArray& text, bool plusIsSpace)
{
    QList<QByteArray> pieces = text.split('&');
    bool changed = false;
    for (QByteArray& piece : pieces) {
        if (piece.isEmpty())
            continue;
        const qsizetype eq = piece.indexOf('=');
        // A piece without "=" is a name alone. If that name is secret it gains a value: "token"
        // becomes "token=REDACTED".
        const QByteArray name = eq < 0 ? piece : piece.left(eq);
        if (!isPlainName(name))
            return mayHoldSecret(text) ? RequestLog::Redacted : text;
        // The name is decoded for the test alone; the piece keeps the spelling in which it was
        // sent.
        const Pairs decoded = parsePairs(name, plusIsSpace);
        if (!decoded.isEmpty() && RequestLog::isSecretName(decoded.first().first)) {
            piece = name + '=' + RequestLog::Redacted;
            changed = true;
        }
    }
    // "a=1&card_cvv=123" becomes "a=1&card_cvv=REDACTED". Empty pieces survive split and join, so
    // a doubled "&" stays.
    return changed ? pieces.join('&') : text;
}

// Walks objects and arrays to any depth and reports whether something was replaced, so that
// redactBody() can keep an untouched body byte for byte. {"user":{"pin":1}} becomes
// {"user":{"pin":"REDACTED"}}.
bool redactJson(QJsonValue& value)
{
    bool changed = false;
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (RequestLog::isSecretName(it.key())) {
                // The whole value goes, even when it is an object or an array, so nothing below a
                // secret name is looked at further.
                it.value() = QString::fromLatin1(RequestLog::Redacted);
                changed = true;
            } else {
                // Qt's JSON values are copies: a change made in the inner one is lost unless it is
                // written back, here and into the caller's value at the end.
                QJsonValue inner = it.value();
                if (redactJson(inner)) {
                    it.value() = inner;
                    changed = true;
                }
            }
        }
        value = object;
    } else if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (auto it = array.begin(); it != array.end(); ++it) {
            QJsonValue inner = *it;
            if (redactJson(inner)) {
                *it = inner;
                changed = true;
            }
        }
        value = array;
    }
    return changed;
}

// The form type is handled by pairs; any other body is tried as JSON, whatever its media type
// says, and what does not parse is judged as plain text.
QByteArray redactBody(const QByteArray& body, const QByteArray& mediaType)
{
    if (body.isEmpty())
        return body;
    if (mediaType == "application/x-www-form-urlencoded")
        return redactPairs(body, true);
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || doc.isNull())
        return mayHoldSecret(body) ? RequestLog::Redacted : body;
    QJsonValue value = doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
    if (!redactJson(value))
        return body;
    // A changed body is written anew in compact form, so its spacing may differ from what was
    // sent.
    return value.isObject() ? QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact)
                            : QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
}

QByteArray cut(const QByteArray& text, qsizetype max = RequestLog::MaxTextBytes)
{
    return text.size() > max ? text.left(max) : text;
}

// Counts UTF-16 units, not bytes, so a text may take twice the limit in memory; sizeOf() doubles
// string lengths for that reason.
QString cut(const QString& text)
{
    return text.size() > RequestLog::MaxTextBytes ? text.left(RequestLog::MaxTextBytes) : text;
}

// An estimate, with 256 for the fixed part. begin() adds it and later subtracts it again, so it
// must come out the same both times: finish() may change just fields that are not counted here, as
// it does with status and answered.
qsizetype sizeOf(const LoggedRequest& e)
{
    qsizetype size = 256 + e.path.size() + e.query.size() + e.body.size() + e.contentType.size();
    for (const QString& s : e.segments)
        size += s.size() * 2;
    for (const auto& [n, v] : e.params)
        size += (n.size() + v.size()) * 2;
    for (const auto& [n, v] : e.headers)
        size += n.size() + v.size();
    return size;
}

// Pairs become small arrays rather than an object, which keeps their order and repeated names.
QJsonArray pairsToJson(const Pairs& pairs)
{
    QJsonArray array;
    for (const auto& [name, value] : pairs)
        array.append(QJsonArray{name, value});
    return array;
}

} // namespace

// The second check gets the name as spelled, because it depends on separators and capitals to find
// the last word.
bool RequestLog::isSecretName(const QString& name)
{
    return mentionsSecret(secrets::normalisedName(name)) || hasSecretWord(name);
}

// Goes from the right and doubles every second digit, taking 9 off results above 9. For "59": 9,
// then 5 * 2 = 10 less 9 = 1, sum 10, which passes. The text must hold nothing but digits; an
// empty one fails.
bool RequestLog::passesLuhn(const QByteArray& digits)
{
    int sum = 0;
    bool twice = false;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        int d = digits.at(i) - '0';
        if (twice && (d *= 2) > 9)
            d -= 9;
        sum += d;
        twice = !twice;
    }
    return !digits.isEmpty() && sum % 10 == 0;
}

QByteArray RequestLog::withoutCardNumbers(const QByteArray& text)
{
    // Runs of 13 to 19 digits, maybe grouped by single blanks or dashes (also percent-encoded
    // blanks); one that passes the card check is replaced wherever it stands.
    static const QRegularExpression run(QStringLiteral("(?<![0-9])[0-9](?:(?: |-|%20|\\+)?[0-9]){12,18}(?![0-9])"));
    // Latin-1 maps each byte to one character and back, so bytes that are not valid UTF-8 come
    // through unchanged.
    QString out = QString::fromLatin1(text);
    qsizetype from = 0;
    for (;;) {
        const QRegularExpressionMatch match = run.match(out, from);
        if (!match.hasMatch())
            break;
        // The "20" of an encoded blank is no digit of the number.
        const QString found = match.captured().replace(QLatin1String("%20"), QLatin1String(" "));
        QByteArray digits;
        for (const QChar c : found) {
            if (c.isDigit())
                digits += char(c.unicode());
        }
        if (digits.size() >= 13 && digits.size() <= 19 && passesLuhn(digits)) {
            out.replace(match.capturedStart(), match.capturedLength(), QString::fromLatin1(Redacted));
            // Goes on behind the marker, whose length differs from that of the digits it replaced.
            from = match.capturedStart() + Redacted.size();
        } else {
            // Moves on by one character, not past the run: in "7 " followed by a card number the
            // first digit is taken into the run and can spoil the check, and the next try starts
            // at the number itself.
            from = match.capturedStart() + 1;
        }
    }
    return out.toLatin1();
}

QString RequestLog::withoutCardNumbers(const QString& text)
{
    return QString::fromUtf8(withoutCardNumbers(text.toUtf8()));
}

QByteArray RequestLog::loggableBody(const QByteArray& body, const QByteArray& mediaType)
{
    // The order counts. Redaction needs the whole body, since JSON cut short no longer parses, and
    // a card number cut in two would not pass the check, so shortening comes last.
    return cut(withoutCardNumbers(redactBody(body, mediaType)), MaxBodyBytes);
}

QJsonObject LoggedRequest::toJson() const
{
    QJsonObject headerObject;
    // Headers become an object, so of several with the same name the last one stands.
    for (const auto& [name, value] : headers)
        headerObject.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    // The 64-bit numbers go in as double, which is exact up to 2^53; microseconds since 1970 are
    // well below that.
    return QJsonObject{
        {"seq", seq},
        {"method", method},
        {"path", QString::fromLatin1(path)},
        {"segments", QJsonArray::fromStringList(segments)},
        {"query", QString::fromLatin1(query)},
        {"params", pairsToJson(params)},
        {"contentType", QString::fromLatin1(contentType)},
        {"headers", headerObject},
        {"body", QString::fromUtf8(body)},
        {"bodySize", double(bodySize)},
        {"status", status},
        {"received", received},
        {"answered", answered},
        {"receivedAtUs", double(receivedAtUs)},
    };
}

RequestLog::RequestLog(const QString& filePath, qint64 maxFileBytes)
    : _filePath(filePath)
    , _maxFileBytes(maxFileBytes)
{
    // With an empty path the log lives in memory alone. A file that cannot be opened leads to the
    // same state after a warning, as writeLine() does nothing without a file.
    if (filePath.isEmpty())
        return;
    _file = std::make_unique<QFile>(filePath);
    if (!secrets::openPrivate(*_file, QIODevice::WriteOnly | QIODevice::Append)) {
        qWarning("standin: cannot open the request log %s", qPrintable(filePath));
        _file.reset();
    }
}

void RequestLog::writeLine(const LoggedRequest& entry)
{
    if (!_file)
        return;
    // The size is checked before writing, so a file can pass the limit by its last line. A limit
    // of 0 or less means it is never rotated.
    if (_maxFileBytes > 0 && _file->size() >= _maxFileBytes) {
        _file->close();
        const QString older = _filePath + QStringLiteral(".1");
        // QFile::rename() does not overwrite, so the earlier ".1" file has to go first. One older
        // file is kept at most.
        QFile::remove(older);
        QFile::rename(_filePath, older);
        if (!secrets::openPrivate(*_file, QIODevice::WriteOnly | QIODevice::Append)) {
            qWarning("standin: cannot open the request log %s", qPrintable(_filePath));
            _file.reset();
            return;
        }
    }
    _file->write(QJsonDocument(entry.toJson()).toJson(QJsonDocument::Compact) + '\n');
    // Flushed line by line, so that a reader of the file sees a request as soon as it is answered.
    _file->flush();
}

// Cleans before it shortens, as loggableBody() does, and takes no more than MaxPairs segments,
// parameters and headers.
int RequestLog::begin(const Request& request)
{
    LoggedRequest entry;
    entry.seq = _nextSeq++;
    entry.method = request.method;
    entry.path = cut(withoutCardNumbers(request.rawPath));
    for (const QString& segment : request.segments.mid(0, MaxPairs))
        entry.segments.append(cut(withoutCardNumbers(segment)));
    entry.query = cut(withoutCardNumbers(redactPairs(request.rawQuery, false)));
    for (const auto& [name, value] : request.params.mid(0, MaxPairs))
        entry.params.append({cut(name), isSecretName(name) ? QString::fromLatin1(Redacted) : cut(withoutCardNumbers(value))});
    entry.contentType = cut(request.header("Content-Type"));
    for (const auto& [name, value] : request.headers.mid(0, MaxPairs))
        entry.headers.append({cut(name), isSecretName(QString::fromLatin1(name)) ? Redacted : cut(withoutCardNumbers(value))});
    entry.body = loggableBody(request.body, request.mediaType());
    entry.bodySize = request.body.size();
    // A counter shared with finish(), not a time. If A is received at 1, B at 2, B answered at 3
    // and A at 4, the numbers show that the two overlapped.
    entry.received = ++_clock;
    entry.receivedAtUs = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    _memoryBytes += sizeOf(entry);
    _entries.append(std::move(entry));
    // Drops from the front until both limits hold. An entry too big for the memory limit on its
    // own is dropped as well, and the method then returns 0.
    while (!_entries.isEmpty() && (_entries.size() > MaxEntries || _memoryBytes > MaxMemoryBytes)) {
        _memoryBytes -= sizeOf(_entries.first());
        _entries.removeFirst();
    }
    return _entries.isEmpty() ? 0 : _entries.last().seq;
}

// Searches from the newest, where a request still being answered is most likely to be. If its
// entry has been dropped meanwhile, nothing is written. Lines reach the file here alone, so they
// stand in the order of the answers, not of arrival.
void RequestLog::finish(int seq, int status)
{
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        LoggedRequest& entry = *it;
        if (entry.seq != seq)
            continue;
        entry.status = status;
        entry.answered = ++_clock;
        writeLine(entry);
        return;
    }
}

} // namespace standin
