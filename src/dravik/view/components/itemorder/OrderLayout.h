#pragma once

#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Control.h"
#include "platform/ui/LayoutData.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollContainer.h"

#include <memory>
#include <optional>

namespace dravik {
class HomeScreenWidgetDiscountRenderer;
class ValidationTextInput;
}

namespace dravik::order_layout {

// Anchors a control below another (or at the top when there is none), centred, with a gap, and
// as wide as the percentage of the row given (none: its own width).
inline std::shared_ptr<platform::ui::AnchorLayoutData> below(platform::ui::Control& control,
    const platform::display::DisplayObjectPtr& above, double gap, std::optional<double> percentWidth = std::nullopt)
{
    auto data = std::make_shared<platform::ui::AnchorLayoutData>();
    data->setTop(gap);
    data->setTopAnchorDisplayObject(above);
    data->setHorizontalCenter(0);
    data->setPercentWidth(percentWidth);
    control.setLayoutData(data);
    return data;
}

// The vertical scroller that holds an order form over the whole screen.
inline std::shared_ptr<platform::ui::ScrollContainer> formScroller()
{
    auto scroller = std::make_shared<platform::ui::ScrollContainer>();
    scroller->setLayout(std::make_shared<platform::ui::AnchorLayout>());
    scroller->setVerticalScrollPolicy(platform::ui::Scroller::ScrollPolicy::On);
    scroller->setHorizontalScrollPolicy(platform::ui::Scroller::ScrollPolicy::Off);
    scroller->setLayoutData(std::make_shared<platform::ui::AnchorLayoutData>(0, 0, 0, 0));
    return scroller;
}

// Moves a control down so that its bottom meets the scroller's when the content above it ends
// higher; the gap never shrinks below the one given.
inline void keepAtBottom(platform::ui::ScrollContainer& scroller, platform::ui::AnchorLayoutData& data,
    const platform::display::DisplayObject& above, const platform::display::DisplayObject& control, double minGap)
{
    const double aboveBottom = above.y() + above.height() * above.scaleY();
    const double room = scroller.height() - aboveBottom - control.height() * control.scaleY();
    const double gap = std::max(minGap, room);
    if (std::abs(gap - data.top().value_or(0)) > 0.5)
        data.setTop(gap);
}

// The form's scroller over the whole of the screen, with the item's summary at its top.
std::shared_ptr<HomeScreenWidgetDiscountRenderer> summaryOnScroller(
    platform::ui::LayoutGroup& screen, std::shared_ptr<platform::ui::ScrollContainer>& scroller);

// Clears an input's mark when it is focused; its focused look stays while the buyer types.
void clearErrorOnFocus(const std::shared_ptr<ValidationTextInput>& input);

} // namespace dravik::order_layout
