#pragma once

#include "platform/ui/ListItemRenderer.h"

#include <functional>

namespace dravik {

// A side menu row: its label grows in when the menu opens and shrinks away when it closes. It
// tells the menu when it takes a row or gives one up.
class SideMenuItemRenderer : public platform::ui::DefaultListItemRenderer {
public:
    SideMenuItemRenderer();
    ~SideMenuItemRenderer() override;

    void setData(const platform::ui::ListItem& item) override;
    void animateShow(double delay);
    void animateClose();
    void dispose() override;

    // The label's place and size at rest.
    double restX() const { return _restX; }
    double restY() const { return _restY; }

protected:
    void draw() override;

private:
    bool labelAnimates() const;
    void stopLabel();
    // A draw skipped while the label animated runs once the animation has ended.
    std::function<void()> redrawSkipped();

    double _restX = 0;
    double _restY = 0;
    double _restWidth = 0;
    double _restHeight = 0;
    bool _drawSkipped = false;
};

} // namespace dravik
