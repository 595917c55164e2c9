#pragma once

#include "platform/mvc/ClonedEvent.h"
#include "platform/mvc/EventDispatcher.h"

#include <QObject>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace platform::ui {

// An item of a list: a shared object, compared by identity. Records of any class can be items;
// their owner casts them back with as<T>().
class ListItem {
public:
    ListItem() = default;
    template <class T>
    static ListItem of(std::shared_ptr<T> object)
    {
        ListItem item;
        item._type = &typeid(T);
        item._object = std::const_pointer_cast<void>(std::static_pointer_cast<const void>(std::move(object)));
        return item;
    }
    // A plain record of named fields (picker rows: "title", "text").
    static ListItem fromMap(QVariantMap fields) { return of(std::make_shared<QVariantMap>(std::move(fields))); }

    template <class T>
    std::shared_ptr<T> as() const
    {
        if (!_object || *_type != typeid(T))
            return nullptr;
        return std::static_pointer_cast<T>(_object);
    }
    const void* identity() const { return _object.get(); }
    explicit operator bool() const { return _object != nullptr; }
    bool operator==(const ListItem& other) const { return _object == other._object; }

    // A field of a map record or a property of a QObject record; none otherwise.
    QVariant field(const QString& name) const;

private:
    std::shared_ptr<void> _object;
    const std::type_info* _type = &typeid(void);
};

// A change of a collection, announced to its listeners.
class CollectionEvent : public mvc::ClonedEvent<CollectionEvent> {
public:
    static inline const QString RESET = QStringLiteral("reset");
    static inline const QString ADD_ITEM = QStringLiteral("addItem");
    static inline const QString REMOVE_ITEM = QStringLiteral("removeItem");
    static inline const QString UPDATE_ITEM = QStringLiteral("updateItem");
    static inline const QString UPDATE_ALL = QStringLiteral("updateAll");

    CollectionEvent(const QString& type, int index = -1, int count = 0)
        : ClonedEvent(type)
        , index(index)
        , count(count)
    {
    }
    int index;
    int count;
};

// The items of a list in their own storage (so a list never aliases a model's vector).
class ListCollection : public mvc::EventDispatcher {
public:
    ListCollection() = default;
    explicit ListCollection(std::vector<ListItem> items)
        : _items(std::move(items))
    {
    }

    int length() const { return static_cast<int>(_items.size()); }
    const ListItem& getItemAt(int index) const;
    const std::vector<ListItem>& items() const { return _items; }
    int getItemIndex(const ListItem& item) const;
    int findIndex(const std::function<bool(const ListItem&)>& predicate) const;

    void setItems(std::vector<ListItem> items);
    void addItem(ListItem item);
    void addAll(const std::vector<ListItem>& items);
    void addAllAt(const std::vector<ListItem>& items, int index);
    void removeItemAt(int index);
    void removeAll();
    // The item's data changed: its renderer shows it again.
    void updateItemAt(int index);
    void updateAll();

private:
    std::vector<ListItem> _items;
};

using ListCollectionPtr = std::shared_ptr<ListCollection>;

} // namespace platform::ui
