/*
 * Moves a row's label in and out by tween and holds back layout while it does so. draw() lays the
 * row out and records the label's resting box; animateShow() and animateClose() then tween between
 * that box and its centre, so they rely on an earlier draw having measured it. A draw that falls
 * during a tween only sets a flag, and the tween's completion invalidates the row again. A change
 * of item stops the tween before the new data goes in.
 */
#include "dravik/view/components/sidemenu/SideMenuItemRenderer.h"

#include "dravik/controller/event/SideMenuEvent.h"

#include "platform/animation/Animator.h"
#include "platform/animation/DisplayProperties.h"
#include "platform/animation/Easing.h"

namespace dravik {

using namespace platform;
namespace props = animation::props;

SideMenuItemRenderer::SideMenuItemRenderer() = default;

SideMenuItemRenderer::~SideMenuItemRenderer()
{
    stopLabel();
}

bool SideMenuItemRenderer::labelAnimates() const
{
    const auto& label = labelTextRenderer();
    return label && animation::Animator::shared().isTweening(label);
}

void SideMenuItemRenderer::stopLabel()
{
    if (const auto& label = labelTextRenderer())
        animation::Animator::shared().removeTweens(label);
}

std::function<void()> SideMenuItemRenderer::redrawSkipped()
{
    // Held weakly, since the row may be gone before the tween completes; a row that skipped no
    // draw is not invalidated.
    std::weak_ptr<DisplayObject> weakSelf = weak_from_this();
    return [weakSelf] {
        auto self = std::dynamic_pointer_cast<SideMenuItemRenderer>(weakSelf.lock());
        if (self && self->_drawSkipped)
            self->invalidate();
    };
}

void SideMenuItemRenderer::draw()
{
    // The label keeps its animated place; a change of row or selection meanwhile is drawn after.
    if (labelAnimates()) {
        _drawSkipped = true;
        return;
    }
    _drawSkipped = false;
    DefaultListItemRenderer::draw();
    if (const auto& label = labelTextRenderer()) {
        _restX = labelOffsetX();
        // For centring, the label's current scale is divided out of its height; a scale of 0
        // counts as 1, which avoids a division by zero.
        const double sy = label->scaleY() != 0 ? label->scaleY() : 1;
        _restY = (height() - label->height() / sy) / 2;
        _restWidth = label->width();
        _restHeight = label->height();
    }
}

void SideMenuItemRenderer::setData(const ui::ListItem& item)
{
    stopLabel();
    DefaultListItemRenderer::setData(item);
    auto e = std::make_shared<SideMenuEvent>(
        item ? SideMenuEvent::LIST_ITEM_RENDERER_ADDED : SideMenuEvent::LIST_ITEM_RENDERER_REMOVED, true);
    e->renderer = this;
    dispatchEvent(e);
}

void SideMenuItemRenderer::animateShow(double delay)
{
    stopLabel();
    setTouchable(true);
    const auto& label = labelTextRenderer();
    if (!label)
        return;
    label->setScaleX(0);
    label->setScaleY(0);
    label->setAlpha(0);
    // Starting at the centre of the resting box makes the label grow outwards from its middle:
    // with a rest x of 20 and a width of 100 it starts at 70 and slides back to 20.
    label->setPosition(_restX + _restWidth / 2, _restY + _restHeight / 2);
    animation::Animator::shared()
        .tween(label, 0.3)
        .to(props::scaleX, 1)
        .to(props::scaleY, 1)
        .to(props::alpha, 1)
        .to(props::x, _restX)
        .to(props::y, _restY)
        .delay(delay)
        .easing(animation::easing::backOut(1.5))
        .onComplete(redrawSkipped())
        .start();
}

void SideMenuItemRenderer::animateClose()
{
    setTouchable(false);
    stopLabel();
    const auto& label = labelTextRenderer();
    if (!label)
        return;
    std::weak_ptr<DisplayObject> weakLabel = label;
    const double x = _restX;
    const double y = _restY;
    auto redraw = redrawSkipped();
    animation::Animator::shared()
        .tween(label, 0.2)
        .to(props::scaleX, 0)
        .to(props::scaleY, 0)
        .to(props::alpha, 0)
        .to(props::x, _restX + _restWidth / 2)
        .to(props::y, _restY + _restHeight / 2)
        .easing(animation::easing::linear())
        .onComplete([weakLabel, x, y, redraw] {
            // The shrunken label goes back to full size at its resting place before the redraw,
            // because draw() measures the label itself.
            if (auto l = weakLabel.lock()) {
                l->setScaleX(1);
                l->setScaleY(1);
                l->setAlpha(1);
                l->setPosition(x, y);
            }
            redraw();
        })
        .start();
}

void SideMenuItemRenderer::dispose()
{
    stopLabel();
    DefaultListItemRenderer::dispose();
}

} // namespace dravik
