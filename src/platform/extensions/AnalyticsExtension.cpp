/*
 * Turns tracking calls into JSON objects and appends them to a file, one per line. The
 * process-wide instance sits in holder(), empty until create() runs and again after destroy().
 * Each track method builds its own object through the value helpers and hands it to write(), which
 * alone decides whether anything reaches the file.
 */
#include "platform/extensions/AnalyticsExtension.h"

#include "platform/logging/Log.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

namespace platform::extensions {

namespace {

// Returns a reference to the owning pointer itself, so create() and destroy() can replace what it
// holds. The local static is built on first use, which makes it usable during other static
// initialisation.
std::unique_ptr<AnalyticsExtension>& holder()
{
    static std::unique_ptr<AnalyticsExtension> extension;
    return extension;
}

QJsonValue textValue(const QString& text)
{
    // Null and empty differ: a null string is written as null, an empty one as "".
    return text.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

QJsonValue numberValue(double value)
{
    // JSON has no form for NaN or infinity, so both become null.
    return std::isfinite(value) ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
}

// Details objects become JSON objects; an error object shows its message and stack trace.
QJsonValue paramsValue(const QVariant& params)
{
    if (!params.isValid() || params.isNull())
        return QJsonValue(QJsonValue::Null);
    // The error type has to be picked out before the general conversion, which knows nothing of
    // its fields.
    if (params.metaType() == QMetaType::fromType<logging::ErrorObject>()) {
        const auto error = params.value<logging::ErrorObject>();
        return QJsonObject { { QStringLiteral("message"), error.message },
                             { QStringLiteral("stackTrace"), error.stackTrace } };
    }
    return QJsonValue::fromVariant(params);
}

} // namespace

AnalyticsExtension::AnalyticsExtension(QString trackingId, QString outputFile)
    : _trackingId(std::move(trackingId))
    , _outputFile(std::move(outputFile))
{
}

void AnalyticsExtension::create(const QString& trackingId)
{
    // The environment is read here once, so a later change to the variable takes effect at the
    // next create(). Calling this again destroys the earlier instance, which resets dry-run mode
    // and leaves pointers from instance() dangling. The private constructor rules out
    // std::make_unique.
    holder().reset(new AnalyticsExtension(trackingId, qEnvironmentVariable(FILE_VARIABLE)));
}

void AnalyticsExtension::destroy()
{
    holder().reset();
}

bool AnalyticsExtension::isSupported()
{
    return holder() != nullptr;
}

AnalyticsExtension* AnalyticsExtension::instance()
{
    return holder().get();
}

void AnalyticsExtension::trackTiming(const QString& category, double intervalMilliseconds, const QString& name,
                                     const QString& label, const QVariant& extraParams)
{
    QJsonObject hit { { QStringLiteral("call"), QStringLiteral("trackTiming") },
                      { QStringLiteral("category"), textValue(category) },
                      { QStringLiteral("intervalMilliseconds"), numberValue(intervalMilliseconds) },
                      { QStringLiteral("name"), textValue(name) },
                      { QStringLiteral("label"), textValue(label) },
                      { QStringLiteral("extraParams"), paramsValue(extraParams) } };
    write(hit);
}

void AnalyticsExtension::trackScreenView(const QString& id)
{
    // A view of "menu" is written as {"call":"trackScreenView","id":"menu"}.
    QJsonObject hit { { QStringLiteral("call"), QStringLiteral("trackScreenView") },
                      { QStringLiteral("id"), textValue(id) } };
    write(hit);
}

void AnalyticsExtension::trackEvent(const QString& category, const QString& action, const QString& label,
                                    double value, const QVariant& extraParams)
{
    // QJsonObject keeps its keys sorted, so this line begins with "action" and not "call"; a
    // reader of the file should find fields by name, not by position.
    QJsonObject hit { { QStringLiteral("call"), QStringLiteral("trackEvent") },
                      { QStringLiteral("category"), textValue(category) },
                      { QStringLiteral("action"), textValue(action) },
                      { QStringLiteral("label"), textValue(label) },
                      { QStringLiteral("value"), numberValue(value) },
                      { QStringLiteral("extraParams"), paramsValue(extraParams) } };
    write(hit);
}

void AnalyticsExtension::trackException(const QString& exceptionDescription, bool isFatal,
                                        const QVariant& extraParams)
{
    QJsonObject hit { { QStringLiteral("call"), QStringLiteral("trackException") },
                      { QStringLiteral("exceptionDescription"), textValue(exceptionDescription) },
                      { QStringLiteral("isFatal"), isFatal },
                      { QStringLiteral("extraParams"), paramsValue(extraParams) } };
    write(hit);
}

void AnalyticsExtension::write(const QJsonObject& hit)
{
    // Returning before the open means that neither dry-run mode nor an empty name creates a file.
    if (_dryRun || _outputFile.isEmpty())
        return;
    // The file is opened for each hit and closed when this function returns, so no handle stays
    // open between hits. Append mode keeps the lines of earlier runs.
    QFile file(_outputFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        // Not through the log: its target sends here, and a failing file would feed on itself.
        if (!_warned)
            qWarning("analytics: cannot write to %s: %s", qPrintable(_outputFile), qPrintable(file.errorString()));
        // One warning is given per instance, yet each later hit tries the file again, so writing
        // resumes once it can be opened.
        _warned = true;
        return;
    }
    // The compact form has no line breaks of its own, and those inside text are escaped, so a hit
    // stays on a single line.
    file.write(QJsonDocument(hit).toJson(QJsonDocument::Compact));
    file.write("\n");
}

} // namespace platform::extensions
