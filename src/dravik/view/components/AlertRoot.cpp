/*
 * Shows alerts and keeps a Shown record for each. The record joins the list first; then the alert
 * is created over its overlay, sized to the theme and stage, given its close listener and
 * announced. A tap on the overlay and a press of the button both lead to finish(), whose closed
 * flag lets one of them through. Queries go by the stage: a listed alert that is off it does not
 * count.
 */
#include "dravik/view/components/AlertRoot.h"

#include "dravik/theme/DravikTheme.h"

#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/PopUpManager.h"

#include <algorithm>

namespace dravik {

using namespace platform;

AlertRoot::AlertRoot()
{
    setTouchable(false);
}

void AlertRoot::alertMessage(const QString& message, const QString& title, const QString& kind)
{
    auto shown = std::make_shared<Shown>();
    shown->kind = kind;
    shown->overlay = std::make_shared<display::Quad>(100, 100, 0x000000);
    shown->overlay->setAlpha(OVERLAY_ALPHA);
    auto overlay = shown->overlay;
    std::weak_ptr<AlertRoot> weakSelf = std::static_pointer_cast<AlertRoot>(shared_from_this());
    std::weak_ptr<Shown> weakShown = shown;
    // The listener lives in the overlay, which the record owns, so it holds the layer and the
    // record weakly and the overlay as a plain pointer; a shared pointer to the overlay or record
    // would form a cycle and keep them alive.
    overlay->addEventListener(display::TouchEvent::TOUCH, [weakSelf, weakShown, overlay = overlay.get()](const mvc::EventPtr& e) {
        auto touch = std::dynamic_pointer_cast<display::TouchEvent>(e);
        auto self = weakSelf.lock();
        auto s = weakShown.lock();
        if (self && s && touch && touch->getTouch(overlay, display::TouchPhase::Ended))
            self->finish(s, true);
    });
    _shown.push_back(shown);
    clearTextFocus();
    shown->alert = ui::Alert::show(message, title, { QStringLiteral("OK") }, true, true, [overlay] { return overlay; });
    auto& alert = *shown->alert;
    alert.setPaddingTop(DravikTheme::quarterGridSize);
    alert.setPaddingLeft(DravikTheme::quarterGridSize);
    alert.setPaddingRight(DravikTheme::quarterGridSize);
    alert.setHeaderVisible(title.isEmpty() ? std::optional<bool>(false) : std::optional<bool>(true));
    // Sized to its content, a short message left the box hugging its text: every alert takes the
    // theme's pop-up fill width (within the stage), and its message lines are centred in it.
    if (const auto* theme = DravikTheme::theme(); theme && alert.stage()) {
        const double room = alert.stage()->stageWidth() - 2.0 * DravikTheme::quarterGridSize;
        // For example, a stage 300 wide with a quarter grid of 10 leaves room for 280, so a fill
        // size of 290 is cut to 280; the outer max keeps a tiny stage from giving a negative
        // width.
        alert.setMinWidth(std::max(0.0, std::min<double>(theme->metrics().popUpFillSize, room)));
        // A long message (a payment page's own error text) would run under the button in a box
        // held to the fill size: the box may grow down the stage, a grid short of either edge.
        const double tall = alert.stage()->stageHeight() - 2.0 * DravikTheme::gridSize();
        // With a stage 400 high, a grid of 40 and a fill size of 290, the limit is 320; on a stage
        // 300 high it is 290, not 220.
        alert.setMaxHeight(std::max<double>(theme->metrics().popUpFillSize, tall));
    }
    alert.validate();
    if (const auto& text = alert.messageRenderer())
        text->setTextAlign(ui::TextAlign::Center);
    alert.addEventListener(display::Event::CLOSE, [weakSelf, weakShown](const mvc::EventPtr& e) {
        auto close = std::dynamic_pointer_cast<ui::AlertCloseEvent>(e);
        auto self = weakSelf.lock();
        auto s = weakShown.lock();
        // Finishes without removal, since the alert is already closing itself; a close without a
        // button index is ignored.
        if (self && s && close && close->buttonIndex >= 0)
            self->finish(s, false);
    });
    dispatchEventWith(ALERT_SHOWED, false, kind);
}

void AlertRoot::alertPushNotification(const QString& message, const QString& title, const QString& kind)
{
    alertMessage(message, title, kind);
    if (!_shown.empty())
        _shown.back()->alert->setStyleName(PUSH_NOTIFICATION_ALERT_STYLE_NAME);
}

void AlertRoot::finish(const std::shared_ptr<Shown>& shown, bool remove)
{
    if (shown->closed)
        return;
    // Set before the steps below, so a close that they set off returns at the test above.
    shown->closed = true;
    shown->overlay->removeEventListeners();
    _shown.erase(std::remove(_shown.begin(), _shown.end(), shown), _shown.end());
    if (remove && shown->alert->stage())
        ui::PopUpManager::removePopUp(shown->alert, true);
    dispatchEventWith(ALERT_CLOSED, false, shown->kind);
}

void AlertRoot::close()
{
    for (auto it = _shown.rbegin(); it != _shown.rend(); ++it) {
        if ((*it)->alert->stage()) {
            finish(*it, true);
            return;
        }
    }
}

int AlertRoot::shownCount() const
{
    return static_cast<int>(
        std::count_if(_shown.begin(), _shown.end(), [](const auto& s) { return s->alert && s->alert->stage(); }));
}

ui::AlertPtr AlertRoot::currentAlert() const
{
    // The newest entries are at the back; the result is null when no listed alert is on the stage.
    for (auto it = _shown.rbegin(); it != _shown.rend(); ++it) {
        if ((*it)->alert->stage())
            return (*it)->alert;
    }
    return nullptr;
}

} // namespace dravik
