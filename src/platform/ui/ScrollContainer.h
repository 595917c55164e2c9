#pragma once

#include "platform/ui/Layout.h"
#include "platform/ui/Scroller.h"

namespace platform::ui {

// A scroller whose content is its own children, placed by a layout. Children added through the
// container go into its viewport.
class ScrollContainer : public Scroller {
    PARVEL_STYLE_SLOT(ScrollContainer)
public:
    ScrollContainer();

    const std::shared_ptr<ILayout>& layout() const { return _layout; }
    void setLayout(std::shared_ptr<ILayout> layout);

    // The content's children (these hide the container's own child calls on purpose).
    display::DisplayObjectPtr addChild(const display::DisplayObjectPtr& child);
    display::DisplayObjectPtr addChildAt(const display::DisplayObjectPtr& child, int index);
    display::DisplayObjectPtr removeChild(const display::DisplayObjectPtr& child, bool dispose = false);
    void removeChildren(bool dispose = false);
    int numChildren() const;
    display::DisplayObjectPtr getChildAt(int index) const;
    int getChildIndex(const display::DisplayObject* child) const;
    display::DisplayObjectContainer& content() { return viewPort(); }

protected:
    LayoutResult layoutViewPort(const ViewPortBounds& bounds) override;
    void checkForChanges() override;

private:
    std::vector<double> signature();

    std::shared_ptr<ILayout> _layout;
    int _layoutRevision = -1;
    std::vector<double> _lastSignature;
};

} // namespace platform::ui
