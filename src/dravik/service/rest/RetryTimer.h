#pragma once

#include <QTimer>

#include <functional>

namespace dravik {

// A one-shot wait before a request is tried again. The client owns it, so nothing fires after the
// client has gone; tests put a timer in its place that they fire themselves.
class IRetryTimer {
public:
    virtual ~IRetryTimer() = default;
    // Replaces any wait still pending.
    virtual void start(int milliseconds, std::function<void()> callback) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

class QtRetryTimer : public IRetryTimer {
public:
    QtRetryTimer();

    void start(int milliseconds, std::function<void()> callback) override;
    void stop() override;
    bool isActive() const override { return _timer.isActive(); }

private:
    QTimer _timer;
    std::function<void()> _callback;
};

// The waits between tries: 2 s, doubling up to 20 s. A screen shows its spinner while it waits
// to try again; with longer waits it would spin for half a minute with nothing asked.
class RetryBackoff {
public:
    static constexpr int FirstDelay = 2000;
    static constexpr int MaxDelay = 20000;

    // The wait before the next try, and moves on to the one after.
    int next();
    void reset() { _delay = FirstDelay; }

private:
    int _delay = FirstDelay;
};

} // namespace dravik
