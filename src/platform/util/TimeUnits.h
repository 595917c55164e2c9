#pragma once

#include <QtGlobal>

namespace platform::util {

// Seconds, keeping the fraction: 1500 ms -> 1.5.
constexpr double millisecondsToSeconds(qint64 milliseconds)
{
    return static_cast<double>(milliseconds) / 1000.0;
}

} // namespace platform::util
