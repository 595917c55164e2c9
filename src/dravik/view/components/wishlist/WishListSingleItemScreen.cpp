/*
 * Shows one liked item as a card in a list and keeps a map from the item's address to its card.
 * The list's add and remove events fill and empty that map, and updateLikeViewForItem uses it to
 * reach the card without rebuilding it.
 */
#include "dravik/view/components/wishlist/WishListSingleItemScreen.h"

#include "dravik/view/components/CardList.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LinearLayout.h"

namespace dravik {

using namespace platform;

WishListSingleItemScreen::WishListSingleItemScreen()
{
    setLayout(std::make_shared<ui::AnchorLayout>());
    auto row = std::make_shared<ui::HorizontalLayout>();
    row->setVerticalAlign(ui::VerticalAlign::Justify);
    _list = makeCardList(row);
    _list->setItemRendererFactory([] { return std::make_shared<WishListSingleItemRenderer>(); });
    // Both listeners are attached before any item is given, so no card can appear unrecorded.
    _list->addEventListener<ui::ListEvent>(ui::List::RENDERER_ADD, [this](const std::shared_ptr<ui::ListEvent>& e) {
        if (auto card = std::dynamic_pointer_cast<ItemRenderer>(e->renderer))
            _cardByItem.insert(e->item.identity(), card);
    });
    _list->addEventListener<ui::ListEvent>(ui::List::RENDERER_REMOVE,
        [this](const std::shared_ptr<ui::ListEvent>& e) { _cardByItem.remove(e->item.identity()); });
    addChild(_list);
}

// A null item leaves the list empty.
void WishListSingleItemScreen::setItem(const ItemVOPtr& itemVO)
{
    std::vector<ui::ListItem> items;
    if (itemVO)
        items.push_back(ui::ListItem::of(itemVO));
    _list->setDataProvider(std::make_shared<ui::ListCollection>(std::move(items)));
    _list->scrollToPageIndex(0, 0);
}

std::shared_ptr<ItemRenderer> WishListSingleItemScreen::cardOf(const ItemVOPtr& item) const
{
    // The key is the object's address, so an equal copy of the item finds nothing. A missing key
    // yields an empty weak pointer, which locks to null, as does a card already destroyed.
    return item ? _cardByItem.value(item.get()).lock() : nullptr;
}

void WishListSingleItemScreen::updateLikeViewForItem(const ItemVOPtr& itemVO)
{
    if (auto card = cardOf(itemVO))
        card->updateLikeView(itemVO->liked());
}

} // namespace dravik
