#pragma once

#include <QSemaphore>
#include <QThreadPool>

#include <memory>

// Keeps the worker threads of a pool from starting any new task while it lives, or until
// released: one worker is left, and it waits. (Never Qt's global pool: Qt's own drawing waits for
// it.)
class HeldWorkers {
public:
    explicit HeldWorkers(QThreadPool& pool)
        : _pool(pool)
        , _max(pool.maxThreadCount())
    {
        _pool.setMaxThreadCount(1);
        _pool.start([gate = _gate] { gate->acquire(); });
    }
    HeldWorkers(const HeldWorkers&) = delete;
    HeldWorkers& operator=(const HeldWorkers&) = delete;
    ~HeldWorkers() { release(); }
    void release()
    {
        if (_held) {
            _held = false;
            _gate->release();
            _pool.setMaxThreadCount(_max);
        }
    }

private:
    QThreadPool& _pool;
    std::shared_ptr<QSemaphore> _gate = std::make_shared<QSemaphore>();
    int _max;
    bool _held = true;
};
