/*
 * Carries log records from callers to the registered targets. The Logger methods all lead to
 * Log::dispatch, which offers the record to each target whose level mask matches and keeps a
 * throwing target from disturbing the others or the caller. Errors travel as an ErrorObject inside
 * the record's parameters, with message and stack trace together. reportUncaught builds such a
 * record from a caught exception and also writes a line to Qt's own log.
 */
#include "platform/logging/Log.h"

#include <QDateTime>
#include <QDebug>

#include <execinfo.h>

#include <algorithm>
#include <cstdlib>

namespace platform::logging {

namespace {

struct TargetEntry {
    std::shared_ptr<ILogTarget> target;
    int levels;
};

// Built on the first call, so targets can be added even while other static objects are still being
// constructed.
std::vector<TargetEntry>& targets()
{
    static std::vector<TargetEntry> list;
    return list;
}

} // namespace

QString captureStackTrace()
{
    void* frames[48];
    const int count = backtrace(frames, 48);
    // The strings and their array are one allocated block, so the single free below releases them
    // all. On failure the result is null: each frame becomes "?" and free does nothing.
    char** symbols = backtrace_symbols(frames, count);
    QStringList lines;
    // Skip this function's own frame.
    for (int i = 1; i < count; ++i)
        lines << (symbols ? QString::fromLocal8Bit(symbols[i]) : QStringLiteral("?"));
    free(symbols);
    return lines.join(QLatin1Char('\n'));
}

Error::Error(const QString& message)
    : std::runtime_error(message.toStdString())
    , _stackTrace(captureStackTrace())
{
}

QString levelName(Level level)
{
    switch (level) {
    case Level::Fatal:
        return QStringLiteral("FATAL");
    case Level::Error:
        return QStringLiteral("ERROR");
    case Level::Warn:
        return QStringLiteral("WARN");
    case Level::Info:
        return QStringLiteral("INFO");
    case Level::Debug:
        return QStringLiteral("DEBUG");
    }
    // Reached by a value that is no single level: 6 gives "LEVEL6".
    return QStringLiteral("LEVEL%1").arg(static_cast<int>(level));
}

ErrorObject ErrorObject::fromException(const std::exception& e)
{
    if (const auto* error = dynamic_cast<const Error*>(&e))
        return { QString::fromUtf8(e.what()), error->stackTrace() };
    return { QString::fromUtf8(e.what()), captureStackTrace() };
}

std::optional<ErrorObject> ErrorObject::fromParameter(const QVariant& param)
{
    // The type is compared first because value() would turn any unrelated parameter into an empty
    // ErrorObject, which looks like a real one.
    if (param.metaType() != QMetaType::fromType<ErrorObject>())
        return std::nullopt;
    return param.value<ErrorObject>();
}

ErrorObject ErrorObject::fromMessage(const QString& message)
{
    return { message, captureStackTrace() };
}

// The short name is the part after the last dot: "shop.cart.View" gives "View", and a name without
// dots is used whole. It is read from _name, so _name must stay declared before _shortName.
Logger::Logger(QString name)
    : _name(std::move(name))
    , _shortName(_name.isEmpty() ? QStringLiteral("parvel") : _name.section(QLatin1Char('.'), -1))
{
}

void Logger::debug(const QString& message, const QVariantList& params) const
{
    log(Level::Debug, message, params);
}
void Logger::info(const QString& message, const QVariantList& params) const
{
    log(Level::Info, message, params);
}
void Logger::warn(const QString& message, const QVariantList& params) const
{
    log(Level::Warn, message, params);
}
void Logger::error(const QString& message, const QVariantList& params) const
{
    log(Level::Error, message, params);
}
void Logger::fatal(const QString& message, const QVariantList& params) const
{
    log(Level::Fatal, message, params);
}
void Logger::log(Level level, const QString& message, const QVariantList& params) const
{
    Log::dispatch(*this, level, message, params);
}

// A null target is dropped here because dispatch calls through the pointer untested. Adding a
// target twice makes two entries, and it receives a record once for each matching one.
void Log::addTarget(std::shared_ptr<ILogTarget> target, int levels)
{
    if (target)
        targets().push_back({ std::move(target), levels });
}

// Drops every entry of this target, whatever levels each was added with.
void Log::removeTarget(const std::shared_ptr<ILogTarget>& target)
{
    auto& list = targets();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const TargetEntry& e) { return e.target == target; }),
               list.end());
}

