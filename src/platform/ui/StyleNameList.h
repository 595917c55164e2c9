#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace platform::ui {

// The ordered style names of one control. Every change that alters the list calls the change
// hook, which the control uses to apply its styles again.
class StyleNameList {
public:
    const QStringList& names() const { return _names; }
    bool contains(const QString& name) const { return _names.contains(name); }
    bool isEmpty() const { return _names.isEmpty(); }

    // A name already present keeps its place.
    void add(const QString& name);
    void remove(const QString& name);
    // Makes the list exactly this one name; an empty name clears it.
    void setOnly(const QString& name);
    void clear();

    void setChangeHook(std::function<void()> hook) { _onChange = std::move(hook); }

private:
    void changed();

    QStringList _names;
    std::function<void()> _onChange;
};

} // namespace platform::ui
