#pragma once

#include "platform/logging/Log.h"

#include <QString>

namespace dravik {

// The log target: debug, info and warning records become analytics events of the categories
// "Debug", "Info" and "Warning"; error and fatal records become fatal exceptions that carry the
// stack trace of their first parameter when it is an error object.
class GAnalyticsLoggerTarget : public platform::logging::ILogTarget {
public:
    static inline const QString DEFAULT_FORMAT = QStringLiteral("{shortName} {message}");

    explicit GAnalyticsLoggerTarget(const QString& format = {});

    // A null or empty format falls back to DEFAULT_FORMAT.
    void setFormat(const QString& format);

    void log(const QString& name, const QString& shortName, platform::logging::Level level, qint64 timeStamp,
             const QString& message, const QVariantList& params, const QString& person) override;

    // The description of the exception an error record becomes.
    static QString exceptionDescription(const QString& text, const QVariantList& params);

private:
    platform::logging::MessageFormatter _formatter;
};

} // namespace dravik
