#include "dravik/view/components/common/TriggerableItemRenderer.h"

#include "platform/display/Stage.h"
#include "platform/ui/TapTracker.h"

namespace dravik {

using namespace platform;

TriggerableItemRenderer::TriggerableItemRenderer()
{
    // The whole row takes the finger, not only what it shows.
    setHitsOwnBounds(true);
    addEventListener(display::TouchEvent::TOUCH, [this](const mvc::EventPtr& e) {
        if (auto touch = std::dynamic_pointer_cast<display::TouchEvent>(e))
            onTouch(*touch);
    });
}

void TriggerableItemRenderer::triggerHandler()
{
    dispatchEventWith(display::Event::TRIGGERED);
}

void TriggerableItemRenderer::onTouch(const display::TouchEvent& event)
{
    if (!isEnabled()) {
        touchID = -1;
        return;
    }
    if (touchID >= 0) {
        display::TouchPtr touch;
        for (const auto& t : event.touches()) {
            if (t->id() == touchID) {
                touch = t;
                break;
            }
        }
        if (!touch || touch->phase() != display::TouchPhase::Ended)
            return;
        touchID = -1;
        // A finger that scrolled the list was a drag, not a tap.
        if (platform::ui::TapTracker::endedOver(*touch, this))
            triggerHandler();
        return;
    }
    if (auto began = event.getTouch(this, display::TouchPhase::Began))
        touchID = began->id();
}

} // namespace dravik
