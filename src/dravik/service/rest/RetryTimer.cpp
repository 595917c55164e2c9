/*
 * Implements the one-shot wait on a QTimer and the growing delays between tries.
 */
#include "dravik/service/rest/RetryTimer.h"

#include "platform/logging/Log.h"

#include <algorithm>

namespace dravik {

QtRetryTimer::QtRetryTimer()
{
    _timer.setSingleShot(true);
    QObject::connect(&_timer, &QTimer::timeout, &_timer, [this] {
        // Emptied before the call, so a callback that calls start again keeps its new callback.
        auto callback = std::move(_callback);
        _callback = {};
        if (callback)
            platform::logging::guard("QtRetryTimer.timeout", callback);
    });
}

void QtRetryTimer::start(int milliseconds, std::function<void()> callback)
{
    _callback = std::move(callback);
    _timer.start(milliseconds);
}

void QtRetryTimer::stop()
{
    _timer.stop();
    _callback = {};
}

int RetryBackoff::next()
{
    const int delay = _delay;
    // Successive calls give 2000, 4000, 8000, 16000, then 20000 from there on.
    _delay = std::min(_delay * 2, MaxDelay);
    return delay;
}

} // namespace dravik
