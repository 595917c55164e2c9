/*
 * Builds the common start of an order form, a full-size scroller with the item's summary as its
 * first child, and makes an input drop its error mark on gaining focus.
 */
#include "dravik/view/components/itemorder/OrderLayout.h"

#include "dravik/theme/ThemeColors.h"
#include "dravik/view/components/ValidationTextInput.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetDiscountRenderer.h"

#include "platform/display/Quad.h"
#include "platform/ui/TextEditor.h"

namespace dravik::order_layout {

std::shared_ptr<HomeScreenWidgetDiscountRenderer> summaryOnScroller(
    platform::ui::LayoutGroup& screen, std::shared_ptr<platform::ui::ScrollContainer>& scroller)
{
    screen.setLayout(std::make_shared<platform::ui::AnchorLayout>());
    scroller = formScroller();
    scroller->setBackgroundSkin(
        std::make_shared<platform::display::Quad>(10, 10, ThemeColors::PRIMARY_BACKGROUND_COLOR));
    screen.addChild(scroller);
    auto summary = std::make_shared<HomeScreenWidgetDiscountRenderer>();
    summary->setOrderScreen(true);
    // With no control above, the gap of 0 counts from the scroller's own top edge, and 100 makes
    // the summary span the row.
    below(*summary, nullptr, 0, 100);
    scroller->addChild(summary);
    return summary;
}

void clearErrorOnFocus(const std::shared_ptr<ValidationTextInput>& input)
{
    // The input holds this listener, so capturing the shared pointer would make a cycle that keeps
    // the input alive.
    std::weak_ptr<ValidationTextInput> weak = input;
    input->addEventListener(platform::ui::TextEditor::FOCUS_IN, [weak](const platform::mvc::EventPtr&) {
        if (const auto f = weak.lock())
            f->setError(false);
    });
}

} // namespace dravik::order_layout
