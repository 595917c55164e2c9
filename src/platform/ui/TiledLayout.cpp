/*
 * Places items in a grid of equal tiles, filled row by row or column by column, with optional
 * paging. Both layout() and layoutIndexed() settle a tile size and hand over to arrange(), which
 * gets the counts from grid() and each place from tilePosition().
 * getVisibleIndicesAtScrollPosition() uses the same two helpers, so it agrees with arrange() only
 * while it works with the same tile size and view size. Without a typical size it falls back on
 * the tile size that the last arrange() stored.
 */
#include "platform/ui/TiledLayout.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace li = layout_items;

namespace {
double share(HorizontalAlign a)
{
    return a == HorizontalAlign::Center ? 0.5 : a == HorizontalAlign::Right ? 1 : 0;
}
double share(VerticalAlign a)
{
    return a == VerticalAlign::Middle ? 0.5 : a == VerticalAlign::Bottom ? 1 : 0;
}
int fitCount(double room, double tile, double gap)
{
    // 0 means that the room sets no limit; grid() then falls back on a requested count, the item
    // count or 1.
    if (tile <= 0 || !std::isfinite(room))
        return 0;
    // n tiles have n - 1 gaps, so one gap is added to the room: 320 with tiles of 100 and a gap of
    // 10 gives 330 / 110 = 3. The 1e-9 stops rounding error from losing a tile that just fits, and
    // at least one is reported even when the room is too small.
    return std::max(1, static_cast<int>(std::floor((room + gap) / (tile + gap) + 1e-9)));
}
}

TiledLayout::Grid TiledLayout::grid(int itemCount, double viewWidth, double viewHeight, double tileWidth,
                                    double tileHeight) const
{
    Grid g;
    g.tileWidth = tileWidth;
    g.tileHeight = tileHeight;
    const double innerW = viewWidth - _paddingLeft - _paddingRight;
    const double innerH = viewHeight - _paddingTop - _paddingBottom;
    // An empty list is sized like one item, so neither count can end up 0.
    const int count = std::max(1, itemCount);
    if (_flow == Flow::Rows) {
        int columns = fitCount(innerW, tileWidth, _horizontalGap);
        // A requested count is taken as it is when the width sets no limit, else it is only a
        // ceiling. With neither, all items go in one row.
        if (columns == 0)
            columns = _requestedColumnCount > 0 ? _requestedColumnCount : count;
        else if (_requestedColumnCount > 0)
            columns = std::min(columns, _requestedColumnCount);
        g.columns = std::max(1, columns);
        if (_paging != Paging::None) {
            g.rows = std::max(1, fitCount(innerH, tileHeight, _verticalGap));
        } else {
            g.rows = (count + g.columns - 1) / g.columns;
        }
    } else {
        int rows = fitCount(innerH, tileHeight, _verticalGap);
        if (rows == 0)
            rows = _requestedRowCount > 0 ? _requestedRowCount : count;
        else if (_requestedRowCount > 0)
            rows = std::min(rows, _requestedRowCount);
        g.rows = std::max(1, rows);
        if (_paging != Paging::None)
            g.columns = std::max(1, fitCount(innerW, tileWidth, _horizontalGap));
        else
            g.columns = (count + g.rows - 1) / g.rows;
    }
    if (_paging != Paging::None) {
        g.pageWidth = viewWidth;
        g.pageHeight = viewHeight;
    }
    return g;
}

