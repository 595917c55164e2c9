#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace standin {

// A deliberate failure for the requests under one path.
struct Fault {
    enum class Kind { Status, Drop, DropMidReply, NotJson, Slow };

    static constexpr int MaxDelayMs = 30000;

    Kind kind = Kind::Status;
    int status = 500;
    int delayMs = 0;
    int times = -1; // how many requests it hits; -1 until it is cleared

    static Fault failing(int status = 500, int times = -1);
    static Fault dropped(int times = -1);
    static Fault droppedMidReply(int times = -1);
    static Fault notJson(int times = -1);
    static Fault slow(int delayMs, int times = -1); // bounded by MaxDelayMs
    static std::optional<Kind> kindFromName(const QString& name);
};

// Faults by path. A path such as "/api/item" covers "/api/item/42" and "/api//item/42" but not
// "/api/items"; the longest matching path wins.
class FaultSwitches {
public:
    void set(const QString& path, const Fault& fault);
    void clear(const QString& path);
    void clearAll() { _faults.clear(); }

    // The fault for a request, using up one of its hits.
    std::optional<Fault> take(const QStringList& segments);

    static QStringList key(const QStringList& segments);

private:
    QHash<QString, Fault> _faults; // by the path's segments joined with "/"
};

} // namespace standin
