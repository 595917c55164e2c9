/*
 * Serves elapsed time and the calendar date from one shared state, where a manual value takes
 * precedence for as long as it is set.
 */
#include "platform/runtime/RuntimeClock.h"

#include <QElapsedTimer>

namespace platform::runtime {

namespace {

struct ClockState {
    QElapsedTimer timer;
    std::optional<qint64> manual;
    std::optional<QDate> manualToday;
};

ClockState& state()
{
    static ClockState s;
    if (!s.timer.isValid())
        s.timer.start();
    return s;
}

} // namespace

void RuntimeClock::start()
{
    state();
}

qint64 RuntimeClock::elapsedMs()
{
    auto& s = state();
    return s.manual ? *s.manual : s.timer.elapsed();
}

// The timer keeps running underneath, so passing nullopt makes elapsedMs() jump to the real
// elapsed time.
void RuntimeClock::setManualTime(std::optional<qint64> ms)
{
    state().manual = ms;
}

QDate RuntimeClock::today()
{
    const auto& day = state().manualToday;
    return day ? *day : QDate::currentDate();
}

void RuntimeClock::setManualToday(std::optional<QDate> day)
{
    state().manualToday = day;
}

} // namespace platform::runtime
