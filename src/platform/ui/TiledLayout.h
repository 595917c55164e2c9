#pragma once

#include "platform/ui/Layout.h"

namespace platform::ui {

// Items in tiles of one size (the largest item's, or the typical item's in a virtual layout).
// Rows fill left to right and then down; columns fill top to bottom and then right. With paging,
// each page is one viewport and holds as many tiles as fit; pages follow each other along the
// paging direction.
class TiledLayout : public PaddedLayout {
public:
    enum class Flow { Rows, Columns };
    enum class Paging { None, Horizontal, Vertical };

    explicit TiledLayout(Flow flow)
        : _flow(flow)
    {
    }

    int requestedColumnCount() const { return _requestedColumnCount; }
    void setRequestedColumnCount(int n) { set(_requestedColumnCount, n); }
    int requestedRowCount() const { return _requestedRowCount; }
    void setRequestedRowCount(int n) { set(_requestedRowCount, n); }
    bool useSquareTiles() const { return _useSquareTiles; }
    void setUseSquareTiles(bool v) { set(_useSquareTiles, v); }
    Paging paging() const { return _paging; }
    void setPaging(Paging p) { set(_paging, p); }
    void setGap(double g)
    {
        _horizontalGap = _verticalGap = g;
        changed();
    }
    double horizontalGap() const { return _horizontalGap; }
    double verticalGap() const { return _verticalGap; }
    void setHorizontalGap(double g) { set(_horizontalGap, g); }
    void setVerticalGap(double g) { set(_verticalGap, g); }
    // Where a smaller item sits inside its tile, and where the block of tiles sits in the room.
    void setTileHorizontalAlign(HorizontalAlign a) { set(_tileHorizontalAlign, a); }
    void setTileVerticalAlign(VerticalAlign a) { set(_tileVerticalAlign, a); }
    void setHorizontalAlign(HorizontalAlign a) { set(_horizontalAlign, a); }
    void setVerticalAlign(VerticalAlign a) { set(_verticalAlign, a); }

    LayoutResult layout(const std::vector<display::DisplayObject*>& items, const ViewPortBounds& bounds) override;
    std::vector<int> getVisibleIndicesAtScrollPosition(double scrollX, double scrollY, double width, double height,
                                                       int itemCount) override;
    LayoutResult layoutIndexed(const std::vector<IndexedItem>& items, int itemCount, const ViewPortBounds& bounds) override;

    // The grid the last layout used, for tests and hooks.
    struct Grid {
        double tileWidth = 0;
        double tileHeight = 0;
        int columns = 1;       // per page (or in all)
        int rows = 1;          // per page (or in all)
        double pageWidth = 0;  // 0 without paging
        double pageHeight = 0;
    };
    Grid grid(int itemCount, double viewWidth, double viewHeight, double tileWidth, double tileHeight) const;

private:
    LayoutResult arrange(const std::vector<IndexedItem>& items, int itemCount, const ViewPortBounds& bounds,
                         double tileWidth, double tileHeight);
    // The position of the tile of an index (its top-left corner) in content coordinates.
    QPointF tilePosition(int index, const Grid& g, double roomWidth, double roomHeight, int itemCount) const;

    Flow _flow;
    int _requestedColumnCount = 0;
    int _requestedRowCount = 0;
    bool _useSquareTiles = true;
    Paging _paging = Paging::None;
    double _horizontalGap = 0;
    double _verticalGap = 0;
    HorizontalAlign _tileHorizontalAlign = HorizontalAlign::Center;
    VerticalAlign _tileVerticalAlign = VerticalAlign::Middle;
    HorizontalAlign _horizontalAlign = HorizontalAlign::Center;
    VerticalAlign _verticalAlign = VerticalAlign::Top;
    double _lastTileWidth = 0;
    double _lastTileHeight = 0;
};

class TiledRowsLayout : public TiledLayout {
public:
    TiledRowsLayout()
        : TiledLayout(Flow::Rows)
    {
    }
};

class TiledColumnsLayout : public TiledLayout {
public:
    TiledColumnsLayout()
        : TiledLayout(Flow::Columns)
    {
    }
};

} // namespace platform::ui
