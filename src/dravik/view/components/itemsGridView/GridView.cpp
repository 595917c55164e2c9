#include "dravik/view/components/itemsGridView/GridView.h"

#include "dravik/view/components/itemsGridView/GridItemRenderer.h"
#include "platform/display/Stage.h"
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
    // A row of tiles a frame: a new grid shows its first row at once and the rest in the frames
    // after, rather than holding one frame for all of them (and a screen's slide-in with it).
    setRendererBudget(TILES_PER_FRAME);
    addEventListener<ui::ListEvent>(RENDERER_ADD, [this](const std::shared_ptr<ui::ListEvent>& e) {
        if (!dataProvider())
            return;
        if (e->index >= dataProvider()->length() - LOAD_BUFFER_COUNT)
            dispatchEventWith(LOAD_NEXT_ITEMS, true);
        if (e->index <= LOAD_BUFFER_COUNT)
            dispatchEventWith(LOAD_PREV_ITEMS, true);
    });
}

// Every tile is half the stage wide and 0.4 of it high, known before any tile is made: none is
// made only to be measured.
void GridView::initialize()
{
    List::initialize();
    if (stage())
        setTypicalItemSize(QSizeF(stage()->stageWidth() / 2, 0.4 * stage()->stageHeight()));
}

} // namespace dravik
