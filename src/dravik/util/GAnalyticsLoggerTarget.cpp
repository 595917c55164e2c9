/*
 * Forwards log records to analytics. Each record is first formatted into one text; its level then
 * decides whether that text goes out as an event or, with a stack trace appended where one exists,
 * as an exception.
 */
#include "dravik/util/GAnalyticsLoggerTarget.h"

#include "dravik/service/GAnalyticsService.h"

namespace dravik {

using platform::logging::Level;

GAnalyticsLoggerTarget::GAnalyticsLoggerTarget(const QString& format)
    : _formatter(DEFAULT_FORMAT)
{
    // Goes through setFormat() so that the fallback for an empty format is decided in one place.
    setFormat(format);
}

void GAnalyticsLoggerTarget::setFormat(const QString& format)
{
    _formatter = platform::logging::MessageFormatter(format.isEmpty() ? DEFAULT_FORMAT : format);
}

QString GAnalyticsLoggerTarget::exceptionDescription(const QString& text, const QVariantList& params)
{
    try {
        // Only the first parameter is examined; an error object further along the list is not
        // found.
        if (!params.isEmpty())
            if (auto error = platform::logging::ErrorObject::fromParameter(params.first()))
                return text + QStringLiteral(" |||  ") + error->stackTrace;
    } catch (...) {
        // Falls through to the text without a trace; the hit is still sent.
    }
    return text + QStringLiteral(" ||| couldnt add stack trace");
}

void GAnalyticsLoggerTarget::log(const QString& name, const QString& shortName, Level level, qint64 timeStamp,
                                 const QString& message, const QVariantList& params, const QString& person)
{
    const QString text = _formatter.format(name, shortName, level, timeStamp, message, person);
    // An invalid QVariant stands for "no parameter", since first() must not be called on an empty
    // list.
    const QVariant first = params.isEmpty() ? QVariant() : params.first();
    switch (level) {
    case Level::Debug:
        GAnalyticsService::trackEvent(GAnalyticsService::DEBUG, text, QStringLiteral(""), 0, first);
        break;
    case Level::Info:
        GAnalyticsService::trackEvent(GAnalyticsService::INFO, text, QStringLiteral(""), 0, first);
        break;
    case Level::Warn:
        GAnalyticsService::trackEvent(GAnalyticsService::WARN, text, QStringLiteral(""), 0, first);
        break;
    // Both levels are reported with the same flag, so only the formatted text could tell them
    // apart.
    case Level::Error:
    case Level::Fatal:
        GAnalyticsService::trackException(exceptionDescription(text, params), true);
        break;
    }
}

} // namespace dravik
