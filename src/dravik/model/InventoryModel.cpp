/*
 * Keeps the catalogue lists and the current filter, and tells listeners about list changes through
 * the event bus. Item pages arrive by setItems() for the first one and addItems() for its
 * neighbours, and the length of each is recorded so that an item can be traced back to its page
 * offset. State is stored before the event goes out, so listeners read the new values.
 */
#include "dravik/model/InventoryModel.h"

#include "dravik/controller/event/InventoryEvent.h"

#include <QSet>
#include <QStringList>

namespace dravik {

namespace {

template <class Record>
std::shared_ptr<QList<std::shared_ptr<Record>>> byTitles(
    const std::shared_ptr<QList<std::shared_ptr<Record>>>& held, const QString& names)
{
    auto found = std::make_shared<QList<std::shared_ptr<Record>>>();
    if (!held || names.isNull())
        return found;
    // Splitting keeps empty parts: "A,,B" also asks for an empty title, and "A, B" asks for " B"
    // with its space.
    const QStringList wanted = names.split(QLatin1Char(','));
    for (const auto& record : *held) {
        // A record without a title matches no name, not even an empty one.
        if (!record->title().isNull() && wanted.contains(record->title()))
            found->append(record);
    }
    return found;
}

template <class Record>
std::shared_ptr<Record> byId(const std::shared_ptr<QList<std::shared_ptr<Record>>>& held, const QString& id)
{
    if (!held)
        return {};
    for (const auto& record : *held) {
        // QString's == treats null and empty as equal, so the second test keeps a null id from
        // matching an empty one.
        if (record->id() == id && record->id().isNull() == id.isNull())
            return record;
    }
    return {};
}

} // namespace

InventoryModel::InventoryModel(platform::mvc::Injector& injector)
    : _bus(injector.getInstance<platform::mvc::IEventDispatcher>())
{
}

void InventoryModel::announce(const QString& type)
{
    _bus->dispatchEvent(std::make_shared<InventoryEvent>(type));
}

void InventoryModel::setCategories(CategoryVOListPtr categories)
{
    _categories = std::move(categories);
    announce(InventoryEvent::CATEGORIES_UPDATED);
}

void InventoryModel::setBrands(BrandVOListPtr brands)
{
    _brands = std::move(brands);
    announce(InventoryEvent::BRANDS_UPDATED);
}

void InventoryModel::setItems(ItemVOListPtr items)
{
    // Storing an empty list for null lets addItems() work afterwards, as it throws only when no
    // list is held.
    _items = items ? std::move(items) : std::make_shared<ItemVOList>();
    // The whole list counts as a single page, whatever its length.
    _pageLengths.assign(1, _items->size());
    announce(InventoryEvent::ITEMS_UPDATED);
}

void InventoryModel::addItems(const ItemVOListPtr& items, bool atStart)
{
    if (!_items)
        throw std::logic_error("There is no initial items");
    const ItemVOList added = items ? *items : ItemVOList();
    auto joined = std::make_shared<ItemVOList>();
    joined->reserve(_items->size() + added.size());
    if (atStart) {
        joined->append(added);
        joined->append(*_items);
    } else {
        joined->append(*_items);
        joined->append(added);
    }
    _items = std::move(joined);
    // The lengths must add up to the size of the list and follow its order: 8 items put before 10
    // give {8, 10}. An empty page is recorded as 0 so that later pages keep their offsets. The
    // first page offset is not moved here; the caller sets it.
    if (atStart)
        _pageLengths.insert(_pageLengths.begin(), added.size());
    else
        _pageLengths.push_back(added.size());
    announce(atStart ? InventoryEvent::ITEMS_ADDED_PREV : InventoryEvent::ITEMS_ADDED_NEXT);
}

// Walks the page lengths, taking each off the index until the item's page is reached. With lengths
// {8, 10}, first offset 20 and page size 10, index 9 passes the first page, leaves 1 in the second
// and gives 20 + 1 * 10 = 30. The search compares pointers, so another object with the same id
// gives -1.
qint32 InventoryModel::pageOffsetOf(const ItemVOPtr& item, qint32 pageSize) const
{
    qsizetype index = _items && item ? _items->indexOf(item) : -1;
    if (index < 0)
        return -1;
    qint32 page = 0;
    for (const qsizetype length : _pageLengths) {
        if (index < length)
            break;
        index -= length;
        ++page;
    }
    return _firstPageOffset + page * pageSize;
}

// Categories, brands and the maximum item count stay. After this, addItems() throws until
// setItems() stores a list again.
void InventoryModel::clear()
{
    _items.reset();
    _pageLengths.clear();
    _currentPage = 0;
    _pagesCount = 1;
    _offset = 0;
    _firstPageOffset = 0;
    _filter = std::make_shared<FilterVO>();
    announce(InventoryEvent::ITEMS_CLEARED);
}

CategoryVOPtr InventoryModel::getCategoryVObyID(const QString& id) const
{
    return byId(_categories, id);
}

CategoryVOListPtr InventoryModel::getCategoryVOsByName(const QString& names) const
{
    return byTitles(_categories, names);
}

BrandVOListPtr InventoryModel::getBrandVOsByName(const QString& names) const
{
    return byTitles(_brands, names);
}

ItemVOPtr InventoryModel::getItemVObyID(const QString& id) const
{
    return byId(_items, id);
}

// Sets the flag on the shared item objects themselves, so other holders of them see the change,
// and sends no event. Entries in the likes must not be null.
void InventoryModel::updateLikes(const ItemVOListPtr& likes)
{
    if (!_items)
        return;
    QSet<QString> likedIds;
    if (likes) {
        for (const ItemVOPtr& like : *likes)
            likedIds.insert(like->id());
    }
    for (const ItemVOPtr& item : *_items)
        item->setLiked(likedIds.contains(item->id()));
}

} // namespace dravik
