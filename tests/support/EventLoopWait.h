#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>

// Bounded waits on the real event loop: network replies and timers arrive while these pump.
namespace eventloop {

// Pumps until done() holds, for at most timeoutMs; returns whether it holds.
template <class F>
bool waitUntil(F done, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// Pumps for a while, to see that nothing more arrives.
inline void pumpFor(int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace eventloop
