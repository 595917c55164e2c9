/*
 * Keeps deliberate failures by path and hands them out to matching requests. The factories build a
 * Fault, set stores it under its path with empty segments removed, and take looks for the closest
 * stored path while counting down its hits. Storing, clearing and looking up share one key form,
 * so extra slashes make no difference.
 */
#include "standin/Faults.h"

#include <algorithm>

namespace standin {

namespace {

Fault make(Fault::Kind kind, int times)
{
    Fault fault;
    fault.kind = kind;
    fault.times = times;
    return fault;
}

QStringList pathSegments(const QString& path)
{
    return FaultSwitches::key(path.split(QLatin1Char('/')));
}

} // namespace

Fault Fault::failing(int status, int times)
{
    Fault fault = make(Kind::Status, times);
    fault.status = status;
    return fault;
}

Fault Fault::dropped(int times) { return make(Kind::Drop, times); }
Fault Fault::droppedMidReply(int times) { return make(Kind::DropMidReply, times); }
Fault Fault::notJson(int times) { return make(Kind::NotJson, times); }

Fault Fault::slow(int delayMs, int times)
{
    Fault fault = make(Kind::Slow, times);
    fault.delayMs = std::clamp(delayMs, 0, MaxDelayMs);
    return fault;
}

// Names match exactly, case included; an unknown one gives nullopt.
std::optional<Fault::Kind> Fault::kindFromName(const QString& name)
{
    if (name == QLatin1String("status"))
        return Kind::Status;
    if (name == QLatin1String("drop"))
        return Kind::Drop;
    if (name == QLatin1String("drop-mid-reply"))
        return Kind::DropMidReply;
    if (name == QLatin1String("not-json"))
        return Kind::NotJson;
    if (name == QLatin1String("slow"))
        return Kind::Slow;
    return std::nullopt;
}

QStringList FaultSwitches::key(const QStringList& segments)
{
    QStringList kept;
    for (const QString& s : segments) {
        if (!s.isEmpty())
            kept.append(s);
    }
    return kept;
}

void FaultSwitches::set(const QString& path, const Fault& fault)
{
    Fault bounded = fault;
    // Clamped here too, since a Fault's fields are public and it may not have come from slow().
    bounded.delayMs = std::clamp(fault.delayMs, 0, Fault::MaxDelayMs);
    _faults.insert(pathSegments(path).join(QLatin1Char('/')), bounded);
}

void FaultSwitches::clear(const QString& path)
{
    _faults.remove(pathSegments(path).join(QLatin1Char('/')));
}

// Tries the full path, then drops one segment at a time: "api/item/42" misses, "api/item" hits.
// The empty key, set by "/", is tried last and covers every request.
std::optional<Fault> FaultSwitches::take(const QStringList& segments)
{
    QStringList probe = key(segments);
    while (true) {
        const auto it = _faults.find(probe.join(QLatin1Char('/')));
        if (it != _faults.end()) {
            // Copied before the entry may be erased. With times 2 the first hit leaves 1 and the
            // second removes the entry; 0 or a negative count is never used up.
            const Fault fault = it.value();
            if (it->times > 0 && --it->times == 0)
                _faults.erase(it);
            return fault;
        }
        if (probe.isEmpty())
            return std::nullopt;
        probe.removeLast();
    }
}

} // namespace standin
