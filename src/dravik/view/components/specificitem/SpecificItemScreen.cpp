/*
 * Shows one card or a row of cards in a horizontal list and turns it to a chosen page. setData()
 * and setSpecificItem() both end in show(), which replaces the list's data, notes the page wanted
 * and drops the spinner. The turn may have to wait for layout, so draw() tries it again until it
 * succeeds. The list's renderer events keep a map from item to card, through which a like change
 * reaches the card on show.
 */
#include "dravik/view/components/specificitem/SpecificItemScreen.h"

#include "dravik/view/components/CardList.h"
#include "dravik/view/components/Preloader.h"
#include "dravik/view/components/itemRenderer/ItemRenderer.h"

#include "platform/display/Stage.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"
#include "platform/ui/LinearLayout.h"

namespace dravik {

using namespace platform;

namespace {
// A card without an item until one comes.
ui::ListItem entryOf(const ItemVOPtr& item)
{
    return item ? ui::ListItem::of(item) : ItemRenderer::emptyItem();
}
}

SpecificItemScreen::SpecificItemScreen()
{
    setLayout(std::make_shared<ui::AnchorLayout>());

    auto row = std::make_shared<ui::HorizontalLayout>();
    row->setVerticalAlign(ui::VerticalAlign::Justify);
    row->setUseVirtualLayout(true);
    _itemsList = makeCardList(row);
    // Keyed by the item's identity, with weak pointers, so the map does not keep cards alive. An
    // entry exists only between the list's add and remove events for that card.
    _itemsList->addEventListener<ui::ListEvent>(ui::List::RENDERER_ADD, [this](const std::shared_ptr<ui::ListEvent>& e) {
        if (auto card = std::dynamic_pointer_cast<ItemRenderer>(e->renderer))
            _itemRendererByData.insert(e->item.identity(), card);
    });
    _itemsList->addEventListener<ui::ListEvent>(ui::List::RENDERER_REMOVE,
        [this](const std::shared_ptr<ui::ListEvent>& e) { _itemRendererByData.remove(e->item.identity()); });
    addChild(_itemsList);

    _preloader = std::make_shared<Preloader>();
    auto centre = std::make_shared<ui::AnchorLayoutData>();
    centre->setHorizontalCenter(0);
    centre->setVerticalCenter(0);
    _preloader->setLayoutData(centre);
    addChild(_preloader);
}

SpecificItemScreen::~SpecificItemScreen() = default;

// Sized from the start: a list measured before its layout sizes it would make a card for every item.
void SpecificItemScreen::initialize()
{
    LayoutGroup::initialize();
    if (stage())
        _itemsList->setSize(stage()->stageWidth(), stage()->stageHeight());
}

std::shared_ptr<ItemRenderer> SpecificItemScreen::cardOf(const ItemVOPtr& item) const
{
    // Looked up by the item's address, not its id: another object with the same id finds no card.
    return item ? _itemRendererByData.value(item.get()).lock() : nullptr;
}

void SpecificItemScreen::show(std::vector<ui::ListItem> items, int page)
{
    _itemsList->setDataProvider(std::make_shared<ui::ListCollection>(std::move(items)));
    _pendingPage = page;
    turnToPendingPage();
    removePreloader();
}

// A list not yet laid out has nothing to turn over: the turn waits for the next drawing.
void SpecificItemScreen::turnToPendingPage()
{
    if (_pendingPage < 0)
        return;
    _itemsList->validate();
    // Page 0 needs no scroll range and is turned to at once. Page 3 in a list whose range is still
    // 0 stays pending, and the invalidation brings another draw() to try again.
    if (_pendingPage > 0 && _itemsList->maxHorizontalScrollPosition() <= 0) {
        invalidate(INVALIDATION_FLAG_SCROLL);
        return;
    }
    _itemsList->scrollToPageIndex(_pendingPage, 0);
    // Cleared once done, so that later draws do not pull the list back from where the user has
    // scrolled.
    _pendingPage = -1;
}

void SpecificItemScreen::draw()
{
    LayoutGroup::draw();
    turnToPendingPage();
}

void SpecificItemScreen::setData(const ItemVOListPtr& items, const ItemVOPtr& itemVOToDisplay)
{
    if (!items) {
        show({ entryOf(itemVOToDisplay) }, 0);
        return;
    }
    std::vector<ui::ListItem> cards;
    int page = 0;
    for (const ItemVOPtr& item : *items)
        cards.push_back(ui::ListItem::of(item));
    if (itemVOToDisplay) {
        for (qsizetype i = 0; i < items->size(); ++i)
            if (items->at(i) && items->at(i)->id() == itemVOToDisplay->id()) {
                // Each entry gave exactly one card, empty entries included, so the index is also
                // the page. With ids 5, 8, 8 and 8 wanted, the first match gives page 1.
                page = int(i);
                break;
            }
    }
    show(std::move(cards), page);
}

void SpecificItemScreen::setSpecificItem(const ItemVOPtr& itemVO)
{
    show({ entryOf(itemVO) }, 0);
}

void SpecificItemScreen::updateLikeViewForItem(const ItemVOPtr& itemVO)
{
    if (auto card = cardOf(itemVO))
        card->updateLikeView(itemVO->liked());
}

void SpecificItemScreen::removePreloader()
{
    if (!_preloader)
        return;
    removeChild(_preloader, true);
    _preloader.reset();
}

} // namespace dravik
