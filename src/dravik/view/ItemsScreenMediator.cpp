#include "dravik/view/ItemsScreenMediator.h"

#include "dravik/controller/event/AlertEvent.h"
#include "dravik/controller/event/ContextEvent.h"
#include "dravik/controller/event/InventoryEvent.h"
#include "dravik/controller/event/ItemsLoadedEvent.h"
#include "dravik/controller/event/PopupEvent.h"
#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/controller/event/UserDataModelEvent.h"
#include "dravik/view/components/GridToggleButton.h"
#include "dravik/view/components/itemRenderer/ItemRenderer.h"
#include "dravik/view/components/itemRenderer/ItemRendererEvent.h"
#include "dravik/view/components/itemsGridView/GridView.h"
#include "dravik/view/consts/ScreensNames.h"
#include "platform/animation/Animator.h"

#include <cmath>
#include <utility>

namespace dravik {

using platform::mvc::EventPtr;

ItemsScreenMediator::ItemsScreenMediator(platform::mvc::Injector& injector, std::shared_ptr<ItemsScreen> view)
    : ItemActionsMediator(injector, view)
    , _view(std::move(view))
    , _inventory(injector.getInstance<InventoryModel>())
    , _config(injector.getInstance<ConfigModel>())
    , _navigation(injector.getInstance<NavigationAndScreensModel>())
    , _history(injector.getInstance<ScreenHistoryModel>())
{
}

ItemsScreenMediator::~ItemsScreenMediator()
{
    _retry.cancel();
}

int ItemsScreenMediator::pageSize() const
{
    return int(_config->inventoryPageItemsLimit());
}

// The model's offset is that of the last page loaded: a list asked again from there would lack
// the item and the pages before it.
int ItemsScreenMediator::offsetOfPageHolding(const ItemVOPtr& item) const
{
    const qint32 page = _inventory->pageOffsetOf(item, pageSize());
    return page < 0 ? _inventory->offset() : page;
}

void ItemsScreenMediator::initialize()
{
    listenToView();
    _view->setViewState(_userData->isGridViewSelected());
    listenToBus();
    _view->setCallNumber(_config->callNumber());
    if (_inventory->items())
        listUpdate();
    onTeardown([this] { _retry.cancel(); });
}

void ItemsScreenMediator::listenToView()
{
    addViewListener(ItemsScreen::LOAD_NEXT_ITEMS, [this](const EventPtr&) { nextPage(); });
    addViewListener(ItemsScreen::LOAD_PREV_ITEMS, [this](const EventPtr&) { previousPage(); });
    addViewListener(ItemsScreen::PAGE_CHANGE, [this](const EventPtr& e) {
        if (const ItemVOPtr item = itemOf(e))
            _history->updateCurrentScreenPosition(item->id(), offsetOfPageHolding(item), _inventory->items());
    });
    addViewListener(GridView::GRID_ELEMENT_TRIGGERED, [this](const EventPtr& e) {
        const ItemVOPtr item = itemOf(e);
        if (!item)
            return;
        // The way back leads to this tile: it starts at the page that holds it.
        _history->updateCurrentScreenPosition(item->id(), offsetOfPageHolding(item), _inventory->items());
        auto show = std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::SPECIFIC_ITEM_SCREEN);
        show->itemVO = item;
        show->items = _inventory->items();
        show->offset = _inventory->offset();
        dispatch(show);
    });
    addViewListener(ItemsScreen::VIEW_CHANGED, [this](const EventPtr& e) {
        auto changed = std::dynamic_pointer_cast<platform::display::Event>(e);
        if (!changed)
            return;
        const bool grid = changed->data().toBool();
        _userData->setIsGridViewSelected(grid);
        _view->setViewState(grid);
    });
    addViewListener(ItemsScreen::INFO_OPENED, [this](const EventPtr&) { setItemInfo(true); });
    addViewListener(ItemsScreen::INFO_CLOSED, [this](const EventPtr&) { setItemInfo(false); });
    recordZoomPanels(_navigation);
    listenToItemActions([this](const ItemVOPtr& item) { _view->updateLikeViewForItem(item); });
    addViewListener(ItemsScreen::CLEAR_FILTER_BUTTON_TAPPED, [this](const EventPtr&) {
        dispatch(std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::HOME_SCREEN));
    });
}