void Log::clearTargets()
{
    targets().clear();
}

const Logger& Log::getLogger()
{
    static const Logger logger;
    return logger;
}

void Log::dispatch(const Logger& logger, Level level, const QString& message, const QVariantList& params)
{
    // Taken once, so all targets see the same time for a record.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // A copy, so that a target may add or remove targets while it logs.
    const auto snapshot = targets();
    for (const auto& entry : snapshot) {
        // Levels are single bits: a mask of 6 takes Error (6 & 4 = 4) and skips Warn (6 & 8 = 0).
        if (!(entry.levels & static_cast<int>(level)))
            continue;
        try {
            entry.target->log(logger.name(), logger.shortName(), level, now, message, params, QString());
        } catch (const std::exception& e) {
            // A failing target must never take the caller down; nothing else is left to tell.
            qWarning("log target failed: %s", e.what());
        } catch (...) {
            qWarning("log target failed");
        }
    }
}

MessageFormatter::MessageFormatter(QString format)
    : _format(std::move(format))
{
}

// Makes one pass over the format and never rescans inserted text, so braces inside a message stay
// as they are. Unknown placeholders are copied unchanged: "{level}: {message} {x}" with Warn and
// "hi" gives "WARN: hi {x}".
QString MessageFormatter::format(const QString& name, const QString& shortName, Level level, qint64 timeStamp,
                                 const QString& message, const QString& person) const
{
    QString out;
    out.reserve(_format.size() + message.size() + shortName.size());
    for (qsizetype i = 0; i < _format.size();) {
        if (_format[i] == QLatin1Char('{')) {
            const qsizetype end = _format.indexOf(QLatin1Char('}'), i);
            // Without a closing brace, end is -1 and the opening brace is copied as plain text.
            if (end > i) {
                const QStringView key = QStringView(_format).mid(i + 1, end - i - 1);
                bool known = true;
                if (key == u"shortName")
                    out += shortName;
                else if (key == u"message")
                    out += message;
                else if (key == u"name")
                    out += name;
                else if (key == u"level")
                    out += levelName(level);
                else if (key == u"time")
                    out += QDateTime::fromMSecsSinceEpoch(timeStamp).toString(Qt::ISODateWithMs);
                else if (key == u"person")
                    out += person;
                else
                    known = false;
                if (known) {
                    i = end + 1;
                    continue;
                }
            }
        }
        // Only one character is consumed, so in "{a {level}" the unknown key "a {level" does not
        // hide the valid placeholder inside it.
        out += _format[i];
        ++i;
    }
    return out;
}

// The pointer must hold an exception, as rethrowing a null one is undefined; guard calls this from
// inside its catch block.
void reportUncaught(const char* where, std::exception_ptr error)
{
    ErrorObject obj;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        obj = ErrorObject::fromException(e);
    } catch (...) {
        obj = ErrorObject::fromMessage(QStringLiteral("unknown error"));
    }
    const QString message = obj.message.isEmpty() ? QStringLiteral("uncaught error") : obj.message;
    // Nothing may escape from here into guard, which is noexcept: the process would be terminated.
    try {
        Log::getLogger().error(message, { QVariant::fromValue(obj) });
    } catch (...) {
    }
    // Written in addition to the record, so the error shows up even when no target is registered.
    qWarning("uncaught error in %s: %s", where, qPrintable(message));
}

} // namespace platform::logging
