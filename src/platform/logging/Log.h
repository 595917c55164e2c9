#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace platform::logging {

// Numbered as the facade's levels are; a target receives any of them.
enum class Level : int { Fatal = 2, Error = 4, Warn = 8, Info = 16, Debug = 32 };

QString levelName(Level level);

// The calling thread's stack, one frame a line, without this function's own frame.
QString captureStackTrace();

// An exception that keeps the stack trace of where it was made, so the log shows the thrower.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message);
    const QString& stackTrace() const { return _stackTrace; }

private:
    QString _stackTrace;
};

// An error object as a log parameter: what went wrong and where. From an Error it keeps the trace
// of the throw; from any other exception the trace of where it was caught.
struct ErrorObject {
    QString message;
    QString stackTrace;

    static ErrorObject fromException(const std::exception& e);
    static ErrorObject fromMessage(const QString& message);
    // The error object a log parameter holds, if it holds one.
    static std::optional<ErrorObject> fromParameter(const QVariant& param);
};

// Every record goes to the targets added for its level.
class ILogTarget {
public:
    virtual ~ILogTarget() = default;
    virtual void log(const QString& name, const QString& shortName, Level level, qint64 timeStamp,
                     const QString& message, const QVariantList& params, const QString& person)
        = 0;
};

class Logger {
public:
    explicit Logger(QString name = {});

    const QString& name() const { return _name; }
    const QString& shortName() const { return _shortName; }

    void debug(const QString& message, const QVariantList& params = {}) const;
    void info(const QString& message, const QVariantList& params = {}) const;
    void warn(const QString& message, const QVariantList& params = {}) const;
    void error(const QString& message, const QVariantList& params = {}) const;
    void fatal(const QString& message, const QVariantList& params = {}) const;
    void log(Level level, const QString& message, const QVariantList& params = {}) const;

private:
    QString _name;
    QString _shortName;
};

// The facade: one process-wide list of targets, each with the levels it takes.
class Log {
public:
    static constexpr int AllLevels = 2 | 4 | 8 | 16 | 32;

    static void addTarget(std::shared_ptr<ILogTarget> target, int levels = AllLevels);
    static void removeTarget(const std::shared_ptr<ILogTarget>& target);
    static void clearTargets();
    // The one unnamed logger the whole system writes through.
    static const Logger& getLogger();

private:
    friend class Logger;
    static void dispatch(const Logger& logger, Level level, const QString& message, const QVariantList& params);
};

// Turns a format such as "{shortName} {message}" into the text of a record.
class MessageFormatter {
public:
    explicit MessageFormatter(QString format);
    QString format(const QString& name, const QString& shortName, Level level, qint64 timeStamp,
                   const QString& message, const QString& person) const;

private:
    QString _format;
};

// Runs f; anything it throws is logged at error level as an uncaught error and swallowed, so
// no exception crosses the event loop. Every entry point (dispatch, timers, replies, callbacks) uses it.
void reportUncaught(const char* where, std::exception_ptr error);

template <class F>
bool guard(const char* where, F&& f) noexcept
{
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        reportUncaught(where, std::current_exception());
        return false;
    }
}

} // namespace platform::logging

Q_DECLARE_METATYPE(platform::logging::ErrorObject)
