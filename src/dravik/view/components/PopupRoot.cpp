/*
 * Opens pop-ups built by the catalogue's factories and keeps a record of each while it is up.
 * show() files the record, then hands the pop-up and its overlay to the pop-up manager. A tap on
 * the overlay or a close request only asks the manager to remove the pop-up; the stage-removal
 * event then leads to left(), which drops the record. The forced prompt bypasses this: it has no
 * record or listeners here, so it adds to shownCount() but not to watchedCount().
 */
#include "dravik/view/components/PopupRoot.h"

#include "dravik/view/ViewCatalogue.h"
#include "dravik/view/consts/PopupNames.h"

#include "platform/display/TouchEvent.h"
#include "platform/logging/Log.h"
#include "platform/ui/PopUpManager.h"

#include <algorithm>

namespace dravik {

using namespace platform;

namespace {
std::shared_ptr<display::Quad> makeOverlay()
{
    auto overlay = std::make_shared<display::Quad>(100, 100, 0x000000);
    overlay->setAlpha(PopupRoot::OVERLAY_ALPHA);
    return overlay;
}
}

PopupRoot::PopupRoot()
{
    // The pop-ups are handed to the pop-up manager and are not children of this layer.
    setTouchable(false);
}

PopupRoot::~PopupRoot()
{
    // A pop-up can outlive the layer, so its listeners are cut here for the records still held.
    for (const auto& s : _shown)
        s->popup->removeEventListeners();
}

PopUpBasePtr PopupRoot::make(const QString& popupId) const
{
    const auto factory = ViewCatalogue::instance().popups.value(popupId);
    // An id that is not in the catalogue gives an empty factory and a quiet null; a factory result
    // that is not a PopUpBase also ends as null, but is logged as an error.
    if (!factory)
        return nullptr;
    auto popup = std::dynamic_pointer_cast<PopUpBase>(factory());
    if (!popup)
        logging::Log::getLogger().error(QStringLiteral("The pop-up is not a PopUpBase"), { popupId });
    return popup;
}

bool PopupRoot::showPopup(const QString& popupId)
{
    auto popup = make(popupId);
    if (!popup) {
        logging::Log::getLogger().info(QStringLiteral("No pop-up is registered under this id"), { popupId });
        return false;
    }
    show(popupId, popup);
    return true;
}

void PopupRoot::showEmailRegister() { showPopup(PopupNames::POPUP_EMAIL_REGISTER); }
void PopupRoot::showSharePopup() { showPopup(PopupNames::POPUP_SHARE); }
void PopupRoot::showFilterPopup() { showPopup(PopupNames::POPUP_FILTER); }
void PopupRoot::showPushAlertPopup() { showPopup(PopupNames::POPUP_PUSH_ALERT); }
void PopupRoot::showUpdatePopup() { showPopup(PopupNames::POPUP_UPDATE); }
void PopupRoot::showProcessingPaymentPopUp() { showPopup(PopupNames::POPUP_PROCESSING_PAYMENT); }

void PopupRoot::forceUpdatePopup()
{
    // One forced prompt is enough; it stays for the run.
    if (_forced && _forced->stage())
        return;
    auto popup = make(PopupNames::POPUP_FORCE);
    if (!popup)
        return;
    // Kept so that a second request, isForcedUpdateShown() and overlayOf() can find the prompt.
    // They are set only once a view was made, so a failed attempt does not block a later one.
    _forced = popup;
    _forcedOverlay = makeOverlay();
    auto overlay = _forcedOverlay;
    clearTextFocus();
    ui::PopUpManager::addPopUp(popup, true, true, [overlay] { return overlay; });
}

void PopupRoot::show(const QString& popupId, const PopUpBasePtr& popup)
{
    auto shown = std::make_shared<Shown>();
    shown->id = popupId;
    shown->popup = popup;
    shown->overlay = makeOverlay();
    // Filed before addPopUp(), because the ADDED_TO_STAGE listener finds the id by searching the
    // records.
    _shown.push_back(shown);
    _current = popup;

    // The listeners hold weak references, so they keep neither the layer nor the pop-up alive. The
    // raw key is only compared, never dereferenced.
    std::weak_ptr<PopupRoot> weakSelf = std::static_pointer_cast<PopupRoot>(shared_from_this());
    const PopUpBase* key = popup.get();
    popup->addEventListener(display::Event::ADDED_TO_STAGE, [weakSelf, key](const mvc::EventPtr&) {
        auto self = weakSelf.lock();
        if (!self)
            return;
        for (const auto& s : self->_shown) {
            // The flag lets POPUP_ADDED go out once per record, and left() sends POPUP_REMOVED
            // only where it was set, so the two events stay paired.
            if (s->popup.get() == key && !s->announced) {
                s->announced = true;
                self->dispatchEventWith(POPUP_ADDED, false, s->id);
            }
        }
    });
    popup->addEventListener(display::Event::REMOVED_FROM_STAGE, [weakSelf, key](const mvc::EventPtr&) {
        if (auto self = weakSelf.lock())
            self->left(key);
    });
    // A tap beside the pop-up: a touch that began on its overlay and ended anywhere. Whether it
    // closes the pop-up is read at that moment, after the pop-up has set itself up.
    std::weak_ptr<PopUpBase> weakPopup = popup;
    // The overlay owns this listener; a strong pointer to itself would form a cycle.
    std::weak_ptr<display::Quad> weakOverlay = shown->overlay;
    shown->overlay->addEventListener(display::TouchEvent::TOUCH, [weakPopup, weakOverlay](const mvc::EventPtr& e) {
        auto touch = std::dynamic_pointer_cast<display::TouchEvent>(e);
        auto popup = weakPopup.lock();
        auto overlay = weakOverlay.lock();
        if (!touch || !popup || !overlay || !touch->getTouch(overlay.get(), display::TouchPhase::Ended))
            return;
        if (popup->dismissible() && popup->stage())
            ui::PopUpManager::removePopUp(popup, true);
    });
    auto overlay = shown->overlay;
    clearTextFocus();
    // The factory returns the recorded overlay, so the one on screen is the one that carries the
    // tap listener.
    ui::PopUpManager::addPopUp(popup, true, true, [overlay] { return overlay; });
}

void PopupRoot::left(const PopUpBase* popup)
{
    auto it = std::find_if(_shown.begin(), _shown.end(), [popup](const auto& s) { return s->popup.get() == popup; });
    if (it == _shown.end())
        return;
    // This copy keeps the record, with its id, pop-up and overlay, alive past the erase.
    const auto shown = *it;
    _shown.erase(it);
    shown->overlay->removeEventListeners();
    // With A, B and C open, C leaving makes B current, while A leaving changes nothing.
    if (_current.get() == popup)
        _current = _shown.empty() ? nullptr : _shown.back()->popup;
    // Sent last, so a listener that asks for the count or the current pop-up no longer finds this
    // one.
    if (shown->announced)
        dispatchEventWith(POPUP_REMOVED, false, shown->id);
}

void PopupRoot::closeCurrentPopup()
{
    auto popup = currentPopup();
    if (popup && popup->stage())
        ui::PopUpManager::removePopUp(popup, true);
}

// Only sets a preference: currentPopup() honours it while that pop-up is on the stage, and
// otherwise falls back to the records.
void PopupRoot::setCurrentPopup(const PopUpBasePtr& popup)
{
    _current = popup;
}

PopUpBasePtr PopupRoot::currentPopup() const
{
    if (_current && _current->stage())
        return _current;
    // Walks from the newest record back, skipping pop-ups that are filed but not on the stage.
    for (auto it = _shown.rbegin(); it != _shown.rend(); ++it) {
        if ((*it)->popup->stage())
            return (*it)->popup;
    }
    return nullptr;
}

QString PopupRoot::currentPopupId() const
{
    // Stays empty when nothing is up, and also when the current pop-up was set from outside and
    // has no record.
    const auto popup = currentPopup();
    for (const auto& s : _shown) {
        if (s->popup == popup)
            return s->id;
    }
    return {};
}

int PopupRoot::shownCount() const
{
    // Two tracked pop-ups and the forced prompt give 3 here, while watchedCount() gives 2.
    return watchedCount() + (isForcedUpdateShown() ? 1 : 0);
}

int PopupRoot::watchedCount() const
{
    return static_cast<int>(std::count_if(_shown.begin(), _shown.end(), [](const auto& s) { return s->popup->stage() != nullptr; }));
}

bool PopupRoot::isForcedUpdateShown() const
{
    return _forced && _forced->stage();
}

std::shared_ptr<display::Quad> PopupRoot::overlayOf(const PopUpBase* popup) const
{
    if (_forced.get() == popup)
        return _forcedOverlay;
    for (const auto& s : _shown) {
        if (s->popup.get() == popup)
            return s->overlay;
    }
    return nullptr;
}

} // namespace dravik
