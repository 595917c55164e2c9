#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/TapTracker.h"

#include <functional>
#include <vector>

namespace platform::ui {

// A row of symbols, one per page, the selected one drawn differently. A tap left of the selected
// symbol selects the page before, right of it the page after; CHANGE follows.
class PageIndicator : public Control {
    PARVEL_STYLE_SLOT(PageIndicator)
public:
    using SymbolFactory = std::function<display::DisplayObjectPtr()>;

    PageIndicator();

    int pageCount() const { return _pageCount; }
    void setPageCount(int count);
    int selectedIndex() const { return _selectedIndex; }
    void setSelectedIndex(int index);
    double gap() const { return _gap; }
    void setGap(double gap);
    // Called for every symbol shown.
    void setSelectedSymbolFactory(SymbolFactory f);
    void setNormalSymbolFactory(SymbolFactory f);
    const std::vector<display::DisplayObjectPtr>& symbols() const { return _symbols; }

protected:
    void draw() override;

private:
    void onTouch(const std::shared_ptr<display::Event>& e);

    int _pageCount = 1;
    int _selectedIndex = 0;
    double _gap = 0;
    SymbolFactory _selectedFactory;
    SymbolFactory _normalFactory;
    std::vector<display::DisplayObjectPtr> _symbols;
    TapTracker _tap;
};

} // namespace platform::ui
