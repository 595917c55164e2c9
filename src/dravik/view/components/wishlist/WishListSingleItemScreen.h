#pragma once

#include "dravik/view/components/itemRenderer/ItemRenderer.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/List.h"

#include <QHash>

namespace dravik {

// The item card of a liked item, with its details always open: after every item it is given, the
// card opens its details at once.
class WishListSingleItemRenderer : public ItemRenderer {
protected:
    void itemCommitted() override { openItemInfo(); }
};

// One liked item as an open card.
class WishListSingleItemScreen : public platform::ui::LayoutGroup {
public:
    WishListSingleItemScreen();

    // The list holds just this item.
    void setItem(const ItemVOPtr& itemVO);
    // The card of this very item shows its current like.
    void updateLikeViewForItem(const ItemVOPtr& itemVO);

    const platform::ui::ListPtr& list() const { return _list; }
    std::shared_ptr<ItemRenderer> cardOf(const ItemVOPtr& item) const;

private:
    platform::ui::ListPtr _list;
    QHash<const void*, std::weak_ptr<ItemRenderer>> _cardByItem;
};

} // namespace dravik
