#pragma once

#include <QString>

#include <memory>

namespace platform::mvc {

// The base of every event. Events travel as shared pointers; a stored event dispatched again
// arrives with its whole payload.
class Event : public std::enable_shared_from_this<Event> {
public:
    explicit Event(QString type, bool bubbles = false, bool cancelable = false);
    virtual ~Event() = default;

    const QString& type() const { return _type; }
    bool bubbles() const { return _bubbles; }
    bool cancelable() const { return _cancelable; }

    // Same class, same type, the same payload objects.
    virtual std::shared_ptr<Event> clone() const;
    virtual QString toString() const;

protected:
    Event(const Event&) = default;
    Event& operator=(const Event&) = delete;

private:
    QString _type;
    bool _bubbles;
    bool _cancelable;
};

using EventPtr = std::shared_ptr<Event>;

} // namespace platform::mvc
