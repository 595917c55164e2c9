/*
 * Builds a list that pages sideways, with ItemRenderer as its card and percent layout data that
 * asks the parent for its full size.
 */
#include "dravik/view/components/CardList.h"

#include "dravik/view/components/itemRenderer/ItemRenderer.h"
#include "platform/ui/LayoutData.h"

namespace dravik {

using namespace platform;

ui::ListPtr makeCardList(std::shared_ptr<ui::ILayout> layout)
{
    auto list = std::make_shared<ui::List>();
    // The list calls this factory when it needs a card, so each call must return a new renderer.
    list->setItemRendererFactory([] { return std::make_shared<ItemRenderer>(); });
    list->setHorizontalScrollPolicy(ui::Scroller::ScrollPolicy::Auto);
    list->setVerticalScrollPolicy(ui::Scroller::ScrollPolicy::Off);
    list->setScrollBarDisplayMode(ui::Scroller::ScrollBarDisplayMode::None);
    list->setSnapToPages(true);
    list->setLayout(std::move(layout));
    auto fill = std::make_shared<ui::AnchorLayoutData>();
    fill->setPercentWidth(100);
    fill->setPercentHeight(100);
    list->setLayoutData(fill);
    return list;
}

} // namespace dravik