void ItemsScreenMediator::listenToBus()
{
    addContextListener(InventoryEvent::MORE_ITEMS_START_LOADING, [this](const EventPtr&) {
        _view->showPreloaderAfterItem();
    });
    // A page that was put into the list has already ended its request (pageTakenIn): an ask the
    // screen made while it took the page in is outstanding now and stays so.
    addContextListener(ItemsLoadedEvent::NEXT_ITEMS_LOADED, [this](const EventPtr& e) {
        if (!std::exchange(_pageTakenIn, false))
            pageArrived(_nextOutstanding);
        // Only a page of no records at all ends the list; one whose records were all disabled does not.
        if (auto loaded = std::dynamic_pointer_cast<ItemsLoadedEvent>(e); loaded && loaded->received() == 0)
            _endReached = true;
    });
    addContextListener(ItemsLoadedEvent::PREV_ITEMS_LOADED, [this](const EventPtr& e) {
        pageArrived(_previousOutstanding);
        if (auto loaded = std::dynamic_pointer_cast<ItemsLoadedEvent>(e); loaded && loaded->received() == 0)
            _startReached = true;
    });
    addContextListener(InventoryEvent::ITEMS_UPDATED, [this](const EventPtr&) {
        _backoff.reset();
        _offlineShown = false;
        listUpdate();
    });
    addContextListener(InventoryEvent::ITEMS_ADDED_NEXT, [this](const EventPtr&) {
        pageTakenIn();
        listUpdate();
    });
    // A page put in front holds its previous-page asks until its arrival ends: while the list
    // takes it in, the cards stand for a moment at its start.
    addContextListener(InventoryEvent::ITEMS_ADDED_PREV, [this](const EventPtr&) { previousPageAdded(); });
    addContextListener(InventoryEvent::ITEMS_CLEARED, [this](const EventPtr&) {
        resetPaging();
        _view->clearItemsList(false);
    });
    addContextListener(InventoryEvent::ITEMS_LOAD_FAILED, [this](const EventPtr& e) {
        if (auto failed = std::dynamic_pointer_cast<InventoryEvent>(e))
            pageFailed(int(failed->offset()));
    });
    addContextListener(ContextEvent::CONFIG_UPDATED, [this](const EventPtr&) {
        _view->setCallNumber(_config->callNumber());
    });
    addContextListener(PopupEvent::CLOSE_ITEM_INFO_POPUP, [this](const EventPtr&) {
        _view->itemInfoClose();
        setItemInfo(false);
    });
    addContextListener(UserDataModelEvent::USER_LIKES_ITEM_UPDATE, [this](const EventPtr& e) {
        if (auto update = std::dynamic_pointer_cast<UserDataModelEvent>(e))
            _view->refreshLikesByItem(update->itemVO());
    });
    addContextListener(UserDataModelEvent::USER_LIKES_UPDATE, [this](const EventPtr&) { _view->refreshLikes(); });
}

void ItemsScreenMediator::pageArrived(bool& outstanding)
{
    _view->hidePreloaderAfterItem();
    outstanding = false;
    _backoff.reset();
    _offlineShown = false;
}

// The list grows within the page's arrival, before the arrival's own listeners run.
void ItemsScreenMediator::pageTakenIn()
{
    pageArrived(_nextOutstanding);
    _pageTakenIn = true;
}

void ItemsScreenMediator::setItemInfo(bool open)
{
    _navigation->isItemInfo = open;
    _view->viewButton()->setVisible(!open);
}

void ItemsScreenMediator::nextPage()
{
    if (_nextOutstanding || _endReached || !_inventory->items())
        return;
    requestPage(_inventory->offset() + pageSize(), true);
}

void ItemsScreenMediator::previousPage()
{
    if (_previousOutstanding || _startReached || !_inventory->items())
        return;
    const int offset = _inventory->offset();
    // Only a list that does not start at the catalogue's start has a page before it.
    if (offset == 0 || _inventory->firstPageOffset() <= 0)
        return;
    const int size = pageSize();
    const auto pagesOf = [size](int count) { return int(std::ceil(double(count) / size)); };
    if (pagesOf(_view->displayedItemCount()) >= pagesOf(offset + 1))
        return;
    requestPage(offset - size, false);
}

void ItemsScreenMediator::requestPage(int offset, bool next)
{
    (next ? _nextOutstanding : _previousOutstanding) = true;
    dispatch(std::make_shared<InventoryEvent>(InventoryEvent::LOAD_MORE_ITEMS, CategoryVOListPtr {}, offset));
}

// The page is asked for again after a wait that doubles up to 20 s; the user hears of the
// trouble once.
void ItemsScreenMediator::pageFailed(int offset)
{
    const bool first = !_inventory->items();
    const bool next = !first && offset >= _inventory->offset();
    if (!first)
        (next ? _nextOutstanding : _previousOutstanding) = false;
    if (!_offlineShown) {
        _offlineShown = true;
        dispatch(std::make_shared<AlertEvent>(AlertEvent::SHOW_OFFLINE));
    }
    _retry.cancel();
    const double seconds = _backoff.next() / 1000.0;
    _retry = platform::animation::Animator::shared().delayedCall(
        shared_from_this(), seconds, [this, offset, first, next] {
            if (first)
                dispatch(std::make_shared<InventoryEvent>(InventoryEvent::LOAD_MORE_ITEMS, CategoryVOListPtr {}, offset));
            else if (next)
                nextPage();
            else
                previousPage();
        });
}

void ItemsScreenMediator::resetPaging()
{
    _nextOutstanding = false;
    _previousOutstanding = false;
    _endReached = false;
    _startReached = false;
    _pageTakenIn = false;
    _retry.cancel();
}

void ItemsScreenMediator::listUpdate()
{
    const ItemVOListPtr& items = _inventory->items();
    if (!items || items->isEmpty()) {
        _view->clearItemsList();
        return;
    }
    _view->updateItemsList(items);
    _view->setItemCount(_inventory->maxItems());
    // A category's list shows its count; "All items", a bare filter and a collection show none.
    const CategoryVOListPtr categories = _inventory->currentCategories();
    const bool counted = categories && !categories->isEmpty() && categories->first()
        && categories->first()->id() != CategoryVO::CATEGORY_ALL;
    _view->labelItemCount()->setVisible(counted);
    showRememberedItem();
}

// Exactly the items of the page before: the model's list is that page and then what is shown.
void ItemsScreenMediator::previousPageAdded()
{
    const ItemVOListPtr& items = _inventory->items();
    if (!items)
        return;
    const qsizetype added = items->size() - _view->displayedItemCount();
    if (added > 0)
        _view->addItemsAtStart(items->mid(0, added));
    showRememberedItem();
}

void ItemsScreenMediator::showRememberedItem()
{
    if (const ShowScreenEventPtr entry = _history->current())
        _view->showItem(entry->idOfCurrentItemInCategoryScreen);
}

} // namespace dravik
