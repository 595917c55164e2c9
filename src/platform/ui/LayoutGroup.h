#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Layout.h"

#include <vector>

namespace platform::ui {

// A group of children placed by a layout, over an optional background skin. It lays out again
// whenever a child's size, scale, visibility or layout data changes, even when nothing told it.
class LayoutGroup : public Control {
    PARVEL_STYLE_SLOT(LayoutGroup)
public:
    enum class AutoSizeMode { Content, Stage };

    LayoutGroup();
    ~LayoutGroup() override;

    const std::shared_ptr<ILayout>& layout() const { return _layout; }
    void setLayout(std::shared_ptr<ILayout> layout);

    const display::DisplayObjectPtr& backgroundSkin() const { return _backgroundSkin; }
    void setBackgroundSkin(display::DisplayObjectPtr skin);
    void setBackgroundDisabledSkin(display::DisplayObjectPtr skin);

    AutoSizeMode autoSizeMode() const { return _autoSizeMode; }
    void setAutoSizeMode(AutoSizeMode mode);

    // The children the layout places (the background is not one of them).
    std::vector<display::DisplayObject*> items() const;

protected:
    void draw() override;
    void checkForChanges() override;
    // Lays the items out in the given room; subclasses may place extra parts after.
    virtual LayoutResult layoutItems(const ViewPortBounds& bounds);

private:
    struct Signature {
        const void* item;
        double scaleX, scaleY, width, height;
        bool visible;
        int dataRevision;
        bool operator==(const Signature&) const = default;
    };
    std::vector<Signature> signature();
    void refreshBackground();

    std::shared_ptr<ILayout> _layout;
    int _layoutRevision = -1;
    display::DisplayObjectPtr _backgroundSkin;
    display::DisplayObjectPtr _backgroundDisabledSkin;
    display::DisplayObjectPtr _currentBackground;
    AutoSizeMode _autoSizeMode = AutoSizeMode::Content;
    std::vector<Signature> _lastSignature;
};

using LayoutGroupPtr = std::shared_ptr<LayoutGroup>;

} // namespace platform::ui
