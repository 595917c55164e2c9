#include "dravik/view/components/itemsGridView/GridView.h"

#include "dravik/view/components/itemsGridView/GridItemRenderer.h"
#include "platform/ui/TiledLayout.h"

namespace dravik {

using namespace platform;

GridView::GridView()
{
    auto layout = std::make_shared<ui::TiledRowsLayout>();
    layout->setRequestedColumnCount(2);
    layout->setUseSquareTiles(false);
    layout->setUseVirtualLayout(true);
    setLayout(layout);
    setHorizontalScrollPolicy(ScrollPolicy::Off);
    setVerticalScrollPolicy(ScrollPolicy::Auto);
    setScrollBarDisplayMode(ScrollBarDisplayMode::None);
    setItemRendererFactory([] { return std::make_shared<GridItemRenderer>(); });
    addEventListener<ui::ListEvent>(RENDERER_ADD, [this](const std::shared_ptr<ui::ListEvent>& e) {
        if (dataProvider() && e->index >= dataProvider()->length() - LOAD_BUFFER_COUNT)
            dispatchEventWith(LOAD_NEXT_ITEMS, true);
    });
}

} // namespace dravik
