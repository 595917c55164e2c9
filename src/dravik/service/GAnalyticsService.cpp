/*
 * Passes tracking calls on to the analytics extension, with a null test in front of each so that
 * callers need none.
 */
#include "dravik/service/GAnalyticsService.h"

#include "platform/extensions/AnalyticsExtension.h"

namespace dravik {

using platform::extensions::AnalyticsExtension;

namespace {
// The default tracker, or null where analytics is not supported.
AnalyticsExtension* tracker()
{
    // Asked anew on each call and not kept, so no caller holds a pointer from an earlier state.
    return AnalyticsExtension::isSupported() ? AnalyticsExtension::instance() : nullptr;
}
} // namespace

void GAnalyticsService::trackTiming(const QString& category, double intervalMilliseconds, const QString& name,
                                    const QString& label, const QVariant& extraParams)
{
    if (auto* t = tracker())
        t->trackTiming(category, intervalMilliseconds, name, label, extraParams);
}

void GAnalyticsService::trackScreenView(const QString& id, const QString&)
{
    if (auto* t = tracker())
        t->trackScreenView(id);
}

// A value left out arrives as NaN and is passed on like that, which keeps it apart from a real 0.
void GAnalyticsService::trackEvent(const QString& category, const QString& action, const QString& label,
                                   double value, const QVariant& extraParams, const QString&)
{
    if (auto* t = tracker())
        t->trackEvent(category, action, label, value, extraParams);
}

void GAnalyticsService::trackException(const QString& exceptionDescription, bool isFatal,
                                       const QVariant& extraParams, const QString&)
{
    if (auto* t = tracker())
        t->trackException(exceptionDescription, isFatal, extraParams);
}

void GAnalyticsService::forceDispatchHits()
{
    if (auto* t = tracker())
        t->dispatch();
}

void GAnalyticsService::setDryRun(bool value)
{
    // Goes by the instance alone, not by tracker(), so the switch is set even where support is not
    // reported.
    if (auto* extension = AnalyticsExtension::instance())
        extension->setDryRun(value);
}

} // namespace dravik
