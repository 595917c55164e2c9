/*
 * Shows one collection of items through either of two lists and turns their scrolling into events
 * for its listeners. updateItemsList() and clearItemsList() change the data and also switch the
 * overlay and the empty state. The card list reports through cardAdded(), cardRemoved() and
 * cardListRested(), which ask for further pages by way of pageTest(). setCurrentList() attaches
 * the collection to one list at a time and carries the position across. A move asked for before
 * layout waits in _pendingIndex until draw().
 */
#include "dravik/view/components/ItemsScreen.h"

#include "dravik/theme/DravikTheme.h"
#include "dravik/theme/ItemBrowsingStyleNames.h"
#include "dravik/view/components/CardList.h"
#include "dravik/view/components/GridToggleButton.h"
#include "dravik/view/components/ItemsOverlay.h"
#include "dravik/view/components/Preloader.h"
#include "dravik/view/components/itemRenderer/ItemRenderer.h"
#include "dravik/view/components/itemRenderer/ItemRendererEvent.h"
#include "dravik/view/components/itemsGridView/GridView.h"
#include "dravik/view/layouts/CustomTiledRowsLayout.h"

#include "platform/animation/Animator.h"
#include "platform/animation/DisplayProperties.h"
#include "platform/animation/Easing.h"
#include "platform/display/Stage.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"

#include <algorithm>
#include <cmath>

