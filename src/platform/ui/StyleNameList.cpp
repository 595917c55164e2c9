/*
 * Keeps style names free of duplicates and empties, and runs the hook after the list has its new
 * value, but not when a call leaves the names as they were.
 */
#include "platform/ui/StyleNameList.h"

namespace platform::ui {

void StyleNameList::add(const QString& name)
{
    if (name.isEmpty() || _names.contains(name))
        return;
    _names.append(name);
    changed();
}

void StyleNameList::remove(const QString& name)
{
    if (_names.removeAll(name) > 0)
        changed();
}

void StyleNameList::setOnly(const QString& name)
{
    // Setting "a" over "a", "b" counts as a change.
    const QStringList next = name.isEmpty() ? QStringList {} : QStringList { name };
    if (next == _names)
        return;
    _names = next;
    changed();
}

void StyleNameList::clear()
{
    if (_names.isEmpty())
        return;
    _names.clear();
    changed();
}

void StyleNameList::changed()
{
    if (_onChange)
        _onChange();
}

} // namespace platform::ui