QPointF TiledLayout::tilePosition(int index, const Grid& g, double roomWidth, double roomHeight, int itemCount) const
{
    const int perPage = g.columns * g.rows;
    int page = 0;
    int inPage = index;
    if (_paging != Paging::None && perPage > 0) {
        page = index / perPage;
        inPage = index % perPage;
    }
    int col;
    int row;
    if (_flow == Flow::Rows) {
        // With 3 columns, index 7 lands in column 1 of row 2; the other flow with 3 rows swaps the
        // two.
        col = inPage % g.columns;
        row = inPage / g.columns;
    } else {
        row = inPage % g.rows;
        col = inPage / g.rows;
    }
    // The block of tiles on this page (or in all) is aligned inside the room.
    const int onThisPage = _paging != Paging::None ? std::min(perPage, itemCount - page * perPage) : itemCount;
    // A part-filled page is aligned by the tiles it really has. In row flow with 3 by 2 tiles per
    // page, 8 items and index 7, page 1 holds 2 items, so usedCols is 2 and usedRows 1. Tiles of
    // 100 with a gap of 10 make blockW 210; centred without padding on a page 320 wide, offX is 55
    // and x is 55 + 110, plus 320 under horizontal paging: 485.
    int usedCols = g.columns;
    int usedRows = g.rows;
    if (_flow == Flow::Rows) {
        usedCols = std::min(g.columns, std::max(1, onThisPage));
        usedRows = (std::max(1, onThisPage) + g.columns - 1) / g.columns;
    } else {
        usedRows = std::min(g.rows, std::max(1, onThisPage));
        usedCols = (std::max(1, onThisPage) + g.rows - 1) / g.rows;
    }
    const double blockW = usedCols * g.tileWidth + (usedCols - 1) * _horizontalGap;
    const double blockH = usedRows * g.tileHeight + (usedRows - 1) * _verticalGap;
    const double pageW = _paging != Paging::None ? g.pageWidth : roomWidth;
    const double pageH = _paging != Paging::None ? g.pageHeight : roomHeight;
    // A block larger than the room isn't shifted, so its first tile stays at the padding.
    const double offX = std::max(0.0, pageW - _paddingLeft - _paddingRight - blockW) * share(_horizontalAlign);
    const double offY = std::max(0.0, pageH - _paddingTop - _paddingBottom - blockH) * share(_verticalAlign);
    double x = _paddingLeft + offX + col * (g.tileWidth + _horizontalGap);
    double y = _paddingTop + offY + row * (g.tileHeight + _verticalGap);
    if (_paging == Paging::Horizontal)
        x += page * g.pageWidth;
    else if (_paging == Paging::Vertical)
        y += page * g.pageHeight;
    return { x, y };
}

LayoutResult TiledLayout::layout(const std::vector<display::DisplayObject*>& items, const ViewPortBounds& bounds)
{
    double tileW = 0;
    double tileH = 0;
    std::vector<IndexedItem> indexed;
    for (size_t i = 0; i < items.size(); ++i) {
        // A null item is skipped but keeps its index, so its tile stays empty.
        if (!items[i])
            continue;
        indexed.push_back({ static_cast<int>(i), items[i] });
        tileW = std::max(tileW, li::width(items[i]));
        tileH = std::max(tileH, li::height(items[i]));
    }
    // In virtual layout a full typical size wins over the measured one, which keeps the tiles in
    // step with getVisibleIndicesAtScrollPosition().
    if (useVirtualLayout() && typicalItemSize().width() > 0 && typicalItemSize().height() > 0) {
        tileW = typicalItemSize().width();
        tileH = typicalItemSize().height();
    }
    return arrange(indexed, static_cast<int>(items.size()), bounds, tileW, tileH);
}

LayoutResult TiledLayout::layoutIndexed(const std::vector<IndexedItem>& items, int itemCount, const ViewPortBounds& bounds)
{
    double tileW = typicalItemSize().width();
    double tileH = typicalItemSize().height();
    if (tileW <= 0 || tileH <= 0)
        for (const IndexedItem& i : items) {
            tileW = std::max(tileW, li::width(i.item));
            tileH = std::max(tileH, li::height(i.item));
        }
    return arrange(items, itemCount, bounds, tileW, tileH);
}

LayoutResult TiledLayout::arrange(const std::vector<IndexedItem>& items, int count, const ViewPortBounds& bounds,
                                  double tileW, double tileH)
{
    if (_useSquareTiles)
        tileW = tileH = std::max(tileW, tileH);
    _lastTileWidth = tileW;
    _lastTileHeight = tileH;

    const double viewW = bounds.explicitWidth ? *bounds.explicitWidth
                                              : (std::isfinite(bounds.maxWidth) ? bounds.maxWidth : 0);
    const double viewH = bounds.explicitHeight ? *bounds.explicitHeight
                                               : (std::isfinite(bounds.maxHeight) ? bounds.maxHeight : 0);
    // A view size of 0 stands for unknown here; infinity makes fitCount() set no limit.
    Grid g = grid(count, viewW > 0 ? viewW : std::numeric_limits<double>::infinity(),
                  viewH > 0 ? viewH : std::numeric_limits<double>::infinity(), tileW, tileH);

    const double gridW = _paddingLeft + g.columns * tileW + std::max(0, g.columns - 1) * _horizontalGap + _paddingRight;
    const double gridH = _paddingTop + g.rows * tileH + std::max(0, g.rows - 1) * _verticalGap + _paddingBottom;
    const double roomW = li::resolve(bounds.explicitWidth, gridW, bounds.minWidth, bounds.maxWidth);
    const double roomH = li::resolve(bounds.explicitHeight, gridH, bounds.minHeight, bounds.maxHeight);
    if (_paging != Paging::None) {
        // The final room is known only now, and tilePosition() steps from page to page by it.
        g.pageWidth = roomW;
        g.pageHeight = roomH;
    }

    for (const IndexedItem& i : items) {
        const QPointF p = tilePosition(i.index, g, roomW, roomH, count);
        const double dx = (tileW - li::width(i.item)) * share(_tileHorizontalAlign);
        const double dy = (tileH - li::height(i.item)) * share(_tileVerticalAlign);
        // Items are moved, not resized; one larger than its tile starts at the tile's corner and
        // spills over.
        li::moveTo(i.item, bounds.x + p.x() + std::max(0.0, dx), bounds.y + p.y() + std::max(0.0, dy));
    }

    LayoutResult r;
    r.viewPortWidth = roomW;
    r.viewPortHeight = roomH;
    const int perPage = std::max(1, g.columns * g.rows);
    // 8 items at 6 per page round up to 2 pages; an empty list still has one.
    const int pages = std::max(1, (count + perPage - 1) / perPage);
    if (_paging == Paging::Horizontal) {
        r.contentWidth = pages * roomW;
        r.contentHeight = roomH;
    } else if (_paging == Paging::Vertical) {
        r.contentWidth = roomW;
        r.contentHeight = pages * roomH;
    } else {
        r.contentWidth = std::max(roomW, gridW);
        r.contentHeight = std::max(roomH, gridH);
    }
    return r;
}

