/*
 * Collects log output in memory for a test to check. The constructor registers one shared target
 * with the static Log, and the destructor takes that same target out again. In between, the target
 * appends what it is handed to a single list, which the queries read and filter in arrival order.
 */
#pragma once

#include "platform/logging/Log.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>

// Records every log record while it lives.
class LogCapture {
public:
    struct Record {
        platform::logging::Level level;
        QString message;
        QVariantList params;
    };

    LogCapture()
        : _target(std::make_shared<Target>())
    {
        platform::logging::Log::addTarget(_target);
    }
    ~LogCapture() { platform::logging::Log::removeTarget(_target); }
    // A copy would share the target, and whichever went first would unregister it for both.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The reference is to the live list: later logging grows it and clear() empties it.
    const QList<Record>& records() const { return _target->records; }
    void clear() { _target->records.clear(); }

    // The records with that message, oldest first.
    QList<Record> named(const QString& message) const
    {
        QList<Record> out;
        for (const Record& r : _target->records) {
            if (r.message == message)
                out.append(r);
        }
        return out;
    }
    int count(platform::logging::Level level) const
    {
        int n = 0;
        for (const Record& r : _target->records)
            n += r.level == level ? 1 : 0;
        return n;
    }

private:
    struct Target : platform::logging::ILogTarget {
        QList<Record> records;
        void log(const QString&, const QString&, platform::logging::Level level, qint64, const QString& message,
                 const QVariantList& params, const QString&) override
        {
            records.append({ level, message, params });
        }
    };
    std::shared_ptr<Target> _target;
};
