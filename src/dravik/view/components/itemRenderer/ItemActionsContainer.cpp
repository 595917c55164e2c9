/*
 * Lays out four buttons over one another's row and turns their taps into events of this container.
 * One table in the constructor gives each button its style, place and event, and raise() sends
 * that event while there is an item. The buttons start disabled; setItem() enables them and picks
 * which heart shows.
 */
#include "dravik/view/components/itemRenderer/ItemActionsContainer.h"

#include "dravik/view/components/itemRenderer/ItemRendererEvent.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"

namespace dravik {

using platform::ui::AnchorLayoutData;
using platform::ui::Button;

namespace {
// An empty side stays unset. The flag concerns the horizontal centre only, as each button is
// centred vertically.
std::shared_ptr<AnchorLayoutData> placed(std::optional<double> left, std::optional<double> right, bool centred)
{
    auto data = std::make_shared<AnchorLayoutData>();
    data->setLeft(left);
    data->setRight(right);
    if (centred)
        data->setHorizontalCenter(0);
    data->setVerticalCenter(0);
    return data;
}
}

ItemActionsContainer::ItemActionsContainer()
    : _dislike(std::make_shared<Button>())
    , _like(std::make_shared<Button>())
    , _zoom(std::make_shared<Button>())
    , _openInfo(std::make_shared<Button>())
{
    setLayout(std::make_shared<platform::ui::AnchorLayout>());
    // Like and unlike share the same place at the right edge, so updateLikeView() has to show
    // exactly one of them.
    const struct {
        const platform::ui::ButtonPtr& button;
        const QString& style;
        std::shared_ptr<AnchorLayoutData> data;
        QString event;
        bool bubbles;
    } rows[] = {
        { _dislike, ITEM_INFO_INLINE_DISLIKE_BUTTON, placed({}, 0, false), DISLIKE_BUTTON_TAPPED, true },
        { _like, ITEM_INFO_INLINE_LIKE_BUTTON, placed({}, 0, false), LIKE_BUTTON_TAPPED, true },
        { _zoom, ITEM_SCREEN_ZOOM_BUTTON, placed(0, {}, false), ZOOM_BUTTON_TAPPED, false },
        { _openInfo, ITEM_SCREEN_INFO_BUTTON, placed({}, {}, true), INFO_BUTTON_TAPPED, false },
    };
    for (const auto& row : rows) {
        row.button->setStyleName(row.style);
        row.button->setLayoutData(row.data);
        // The type and the flag are copied into the handler because the table is gone once the
        // constructor ends.
        row.button->addEventListener(platform::display::Event::TRIGGERED,
            [this, type = row.event, bubbles = row.bubbles](const platform::mvc::EventPtr&) { raise(type, bubbles); });
        addChild(row.button);
    }
    // setItem() enables the zoom button but does not show it; that is left to whoever holds
    // zoomButton().
    _zoom->setVisible(false);
    for (const auto& b : { _dislike, _like, _zoom, _openInfo })
        b->setIsEnabled(false);
}

void ItemActionsContainer::setItem(const ItemVOPtr& item)
{
    _item = item;
    // Without an item the row neither acts nor shows buttons that look as if they would.
    setVisible(item != nullptr);
    for (const auto& b : { _dislike, _like, _zoom, _openInfo })
        b->setIsEnabled(item != nullptr);
    // Without an item the hearts stay as they were, which does not show because the whole row is
    // hidden.
    if (item)
        updateLikeView(item->liked());
}

void ItemActionsContainer::updateLikeView(bool isLiked)
{
    _like->setVisible(!isLiked);
    _dislike->setVisible(isLiked);
}

void ItemActionsContainer::raise(const QString& type, bool bubbles)
{
    if (!_item)
        return;
    // A bubbling event carries the item, so a distant listener knows which one was tapped; the
    // others carry none.
    dispatchEvent(std::make_shared<ItemRendererEvent>(type, bubbles, bubbles ? _item : ItemVOPtr {}));
}

} // namespace dravik
