#pragma once

#include "dravik/model/vo/ItemVO.h"
#include "dravik/view/components/CachedImageLoader.h"
#include "dravik/view/components/common/TriggerableItemRenderer.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidget.h"
#include "platform/ui/List.h"

#include <cmath>

namespace dravik {

// One square tile of an items list: the item's picture in the shop's frame, a third of the
// screen wide.
class HomeScreenWidgetItemListRenderer : public TriggerableItemRenderer {
public:
    static inline const QString LIST_ITEM_BACKGROUND_STYLES = QStringLiteral("LIST_ITEM_BACKGROUND_STYLES");

    HomeScreenWidgetItemListRenderer();

    ItemVOPtr item() const { return data().as<ItemVO>(); }
    const CachedImageLoaderPtr& picture() const { return _picture; }

    // A third of the stage width, rounded down: three tiles fill the screen.
    static double tileSide(double stageWidth) { return std::floor(stageWidth / 3); }

protected:
    void initialize() override;
    void draw() override;
    void itemLost() override;
    platform::ui::LayoutResult layoutItems(const platform::ui::ViewPortBounds& bounds) override;

private:
    std::shared_ptr<platform::ui::LayoutGroup> _frame;
    CachedImageLoaderPtr _picture;
    QueuedPicture _queued;
};

// A sideways strip of item tiles under the widget's title; a tap opens the item.
class HomeScreenWidgetItemsList : public HomeScreenWidget {
public:
    static inline const QString HOME_SCREEN_WIDGET_ITEMS_LIST_TRIGGERED
        = QStringLiteral("HOME_SCREEN_WIDGET_ITEMS_LIST_TRIGGERED");

    void setData(const HomePageWidgetVOPtr& widgetVO) override;
    const platform::ui::ListPtr& strip() const { return _strip; }

    // The height of what stands below the title: one row of tiles.
    static double contentHeightOf(const HomePageWidgetVOPtr&, double stageWidth)
    {
        return HomeScreenWidgetItemListRenderer::tileSide(stageWidth);
    }

protected:
    void initialize() override;

private:
    platform::ui::ListPtr _strip;
};

} // namespace dravik
