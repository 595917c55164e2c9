#pragma once

#include "dravik/model/api/ICategoriesModel.h"
#include "dravik/model/vo/BrandVO.h"
#include "dravik/model/vo/CategoryVO.h"
#include "dravik/model/vo/FilterVO.h"
#include "dravik/model/vo/ItemVO.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"

#include <memory>
#include <stdexcept>
#include <vector>

namespace dravik {

// The catalogue state: categories, brands, the loaded item list with its paging counters, and the
// current filter of the next item request. The list setters announce every call.
class InventoryModel : public ICategoriesModel {
public:
    explicit InventoryModel(platform::mvc::Injector& injector);

    CategoryVOListPtr categories() const override { return _categories; }
    void setCategories(CategoryVOListPtr categories) override;
    const BrandVOListPtr& brands() const { return _brands; }
    void setBrands(BrandVOListPtr brands);
    // Null until a list is stored and after clear().
    const ItemVOListPtr& items() const { return _items; }
    // Null stores a new empty list.
    void setItems(ItemVOListPtr items);

    // Holds a new list of the held and the given items; the list held before stays as it was.
    // Throws std::logic_error "There is no initial items" when no list is held. Null adds nothing.
    void addItems(const ItemVOListPtr& items, bool atStart = false);
    // Drops the item list, resets the paging counters and starts a new empty filter.
    void clear();

    CategoryVOPtr getCategoryVObyID(const QString& id) const;
    // The held categories (brands) whose title is one of the comma-separated names, exactly and
    // untrimmed, in the model's order. Never null.
    CategoryVOListPtr getCategoryVOsByName(const QString& names) const;
    BrandVOListPtr getBrandVOsByName(const QString& names) const;
    ItemVOPtr getItemVObyID(const QString& id) const;
    // Marks each loaded item liked exactly when an item of the same id is in the likes (null: none).
    void updateLikes(const ItemVOListPtr& likes);

    PriceRangeVOPtr currentPrice() const { return _filter->price; }
    void setCurrentPrice(PriceRangeVOPtr price) { _filter->price = std::move(price); }
    BrandVOListPtr currentBrands() const { return _filter->brands; }
    void setCurrentBrands(BrandVOListPtr brands) { _filter->brands = std::move(brands); }
    CategoryVOListPtr currentCategories() const { return _filter->categories; }
    void setCurrentCategories(CategoryVOListPtr categories) { _filter->categories = std::move(categories); }
    QString currentCollection() const { return _filter->collectionId; }
    void setCurrentCollection(const QString& collectionId) { _filter->collectionId = collectionId; }

    qint32 pagesCount() const { return _pagesCount; }
    void setPagesCount(qint32 pagesCount) { _pagesCount = pagesCount; }
    qint32 currentPage() const { return _currentPage; }
    void setCurrentPage(qint32 currentPage) { _currentPage = currentPage; }
    qint32 offset() const { return _offset; }
    void setOffset(qint32 offset) { _offset = offset; }
    qint32 maxItems() const { return _maxItems; }
    void setMaxItems(qint32 maxItems) { _maxItems = maxItems; }
    // The catalogue offset of the first page of the held list, which need not start at 0 (a list
    // reopened from the history): the previous page is the one before it. 0 after clear().
    qint32 firstPageOffset() const { return _firstPageOffset; }
    void setFirstPageOffset(qint32 offset) { _firstPageOffset = offset; }
    // The catalogue offset of the page the held item came in, pages being pageSize apart from
    // firstPageOffset(); -1 when the list does not hold it. Pages may come thinned (disabled
    // items are dropped), so the item's place alone does not tell its page.
    qint32 pageOffsetOf(const ItemVOPtr& item, qint32 pageSize) const;

private:
    void announce(const QString& type);

    std::shared_ptr<platform::mvc::IEventDispatcher> _bus;
    CategoryVOListPtr _categories;
    BrandVOListPtr _brands;
    ItemVOListPtr _items;
    // How many of the held items each page brought, in the list's order.
    std::vector<qsizetype> _pageLengths;
    qint32 _pagesCount = 1;
    qint32 _currentPage = 0;
    qint32 _offset = 0;
    qint32 _maxItems = 0;
    qint32 _firstPageOffset = 0;
    FilterVOPtr _filter = std::make_shared<FilterVO>();
};

} // namespace dravik
