/*
 * Looks up items by index, identity or predicate, and announces each change made through the
 * collection's methods with one CollectionEvent. The vector is changed before the event goes out,
 * so a listener that reads the collection back sees the new contents. An empty insert, or a
 * removal or update at an index out of range, sends no event.
 */
#include "platform/ui/ListCollection.h"

#include <algorithm>

namespace platform::ui {

// as() matches the exact type given to of(), so a QObject record answers here only when it was
// wrapped as a shared pointer to QObject itself.
QVariant ListItem::field(const QString& name) const
{
    if (auto map = as<QVariantMap>())
        return map->value(name);
    if (auto object = as<QObject>())
        return object->property(name.toUtf8().constData());
    return {};
}

const ListItem& ListCollection::getItemAt(int index) const
{
    // An index out of range, -1 included, gives this shared empty item, so callers can test the
    // result instead of the index.
    static const ListItem none;
    return index >= 0 && index < length() ? _items[static_cast<size_t>(index)] : none;
}

int ListCollection::getItemIndex(const ListItem& item) const
{
    auto it = std::find(_items.begin(), _items.end(), item);
    return it == _items.end() ? -1 : static_cast<int>(it - _items.begin());
}

int ListCollection::findIndex(const std::function<bool(const ListItem&)>& predicate) const
{
    auto it = std::find_if(_items.begin(), _items.end(), predicate);
    return it == _items.end() ? -1 : static_cast<int>(it - _items.begin());
}

void ListCollection::setItems(std::vector<ListItem> items)
{
    _items = std::move(items);
    dispatchEvent(std::make_shared<CollectionEvent>(CollectionEvent::RESET));
}

void ListCollection::addItem(ListItem item)
{
    addAllAt({ std::move(item) }, length());
}

void ListCollection::addAll(const std::vector<ListItem>& items)
{
    addAllAt(items, length());
}

void ListCollection::addAllAt(const std::vector<ListItem>& items, int index)
{
    if (items.empty())
        return;
    // With 3 items an index of 10 becomes 3, and the event carries that 3, the place where the
    // items really are.
    index = std::clamp(index, 0, length());
    _items.insert(_items.begin() + index, items.begin(), items.end());
    dispatchEvent(std::make_shared<CollectionEvent>(CollectionEvent::ADD_ITEM, index, static_cast<int>(items.size())));
}

void ListCollection::removeItemAt(int index)
{
    if (index < 0 || index >= length())
        return;
    _items.erase(_items.begin() + index);
    dispatchEvent(std::make_shared<CollectionEvent>(CollectionEvent::REMOVE_ITEM, index, 1));
}

void ListCollection::removeAll()
{
    setItems({});
}

void ListCollection::updateItemAt(int index)
{
    if (index < 0 || index >= length())
        return;
    dispatchEvent(std::make_shared<CollectionEvent>(CollectionEvent::UPDATE_ITEM, index, 1));
}

void ListCollection::updateAll()
{
    dispatchEvent(std::make_shared<CollectionEvent>(CollectionEvent::UPDATE_ALL));
}

} // namespace platform::ui
