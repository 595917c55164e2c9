#pragma once

#include "platform/ui/List.h"

namespace dravik {

// The items screen's grid: two tiles a row, scrolling down. It asks for the next page whenever
// the tile of its last item is made, and for the page before whenever a tile of its first row is
// (a list that came back at a later page fills in the pages before it).
class GridView : public platform::ui::List {
public:
    static inline const QString GRID_ELEMENT_TRIGGERED = QStringLiteral("GRID_ELEMENT_TRIGGERED");
    static inline const QString LOAD_NEXT_ITEMS = QStringLiteral("LOAD_MORE_ITEMS");
    static inline const QString LOAD_PREV_ITEMS = QStringLiteral("LOAD_PREV_ITEMS");
    static constexpr int LOAD_BUFFER_COUNT = 1;
    // Tiles given an item in one frame.
    static constexpr int TILES_PER_FRAME = 2;

    GridView();

protected:
    void initialize() override;
};

} // namespace dravik
