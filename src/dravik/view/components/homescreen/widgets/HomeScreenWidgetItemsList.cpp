/*
 * Shows items as a strip of square picture tiles, a third of the screen each. setData() wraps the
 * record's items into a fresh collection for the strip, which makes its tiles through the factory
 * set in initialize(); a tile then asks for its picture when it draws with changed data. A tap
 * comes back from the strip as a list event and leaves the widget as a record event carrying the
 * item.
 */
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetItemsList.h"

#include "dravik/model/vo/homepage/HomePageWidgetItemsListVO.h"
#include "dravik/view/components/homescreen/RecordViewEvent.h"
#include "platform/display/Stage.h"
#include "platform/ui/TiledLayout.h"

namespace dravik {

using namespace platform;

HomeScreenWidgetItemListRenderer::HomeScreenWidgetItemListRenderer()
    : _frame(std::make_shared<ui::LayoutGroup>())
    , _picture(std::make_shared<CachedImageLoader>())
    , _queued(_picture)
{
    _frame->setStyleName(LIST_ITEM_BACKGROUND_STYLES);
}

void HomeScreenWidgetItemListRenderer::initialize()
{
    addChild(_frame);
    addChild(_picture);
}

void HomeScreenWidgetItemListRenderer::draw()
{
    if (isInvalid(INVALIDATION_FLAG_DATA)) {
        const auto shown = item();
        // A third of the screen, not rounded: on a 1080 screen the 480 picture.
        const double third = (stage() ? stage()->stageWidth() : 0) / 3;
        const QString url = shown ? shown->getPictureURLBasedOnScreenWidth(third) : QString();
        // The tile's index goes along as the picture's place in the queue.
        _queued.setSource(*this, index(), QUrl(url));
    }
    TriggerableItemRenderer::draw();
}

// A pooled tile holds no picture: the cache may free it.
void HomeScreenWidgetItemListRenderer::itemLost()
{
    _queued.clearSource();
}

ui::LayoutResult HomeScreenWidgetItemListRenderer::layoutItems(const ui::ViewPortBounds&)
{
    const double side = tileSide(stage() ? stage()->stageWidth() : 0);
    _frame->setSize(side, side);
    _frame->setPosition(0, 0);
    // On a 1080 screen the tile is 360 and the picture 354 wide, 3 in from either side. Its height
    // is read after validate(), and the picture is then centred by it.
    _picture->setWidth(side - 6);
    _picture->validate();
    _picture->setPosition(3, (side - _picture->height()) / 2);
    ui::LayoutResult r;
    r.viewPortWidth = r.contentWidth = side;
    r.viewPortHeight = r.contentHeight = side;
    return r;
}

void HomeScreenWidgetItemsList::initialize()
{
    HomeScreenWidget::initialize();
    _strip = makeSidewaysStrip();
    auto tiles = std::make_shared<ui::TiledLayout>(ui::TiledLayout::Flow::Columns);
    // One row filled column by column puts the tiles side by side.
    tiles->setRequestedRowCount(1);
    tiles->setUseSquareTiles(true);
    tiles->setHorizontalAlign(ui::HorizontalAlign::Left);
    tiles->setUseVirtualLayout(true);
    _strip->setLayout(tiles);
    _strip->setItemRendererFactory([] { return std::make_shared<HomeScreenWidgetItemListRenderer>(); });
    _strip->setHeight(HomeScreenWidgetItemListRenderer::tileSide(stageWidth()));
    _strip->addEventListener<ui::ListEvent>(ui::List::ITEM_TRIGGERED, [this](const std::shared_ptr<ui::ListEvent>& e) {
        // An entry that is not an item raises nothing.
        if (auto item = e->item.as<ItemVO>())
            raiseRecordEvent(*this, HOME_SCREEN_WIDGET_ITEMS_LIST_TRIGGERED, item);
    });
    addChild(_strip);
}

void HomeScreenWidgetItemsList::setData(const HomePageWidgetVOPtr& widgetVO)
{
    HomeScreenWidget::setData(widgetVO);
    std::vector<ui::ListItem> items;
    if (auto record = std::dynamic_pointer_cast<HomePageWidgetItemsListVO>(widgetVO); record && record->items())
        for (const auto& item : *record->items())
            items.push_back(ui::ListItem::of(item));
    // A record of another type, or one without items, gives an empty collection, which clears the
    // tiles of an earlier record.
    _strip->setDataProvider(std::make_shared<ui::ListCollection>(std::move(items)));
}

} // namespace dravik
