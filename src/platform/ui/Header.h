#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/TextRenderer.h"

#include <functional>
#include <vector>

namespace platform::ui {

// A bar with items on the left and on the right, a title between them, padding and a
// background. Items are centred vertically; the title is centred in the room the items leave.
class Header : public Control {
    PARVEL_STYLE_SLOT(Header)
public:
    Header();

    const QString& title() const { return _title; }
    void setTitle(const QString& title);
    using TitleFactory = std::function<TextRendererPtr()>;
    void setTitleFactory(TitleFactory factory);
    TextRendererProperties& titleProperties();
    const TextRendererPtr& titleRenderer() const { return _titleRenderer; }

    void setLeftItems(std::vector<display::DisplayObjectPtr> items);
    void setRightItems(std::vector<display::DisplayObjectPtr> items);
    const std::vector<display::DisplayObjectPtr>& leftItems() const { return _left; }
    const std::vector<display::DisplayObjectPtr>& rightItems() const { return _right; }
    double gap() const { return _gap; }
    void setGap(double value);

    void setBackgroundSkin(display::DisplayObjectPtr skin);
    const display::DisplayObjectPtr& backgroundSkin() const { return _background; }

protected:
    void draw() override;

private:
    void replaceItems(std::vector<display::DisplayObjectPtr>& slot, std::vector<display::DisplayObjectPtr> items);

    QString _title;
    TitleFactory _titleFactory;
    TextRendererProperties _titleProperties;
    TextRendererPtr _titleRenderer;
    std::vector<display::DisplayObjectPtr> _left;
    std::vector<display::DisplayObjectPtr> _right;
    double _gap = 0;
    display::DisplayObjectPtr _background;
    display::DisplayObjectPtr _currentBackground;
};

using HeaderPtr = std::shared_ptr<Header>;

} // namespace platform::ui
