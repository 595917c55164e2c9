#pragma once

#include <QSemaphore>
#include <QThreadPool>

#include <memory>

// Keeps the shared worker threads (QtConcurrent's) from starting any new task while it lives, or
// until released: one worker is left, and it waits.
class HeldWorkers {
public:
    HeldWorkers()
        : _max(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        QThreadPool::globalInstance()->start([gate = _gate] { gate->acquire(); });
    }
    HeldWorkers(const HeldWorkers&) = delete;
    HeldWorkers& operator=(const HeldWorkers&) = delete;
    ~HeldWorkers() { release(); }
    void release()
    {
        if (_held) {
            _held = false;
            _gate->release();
            QThreadPool::globalInstance()->setMaxThreadCount(_max);
        }
    }

private:
    std::shared_ptr<QSemaphore> _gate = std::make_shared<QSemaphore>();
    int _max;
    bool _held = true;
};