std::vector<int> TiledLayout::getVisibleIndicesAtScrollPosition(double scrollX, double scrollY, double width,
                                                                double height, int itemCount)
{
    std::vector<int> out;
    if (itemCount <= 0)
        return out;
    double tileW = typicalItemSize().width() > 0 ? typicalItemSize().width() : _lastTileWidth;
    double tileH = typicalItemSize().height() > 0 ? typicalItemSize().height() : _lastTileHeight;
    if (_useSquareTiles)
        tileW = tileH = std::max(tileW, tileH);
    if (tileW <= 0 || tileH <= 0) {
        // With no tile size known, index 0 alone is returned, so there is an item to measure.
        out.push_back(0);
        return out;
    }
    Grid g = grid(itemCount, width, height, tileW, tileH);
    // Every index whose tile meets the viewport; pages are scanned only near the scroll position.
    const QRectF view(scrollX, scrollY, width, height);
    int first = 0;
    int last = itemCount - 1;
    const int perPage = g.columns * g.rows;
    if (_paging != Paging::None && perPage > 0) {
        const double pageSize = _paging == Paging::Horizontal ? g.pageWidth : g.pageHeight;
        const double scroll = _paging == Paging::Horizontal ? scrollX : scrollY;
        // At scroll 320 with pages of 320, both ends give page 1; the 1e-9 keeps page 2, which
        // only touches the view, out of the scan.
        const int firstPage = std::max(0, static_cast<int>(std::floor(scroll / pageSize)));
        const int lastPage = static_cast<int>(std::floor((scroll + pageSize - 1e-9) / pageSize));
        first = std::min(itemCount - 1, firstPage * perPage);
        last = std::min(itemCount - 1, (lastPage + 1) * perPage - 1);
    } else if (_flow == Flow::Rows) {
        const double rowStep = tileH + _verticalGap;
        // With tiles 100 high, a gap of 10, scrollY 250, height 300 and no padding, rows 2 to 5
        // are scanned; with 3 columns that is indices 6 to 17.
        const int firstRow = std::max(0, static_cast<int>(std::floor((scrollY - _paddingTop) / rowStep)));
        const int lastRow = std::max(firstRow, static_cast<int>(std::floor((scrollY + height - _paddingTop) / rowStep)));
        first = std::min(itemCount - 1, firstRow * g.columns);
        last = std::min(itemCount - 1, (lastRow + 1) * g.columns - 1);
    } else {
        const double colStep = tileW + _horizontalGap;
        const int firstCol = std::max(0, static_cast<int>(std::floor((scrollX - _paddingLeft) / colStep)));
        const int lastCol = std::max(firstCol, static_cast<int>(std::floor((scrollX + width - _paddingLeft) / colStep)));
        first = std::min(itemCount - 1, firstCol * g.rows);
        last = std::min(itemCount - 1, (lastCol + 1) * g.rows - 1);
    }
    for (int i = first; i <= last; ++i) {
        const QPointF p = tilePosition(i, g, width, height, itemCount);
        // The scanned range may be too wide, so each tile is tested. Edges that only touch don't
        // count: in the row case above, row 5 starts at 550, where the view ends, and is dropped.
        if (QRectF(p, QSizeF(tileW, tileH)).intersects(view))
            out.push_back(i);
    }
    return out;
}

} // namespace platform::ui