namespace dravik {

using namespace platform;

namespace {

constexpr double COUNTER_FADE_SECONDS = 0.2;
constexpr double COUNTER_SHOWN_SECONDS = 2.2;
const QString CENTERED_LABEL_STYLE_NAME = QStringLiteral("CENTERED_LABEL_STYLE_NAME");

std::shared_ptr<ui::AnchorLayoutData> filling()
{
    auto anchor = std::make_shared<ui::AnchorLayoutData>();
    anchor->setPercentWidth(100);
    anchor->setPercentHeight(100);
    return anchor;
}

// Starts at the given index, so a caller can wrap only the tail; an index at or past the end gives
// an empty vector.
std::vector<ui::ListItem> listItemsOf(const ItemVOList& items, qsizetype from = 0)
{
    std::vector<ui::ListItem> out;
    for (qsizetype i = from; i < items.size(); ++i)
        out.push_back(ui::ListItem::of(items.at(i)));
    return out;
}

} // namespace

ItemsScreen::ItemsScreen()
{
    setLayout(std::make_shared<ui::AnchorLayout>());

    auto cards = std::make_shared<CustomTiledRowsLayout>();
    cards->setPaging(ui::TiledLayout::Paging::Horizontal);
    cards->setGap(0);
    cards->setUseSquareTiles(false);
    cards->setTileHorizontalAlign(ui::HorizontalAlign::Center);
    cards->setTileVerticalAlign(ui::VerticalAlign::Middle);
    cards->setHorizontalAlign(ui::HorizontalAlign::Center);
    cards->setVerticalAlign(ui::VerticalAlign::Middle);
    cards->setUseVirtualLayout(true);
    _itemsList = makeCardList(cards);
    // Every card is the screen's height from the moment the list makes it: the list takes the
    // size of its pages' tiles from a card it measures before handing it out, and a card of the
    // stage's height would stand centred, shifted down, on a page of the screen's height.
    _itemsList->setItemRendererInitializer([this](ui::Control& card) {
        if (height() > 0)
            card.setHeight(height());
    });
    _itemsList->addEventListener<ui::ListEvent>(ui::List::RENDERER_ADD,
        [this](const std::shared_ptr<ui::ListEvent>& e) { cardAdded(e); });
    _itemsList->addEventListener<ui::ListEvent>(ui::List::RENDERER_REMOVE,
        [this](const std::shared_ptr<ui::ListEvent>& e) { cardRemoved(e); });
    _itemsList->addEventListener(ui::Scroller::SCROLL_COMPLETE, [this](const mvc::EventPtr&) { cardListRested(); });
    _itemsList->addEventListener(ItemRenderer::RENDERER_SCROLL_START, [this](const mvc::EventPtr&) { hideItemCount(); });
    addChild(_itemsList);
    _currentList = _itemsList;

    _grid = std::make_shared<GridView>();
    _grid->setLayoutData(filling());
    _grid->setVisible(false);
    addChild(_grid);

    _viewButton = std::make_shared<GridToggleButton>();
    _viewButton->addEventListener(display::Event::CHANGE, [this](const mvc::EventPtr&) {
        dispatchEventWith(VIEW_CHANGED, false, _viewButton->isSelected());
    });
    addChild(_viewButton);

    _labelItemCount = std::make_shared<ui::Label>();
    _labelItemCount->styleNameList().add(ItemsScreenStyle::ITEM_SCREEN_COUNT_LABEL);
    auto counterPlace = std::make_shared<ui::AnchorLayoutData>();
    counterPlace->setHorizontalCenter(0);
    counterPlace->setTop(10);
    _labelItemCount->setLayoutData(counterPlace);
    _labelItemCount->setTouchable(false);
    _labelItemCount->setAlpha(0);
    addChild(_labelItemCount);

    _overlay = std::make_shared<ItemsOverlay>();
    addChild(_overlay);

    dispatchEventWith(ITEMS_SCREEN_READY);
}

ItemsScreen::~ItemsScreen() = default;

void ItemsScreen::initialize()
{
    if (!stage())
        return;
    _itemsList->setPageWidth(stage()->stageWidth());
    // Sized from the start: a list measured before its layout sizes it would make a renderer for
    // every item.
    for (const ui::ListPtr& list : { _itemsList, ui::ListPtr(_grid) })
        list->setSize(stage()->stageWidth(), stage()->stageHeight());
}

double ItemsScreen::stageHeightOf() const
{
    return stage() ? stage()->stageHeight() : height();
}

// A stage 1000 high gives rows of 400. currentItemIndex() divides by this and scrollToIndex()
// multiplies by it, so both need the same value.
double ItemsScreen::gridRowHeight() const
{
    return GRID_ROW_SHARE * stageHeightOf();
}

// The lookup goes by the address of the item object, so another object with the same id finds
// nothing. A missing entry or a card already destroyed gives null.
std::shared_ptr<ItemRenderer> ItemsScreen::cardOf(const ItemVOPtr& item) const
{
    return item ? itemRendererByData.value(item.get()).card.lock() : nullptr;
}

// The two tests stand apart: a short list near its start still reaches its next page.
void ItemsScreen::pageTest(int position)
{
    if (!_itemsListCollection)
        return;
    // With ten items and a buffer of 2, positions 8 and 9 ask for the next page and 0 to 2 for the
    // previous one. With four items, position 2 asks for both.
    if (position >= _itemsListCollection->length() - LOAD_BUFFER_COUNT)
        dispatchEventWith(LOAD_NEXT_ITEMS);
    if (position <= LOAD_BUFFER_COUNT)
        dispatchEventWith(LOAD_PREV_ITEMS);
}

void ItemsScreen::cardAdded(const std::shared_ptr<ui::ListEvent>& e)
{
    auto card = std::dynamic_pointer_cast<ItemRenderer>(e->renderer);
    if (!card)
        return;
    CardEntry entry;
    entry.card = card;
    // A card being added already counts as a position, so a page can be asked for before the
    // scroll comes to rest.
    pageTest(e->index);
    card->setHeight(height());
    card->setCallNumber(_callNumber);
    auto pass = [this](const mvc::EventPtr& event) { dispatchEvent(event); };
    entry.opened = card->addEventListener(ItemRenderer::INFO_OPENED, pass);
    entry.closed = card->addEventListener(ItemRenderer::INFO_CLOSED, pass);
    // The listener ids are stored with the card because cardRemoved() needs them to detach exactly
    // these two.
    itemRendererByData.insert(e->item.identity(), entry);
}

void ItemsScreen::cardRemoved(const std::shared_ptr<ui::ListEvent>& e)
{
    // An unknown item yields an empty entry, whose weak pointer locks to null, so nothing is
    // detached. Otherwise the listeners must go, or the same card added again would forward each
    // event twice.
    const CardEntry entry = itemRendererByData.take(e->item.identity());
    if (auto card = entry.card.lock()) {
        card->removeEventListener(ItemRenderer::INFO_OPENED, entry.opened);
        card->removeEventListener(ItemRenderer::INFO_CLOSED, entry.closed);
    }
}

void ItemsScreen::cardListRested()
{
    if (!_itemsListCollection || _currentList != _itemsList)
        return;
    const int page = _itemsList->horizontalPageIndex();
    pageTest(page);
    ItemVOPtr item;
    // A page outside the collection, as when it is empty, still sends PAGE_CHANGE, but with a null
    // item.
    if (page >= 0 && page < _itemsListCollection->length())
        item = _itemsListCollection->getItemAt(page).as<ItemVO>();
    dispatchEvent(std::make_shared<ItemRendererEvent>(PAGE_CHANGE, false, item));
}

// Expects the whole list so far, not just the new page: with 20 items held and 30 given, items 20
// to 29 are appended. A list of the same or smaller size leaves the collection as it is, so
// replacing items takes clearItemsList() first. Null counts as an empty list.
void ItemsScreen::updateItemsList(const ItemVOListPtr& itemVOs)
{
    _currentList->validate();
    const ItemVOList items = itemVOs ? *itemVOs : ItemVOList();
    if (!_itemsListCollection) {
        _itemsListCollection = std::make_shared<ui::ListCollection>(listItemsOf(items));
        _currentList->setDataProvider(_itemsListCollection);
    } else if (items.size() > _itemsListCollection->length()) {
        // The model's list starts with what the collection holds: only its tail is new.
        _itemsListCollection->addAll(listItemsOf(items, _itemsListCollection->length()));
    }
    _overlay->fadeOut();
    // The label and the button are made together in showEmptyState(), so one test serves for both.
    if (_emptyLabel) {
        _emptyLabel->setVisible(false);
        _clearFilterButton->setVisible(false);
    }
    showItemCount();
}

// Swaps in a new empty collection, so the next updateItemsList() finds a length of 0 and adds its
// whole list. With showContinue the empty state appears at once; without it the overlay comes up
// and stays until a later call fades it out.
void ItemsScreen::clearItemsList(bool showContinue)
{
    _itemsListCollection = std::make_shared<ui::ListCollection>();
    _currentList->setDataProvider(_itemsListCollection);
    if (showContinue) {
        showEmptyState();
        _overlay->fadeOut();
    } else {
        _overlay->fadeIn();
    }
}

// The two parts are built on first need and kept; later calls only make them visible again.
void ItemsScreen::showEmptyState()
{
    if (!_emptyLabel) {
        _emptyLabel = std::make_shared<ui::Label>();
        _emptyLabel->styleNameList().add(CENTERED_LABEL_STYLE_NAME);
        _emptyLabel->setText(EMPTY_TEXT);
        auto centre = std::make_shared<ui::AnchorLayoutData>();
        centre->setHorizontalCenter(0);
        centre->setVerticalCenter(0);
        centre->setPercentWidth(80);
        _emptyLabel->setLayoutData(centre);
        addChild(_emptyLabel);

        _clearFilterButton = std::make_shared<ui::Button>();
        _clearFilterButton->setLabel(CLEAR_FILTER_LABEL);
        auto below = std::make_shared<ui::AnchorLayoutData>();
        below->setHorizontalCenter(0);
        below->setTop(15 * DravikTheme::designScaleFactor());
        below->setTopAnchorDisplayObject(_emptyLabel);
        _clearFilterButton->setLayoutData(below);
        _clearFilterButton->addEventListener(display::Event::TRIGGERED, [this](const mvc::EventPtr&) {
            dispatchEventWith(CLEAR_FILTER_BUTTON_TAPPED);
        });
        addChild(_clearFilterButton);
    }
    _emptyLabel->setVisible(true);
    _clearFilterButton->setVisible(true);
}

void ItemsScreen::addItemsAtStart(const ItemVOList& itemVOs)
{
    if (!_itemsListCollection || itemVOs.isEmpty())
        return;
    _itemsListCollection->addAllAt(listItemsOf(itemVOs), 0);
}

void ItemsScreen::refreshLikesByItem(const ItemVOPtr& vo)
{
    if (!vo || !_itemsListCollection)
        return;
    // Compared by id, since vo may be a different object for the same item. A negative index means
    // no match, and nothing is updated.
    const int index = _itemsListCollection->findIndex([&](const ui::ListItem& item) {
        const auto entry = item.as<ItemVO>();
        return entry && entry->id() == vo->id();
    });
    if (index >= 0)
        _itemsListCollection->updateItemAt(index);
}

void ItemsScreen::refreshLikes()
{
    if (_itemsListCollection && _itemsListCollection->length() > 0)
        _itemsListCollection->updateAll();
}

// Touches only the card that shows this very object, without going through the collection as
// refreshLikesByItem() does.
void ItemsScreen::updateLikeViewForItem(const ItemVOPtr& itemVO)
{
    if (auto card = cardOf(itemVO))
        card->updateLikeView(itemVO->liked());
}

void ItemsScreen::showItem(const QString& id)
{
    if (!_itemsListCollection || id.isEmpty())
        return;
    const int position = _itemsListCollection->findIndex([&](const ui::ListItem& item) {
        const auto entry = item.as<ItemVO>();
        return entry && entry->id() == id;
    });
    if (position >= 0)
        scrollToIndex(position);
}

int ItemsScreen::currentItemIndex() const
{
    // A waiting move counts as the position, since the list itself has not moved yet.
    if (_pendingIndex >= 0)
        return _pendingIndex;
    if (_currentList == _itemsList)
        return _itemsList->horizontalPageIndex();
    const double row = gridRowHeight();
    // Counts whole rows scrolled past, two items to a row: at 900 with rows of 400 the result is
    // int(2.25) * 2 = 4, the first item of that row.
    return row > 0 ? int(_grid->verticalScrollPosition() / row) * 2 : 0;
}

void ItemsScreen::scrollToIndex(int index)
{
    _currentList->validate();
    const bool cards = _currentList == _itemsList;
    const double room = cards ? _currentList->maxHorizontalScrollPosition() : _currentList->maxVerticalScrollPosition();
    // A list not yet laid out has nothing to scroll over: the move waits for the next drawing. A
    // laid-out list with too little room goes as far as it can.
    const bool laidOut = _currentList->width() > 0 && _currentList->height() > 0;
    // The first card and both items of the first grid row need no room, so index 0, or 1 in the
    // grid, does not wait.
    if (index > (cards ? 0 : 1) && room <= 0 && !laidOut) {
        _pendingIndex = index;
        invalidate(INVALIDATION_FLAG_SCROLL);
        return;
    }
    _pendingIndex = -1;
    // In the grid, index 5 falls in row 2; with rows of 400 that is 800, cut to 500 if that is all
    // the room there is.
    if (cards)
        _itemsList->scrollToPageIndex(index, 0);
    else
        _grid->scrollToPosition(0, std::clamp(int(index * 0.5) * gridRowHeight(), 0.0, std::max(0.0, room)));
}

void ItemsScreen::draw()
{
    // Drawing first may give the list its size. If it still has none, scrollToIndex() stores the
    // index again and asks for another draw.
    LayoutGroup::draw();
    if (_pendingIndex >= 0)
        scrollToIndex(_pendingIndex);
}

void ItemsScreen::setCurrentList(const ui::ListPtr& list)
{
    // Read before the switch, as it comes from the outgoing list. The grid rounds down to a row,
    // so given room, card 5 becomes row 2 and returns as card 4.
    const int index = currentItemIndex();
    if (_currentList != list)
        _currentList->setDataProvider(nullptr);
    _currentList = list;
    _currentList->setDataProvider(_itemsListCollection);
    scrollToIndex(index);
}

void ItemsScreen::setViewState(bool grid)
{
    setCurrentList(grid ? ui::ListPtr(_grid) : _itemsList);
    _grid->setVisible(grid);
    _itemsList->setVisible(!grid);
    _viewButton->setIsSelected(grid);
}

void ItemsScreen::setItemCount(int count)
{
    _labelItemCount->setText(QStringLiteral("Items: ") + QString::number(count));
}

void ItemsScreen::showItemCount()
{
    // Both the running fade and the waiting hide are dropped, or an earlier call's timer would cut
    // the new display short. The delay runs from the start of the fade-in, which leaves about two
    // seconds at full alpha.
    _counterTween.stop();
    _counterHide.cancel();
    auto& animator = animation::Animator::shared();
    _counterTween = animator.tween(_labelItemCount, COUNTER_FADE_SECONDS).to(animation::props::alpha, 1).start();
    std::weak_ptr<ItemsScreen> weak = std::static_pointer_cast<ItemsScreen>(shared_from_this());
    _counterHide = animator.delayedCall(shared_from_this(), COUNTER_SHOWN_SECONDS, [weak] {
        if (auto screen = weak.lock())
            screen->hideItemCount();
    });
}

void ItemsScreen::hideItemCount()
{
    if (_labelItemCount->alpha() == 0)
        return;
    // This is reached from the timer and also when a card starts to scroll; in the second case the
    // timer is still waiting and must not fire later.
    _counterHide.cancel();
    _counterTween.stop();
    _counterTween = animation::Animator::shared()
                        .tween(_labelItemCount, COUNTER_FADE_SECONDS)
                        .to(animation::props::alpha, 0)
                        .start();
}

void ItemsScreen::showPreloaderAfterItem()
{
    if (_preloaderAfterItem)
        return;
    _preloaderAfterItem = std::make_shared<Preloader>();
    auto place = std::make_shared<ui::AnchorLayoutData>();
    place->setRight(50);
    place->setVerticalCenter(0);
    _preloaderAfterItem->setLayoutData(place);
    // Beneath the cards: it shows only where the list is pulled past its last card.
    addChildAt(_preloaderAfterItem, 0);
}

void ItemsScreen::hidePreloaderAfterItem()
{
    if (!_preloaderAfterItem)
        return;
    removeChild(_preloaderAfterItem, true);
    // Clearing the pointer lets showPreloaderAfterItem() make a new one, as it returns early while
    // one is set.
    _preloaderAfterItem.reset();
}

void ItemsScreen::itemInfoClose()
{
    // Sent through the card list, since the screen keeps no record of which card has its
    // information open.
    _itemsList->dispatchEventWith(ItemRenderer::CLOSE_BUTTON_TAPPED);
}

void ItemsScreen::dispose()
{
    // Stopped before the base class takes the screen apart, so that neither the fade nor the timer
    // outlasts it.
    _counterHide.cancel();
    _counterTween.stop();
    LayoutGroup::dispose();
}

} // namespace dravik
