#pragma once

#include "dravik/model/vo/ItemVO.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/List.h"

#include <QHash>

namespace dravik {

class ItemRenderer;
class Preloader;

// One chosen item as a card, or a whole list of cards turned to it, paged sideways; it asks for
// no further pages. A spinner waits until the mediator first fills it.
class SpecificItemScreen : public platform::ui::LayoutGroup {
public:
    SpecificItemScreen();
    ~SpecificItemScreen() override;

    // The list turned to the item with the id of itemVOToDisplay (its first card when none
    // matches); without a list, that item alone, or one card without an item.
    void setData(const ItemVOListPtr& items, const ItemVOPtr& itemVOToDisplay);
    void setSpecificItem(const ItemVOPtr& itemVO);
    void updateLikeViewForItem(const ItemVOPtr& itemVO);

    const platform::ui::ListPtr& itemsList() const { return _itemsList; }
    const std::shared_ptr<Preloader>& preloader() const { return _preloader; }
    std::shared_ptr<ItemRenderer> cardOf(const ItemVOPtr& item) const;

protected:
    void initialize() override;
    void draw() override;

private:
    void turnToPendingPage();
    void show(std::vector<platform::ui::ListItem> items, int page);
    void removePreloader();

    platform::ui::ListPtr _itemsList;
    std::shared_ptr<Preloader> _preloader;
    int _pendingPage = -1;
    QHash<const void*, std::weak_ptr<ItemRenderer>> _itemRendererByData;
};

using SpecificItemScreenPtr = std::shared_ptr<SpecificItemScreen>;

} // namespace dravik
