#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariant>

#include <memory>

namespace platform::extensions {

// The analytics extension on a desktop: every hit of the default tracker is appended as one JSON
// object per line to the file named by PARVEL_ANALYTICS_FILE, with a field "call" naming the
// operation and one field per argument. Nothing is written when the variable is unset or empty.
// Until the extension is created, isSupported() answers false and the tracker does nothing.
class AnalyticsExtension {
public:
    static constexpr const char* FILE_VARIABLE = "PARVEL_ANALYTICS_FILE";

    // Creates the process-wide extension with the tracking id, reading the file name now.
    static void create(const QString& trackingId);
    // Drops the extension; afterwards it is unsupported again.
    static void destroy();
    static bool isSupported();
    // Null until created.
    static AnalyticsExtension* instance();

    const QString& trackingId() const { return _trackingId; }
    const QString& outputFile() const { return _outputFile; }

    // The default tracker. A null text argument is written as null, and so is a value that is
    // not a number.
    void trackTiming(const QString& category, double intervalMilliseconds, const QString& name,
                     const QString& label, const QVariant& extraParams);
    void trackScreenView(const QString& id);
    void trackEvent(const QString& category, const QString& action, const QString& label, double value,
                    const QVariant& extraParams);
    void trackException(const QString& exceptionDescription, bool isFatal, const QVariant& extraParams);

    // Hits are written as they come, so there is nothing queued to send.
    void dispatch() { }
    // In dry-run mode hits are accepted and not written.
    void setDryRun(bool dryRun) { _dryRun = dryRun; }
    bool dryRun() const { return _dryRun; }

private:
    AnalyticsExtension(QString trackingId, QString outputFile);
    void write(const QJsonObject& hit);

    QString _trackingId;
    QString _outputFile;
    bool _dryRun = false;
    bool _warned = false;
};

} // namespace platform::extensions
