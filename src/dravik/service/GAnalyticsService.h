#pragma once

#include <QString>
#include <QVariant>

#include <limits>

namespace dravik {

// Sends screen views, events, timings and exceptions to the analytics extension's default
// tracker. Where the extension is not supported every call does nothing.
class GAnalyticsService {
public:
    static inline const QString LOADING = QStringLiteral("Loading");
    static inline const QString WIDGET = QStringLiteral("Widget");
    static inline const QString DEBUG = QStringLiteral("Debug");
    static inline const QString INFO = QStringLiteral("Info");
    static inline const QString WARN = QStringLiteral("Warning");
    static inline const QString EVENT_INIT_SCREENS = QStringLiteral("Initialize Screens - Show Home Screen");

    static void trackTiming(const QString& category, double intervalMilliseconds, const QString& name = {},
                            const QString& label = {}, const QVariant& extraParams = {});
    // The tracker id is ignored: every hit goes to the default tracker.
    static void trackScreenView(const QString& id, const QString& trackerID = {});
    static void trackEvent(const QString& category, const QString& action, const QString& label = {},
                           double value = std::numeric_limits<double>::quiet_NaN(),
                           const QVariant& extraParams = {}, const QString& trackerID = {});
    static void trackException(const QString& exceptionDescription, bool isFatal, const QVariant& extraParams = {},
                               const QString& trackerID = {});
    static void forceDispatchHits();
    static void setDryRun(bool value);
};

} // namespace dravik
