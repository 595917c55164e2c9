/*
 * Declares the screen's events, the calls its mediator makes and the state behind them. The
 * collection, the current list and the pending index are shared by loading, view switching and
 * scrolling, so a change to how one of them is kept touches all three. The accessors hand out the
 * parts themselves, and some of these are null until first needed.
 */
#pragma once

#include "dravik/model/vo/ItemVO.h"
#include "platform/animation/Animatable.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/List.h"

#include <QHash>

namespace dravik {

// Forward declarations are enough here, because the class holds these types only through shared or
// weak pointers.
class GridToggleButton;
class GridView;
class ItemRenderer;
class ItemsOverlay;
class Preloader;

// One list of catalogue items, as full-screen cards paged sideways or as a two-column grid. It
// decides when the next or the previous page is wanted; its mediator decides which page that is.
// It holds no model and never talks to the bus.
class ItemsScreen : public platform::ui::LayoutGroup {
public:
    // -- view events
    static inline const QString LOAD_NEXT_ITEMS = QStringLiteral("LOAD_MORE_ITEMS");
    static inline const QString LOAD_PREV_ITEMS = QStringLiteral("LOAD_PREV_ITEMS");
    // Carries the ItemVO of the page now in view, or null when that page has no item.
    static inline const QString PAGE_CHANGE = QStringLiteral("PAGE_CHANGE");
    // Carries the toggle's state: true for the grid, false for the cards.
    static inline const QString VIEW_CHANGED = QStringLiteral("VIEW_CHANGED");
    static inline const QString CLEAR_FILTER_BUTTON_TAPPED = QStringLiteral("CLEAR_FILTER_BUTTON_TAPPED");
    static inline const QString INFO_OPENED = QStringLiteral("INFO_OPENED");
    static inline const QString INFO_CLOSED = QStringLiteral("INFO_CLOSED");
    static inline const QString ITEMS_SCREEN_READY = QStringLiteral("ITEMS_SCREEN_READY");
    static inline const QString CATEGORIES_BUTTON_STYLE_NAME = QStringLiteral("CATEGORIES_BUTTON_STYLE_NAME");
    // How near either end of the card list a card must be for a further page to be asked for.
    static constexpr int LOAD_BUFFER_COUNT = 2;
    static inline const QString EMPTY_TEXT = QStringLiteral("Your filter search returned empty");
    static inline const QString CLEAR_FILTER_LABEL = QStringLiteral("Clear filter");
    // The grid's rows are this share of the stage's height.
    static constexpr double GRID_ROW_SHARE = 0.4;

    ItemsScreen();
    ~ItemsScreen() override;

    void updateItemsList(const ItemVOListPtr& itemVOs);
    void clearItemsList(bool showContinue = true);
    void addItemsAtStart(const ItemVOList& itemVOs);
    void refreshLikesByItem(const ItemVOPtr& vo);
    void refreshLikes();
    void updateLikeViewForItem(const ItemVOPtr& itemVO);
    void showItem(const QString& id);
    void setViewState(bool grid);
    void setItemCount(int count);
    void showItemCount();
    void hideItemCount();
    void showPreloaderAfterItem();
    void hidePreloaderAfterItem();
    void itemInfoClose();
    // The number reaches a card when it is added; cards already in the list keep the one they were
    // given.
    void setCallNumber(const QString& number) { _callNumber = number; }

    int currentItemIndex() const;
    // Counts what the collection holds, not what fits on the screen, and gives 0 before there is a
    // collection.
    int displayedItemCount() const { return _itemsListCollection ? _itemsListCollection->length() : 0; }
    void setCurrentList(const platform::ui::ListPtr& list);
    void scrollToIndex(int index);

    // -- parts
    const std::shared_ptr<GridToggleButton>& viewButton() const { return _viewButton; }
    const platform::ui::LabelPtr& labelItemCount() const { return _labelItemCount; }
    const platform::ui::ListPtr& itemsList() const { return _itemsList; }
    const std::shared_ptr<GridView>& grid() const { return _grid; }
    const platform::ui::ListPtr& currentList() const { return _currentList; }
    const std::shared_ptr<ItemsOverlay>& overlay() const { return _overlay; }
    // Null, like the clear-filter button, until the empty state is first shown.
    const platform::ui::LabelPtr& emptyLabel() const { return _emptyLabel; }
    const platform::ui::ButtonPtr& clearFilterButton() const { return _clearFilterButton; }
    const std::shared_ptr<Preloader>& preloaderAfterItem() const { return _preloaderAfterItem; }
    const platform::ui::ListCollectionPtr& collection() const { return _itemsListCollection; }
    // The card that shows this very item object, or none.
    std::shared_ptr<ItemRenderer> cardOf(const ItemVOPtr& item) const;

    void dispose() override;

protected:
    void initialize() override;
    void draw() override;

private:
    void pageTest(int position);
    void cardAdded(const std::shared_ptr<platform::ui::ListEvent>& e);
    void cardRemoved(const std::shared_ptr<platform::ui::ListEvent>& e);
    void cardListRested();
    void showEmptyState();
    double gridRowHeight() const;
    double stageHeightOf() const;

    // Null until the first updateItemsList() or clearItemsList(); the loading and refreshing
    // methods test for that.
    platform::ui::ListCollectionPtr _itemsListCollection;
    platform::ui::ListPtr _itemsList;
    std::shared_ptr<GridView> _grid;
    // Points to _itemsList or _grid and must not be null, as the methods use it unchecked.
    platform::ui::ListPtr _currentList;
    std::shared_ptr<GridToggleButton> _viewButton;
    platform::ui::LabelPtr _labelItemCount;
    std::shared_ptr<ItemsOverlay> _overlay;
    platform::ui::LabelPtr _emptyLabel;
    platform::ui::ButtonPtr _clearFilterButton;
    std::shared_ptr<Preloader> _preloaderAfterItem;
    QString _callNumber;
    // The index of a move that waits for layout, or -1 when none does.
    int _pendingIndex = -1;

    // Holds the card weakly, so the map does not keep a discarded card alive, together with the
    // ids that detach its two listeners.
    struct CardEntry {
        std::weak_ptr<ItemRenderer> card;
        platform::mvc::ListenerId opened = 0;
        platform::mvc::ListenerId closed = 0;
    };
    // Keyed by the address of the item object, which the map does not own. cardAdded() fills it
    // and cardRemoved() empties it, so it covers just the cards the list now has.
    QHash<const void*, CardEntry> itemRendererByData;
    // The handles of the counter's fade and of its delayed hide, kept so that a new show or hide
    // can stop what is still under way.
    platform::animation::AnimationHandle _counterTween;
    platform::animation::AnimationHandle _counterHide;
};

using ItemsScreenPtr = std::shared_ptr<ItemsScreen>;

} // namespace dravik
