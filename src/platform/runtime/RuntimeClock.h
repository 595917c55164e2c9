#pragma once

// Milliseconds since the application was launched. start() is called first thing in main();
// the clock also starts on first use. Tests may freeze it at a value with setManualTime().
// today() is the day on the device's calendar, which tests may set with setManualToday().

#include <QDate>
#include <QtGlobal>

#include <optional>

namespace platform::runtime {

class RuntimeClock {
public:
    static void start();
    static qint64 elapsedMs();
    static double elapsedSeconds() { return static_cast<double>(elapsedMs()) / 1000.0; }
    static void setManualTime(std::optional<qint64> ms);
    static QDate today();
    static void setManualToday(std::optional<QDate> day);
};

} // namespace platform::runtime
