/*
 * Covers a screen with a tinted sheet and a spinner, and fades both by tweening the group's own
 * alpha. The contents are built in initialize(), which needs a stage for the sheet's size.
 * fadeIn() and fadeOut() both use shared_from_this(), so a shared pointer must already own the
 * overlay when they are called.
 */
#include "dravik/view/components/ItemsOverlay.h"

#include "dravik/view/components/Preloader.h"
#include "platform/animation/Animator.h"
#include "platform/animation/DisplayProperties.h"
#include "platform/animation/Easing.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"

namespace dravik {

using namespace platform;

ItemsOverlay::ItemsOverlay()
{
    setLayout(std::make_shared<ui::AnchorLayout>());
    auto anchor = std::make_shared<ui::AnchorLayoutData>();
    anchor->setPercentWidth(100);
    anchor->setPercentHeight(100);
    anchor->setVerticalCenter(0);
    setLayoutData(anchor);
    setHitsOwnBounds(true);
}

void ItemsOverlay::initialize()
{
    // Without a stage _built stays false, so a later call can still build the contents.
    if (_built || !stage())
        return;
    _built = true;
    addChild(std::make_shared<display::Quad>(stage()->stageWidth(), stage()->stageHeight(), COLOR));
    auto spinner = std::make_shared<Preloader>();
    auto centre = std::make_shared<ui::AnchorLayoutData>();
    centre->setHorizontalCenter(0);
    centre->setVerticalCenter(0);
    spinner->setLayoutData(centre);
    addChild(spinner);
}

void ItemsOverlay::fadeIn()
{
    auto self = std::static_pointer_cast<ItemsOverlay>(shared_from_this());
    setAlpha(0);
    setVisible(true);
    animation::Animator::shared()
        .tween(self, FADE_SECONDS)
        .to(animation::props::alpha, FADED_IN_ALPHA)
        .easing(animation::easing::easeOut())
        .start();
}

void ItemsOverlay::fadeOut()
{
    auto self = std::static_pointer_cast<ItemsOverlay>(shared_from_this());
    // A fade-in that has shown nothing yet ends here too: left running, it would cover the list for good.
    if (alpha() == 0 || !visible()) {
        animation::Animator::shared().removeTweens(self);
        setVisible(false);
        return;
    }
    // The callback holds the overlay weakly, so it does not itself keep it alive. Hiding waits for
    // the end of the fade, since an invisible group would show no fade.
    std::weak_ptr<ItemsOverlay> weak = self;
    animation::Animator::shared()
        .tween(self, FADE_SECONDS)
        .to(animation::props::alpha, 0)
        .easing(animation::easing::easeOut())
        .onComplete([weak] {
            if (auto overlay = weak.lock())
                overlay->setVisible(false);
        })
        .start();
}

} // namespace dravik
