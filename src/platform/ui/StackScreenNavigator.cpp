/*
 * Builds screens from registered factories and swaps them, keeping a list of ids to go back to.
 * Pushing, popping and replacing differ in how they treat that history and which transition they
 * pick; all of them end in show, which creates the screen, adds it and starts the transition.
 * finishTransition then removes the old screen. A generation counter tells a late finish from the
 * current one when transitions overlap.
 */
#include "platform/ui/StackScreenNavigator.h"

#include "platform/animation/Animator.h"
#include "platform/animation/DisplayProperties.h"
#include "platform/animation/Easing.h"
#include "platform/logging/Log.h"
#include "platform/ui/Layout.h"

namespace platform::ui {

namespace li = layout_items;

namespace {
// Direction 1 enters from the right, -1 from the left. With a parent 400 wide and direction 1, the
// old screen runs to -400 while the new one starts at 400 and runs to 0. The new screen must
// already have its parent, or its own width is used.
StackScreenNavigator::Transition slide(double seconds, double direction)
{
    return [seconds, direction](const display::DisplayObjectPtr& oldScreen, const display::DisplayObjectPtr& newScreen,
               std::function<void()> done) {
        auto* parent = newScreen ? newScreen->parent() : nullptr;
        const double width = parent ? parent->width() : (newScreen ? li::width(newScreen.get()) : 0);
        auto& animator = animation::Animator::shared();
        if (oldScreen)
            animator.tween(oldScreen, seconds).to(animation::props::x, -direction * width).start();
        // Completion hangs on the new screen's tween, so without one it is reported here.
        if (!newScreen) {
            done();
            return;
        }
        newScreen->setX(direction * width);
        animator.tween(newScreen, seconds).to(animation::props::x, 0).onComplete(std::move(done)).start();
    };
}
}

StackScreenNavigator::Transition StackScreenNavigator::slideLeftTransition(double seconds)
{
    return slide(seconds, 1);
}

StackScreenNavigator::Transition StackScreenNavigator::slideRightTransition(double seconds)
{
    return slide(seconds, -1);
}

StackScreenNavigator::StackScreenNavigator()
{
    // Screens sliding in from the side stay inside the navigator.
    addEventListener(display::Event::RESIZE, [this](const mvc::EventPtr&) {
        setClipRect(QRectF(0, 0, width(), height()));
    });
}

StackScreenNavigator::~StackScreenNavigator() = default;

void StackScreenNavigator::addScreen(const QString& id, Item item)
{
    _items.insert(id, std::move(item));
}

void StackScreenNavigator::removeScreen(const QString& id)
{
    _items.remove(id);
}

void StackScreenNavigator::setRootScreenID(const QString& id)
{
    _rootId = id;
    // With the history emptied, popScreen returns null until another screen is pushed.
    _history.clear();
    showScreen(id);
}

display::DisplayObjectPtr StackScreenNavigator::pushScreen(const QString& id, std::optional<Transition> transition)
{
    auto it = _items.constFind(id);
    if (it == _items.constEnd()) {
        logging::Log::getLogger().error(QStringLiteral("Navigator has no screen with this id"), { id });
        return nullptr;
    }
    if (!_activeId.isEmpty()) {
        // Reached only for a registered id, so an unknown one leaves the history as it was. Beyond
        // MAX_HISTORY the oldest ids drop out.
        _history.append(_activeId);
        while (_history.size() > MAX_HISTORY)
            _history.removeFirst();
    }
    return show(id, transition ? *transition : it->pushTransition);
}

display::DisplayObjectPtr StackScreenNavigator::popScreen(std::optional<Transition> transition)
{
    if (_history.isEmpty())
        return nullptr;
    const QString id = _history.takeLast();
    // An id unregistered since its push gives an empty item here; show then logs the error and
    // returns null.
    const Item item = _items.value(id);
    return show(id, transition ? *transition : item.popTransition);
}

display::DisplayObjectPtr StackScreenNavigator::showScreen(const QString& id)
{
    // The empty transition makes show finish at once. The history is untouched, so a later pop
    // goes to the screen below the replaced one.
    return show(id, Transition {});
}

void StackScreenNavigator::sizeScreen(const display::DisplayObjectPtr& screen)
{
    if (!screen)
        return;
    li::setWidth(screen.get(), width());
    li::setHeight(screen.get(), height());
}

display::DisplayObjectPtr StackScreenNavigator::show(const QString& id, const Transition& transition)
{
    auto it = _items.constFind(id);
    if (it == _items.constEnd() || !it->factory) {
        logging::Log::getLogger().error(QStringLiteral("Navigator has no screen with this id"), { id });
        return nullptr;
    }
    // Made before any state changes: if the factory gives nothing, the current screen stays
    // active.
    display::DisplayObjectPtr screen = it->factory();
    if (!screen)
        return nullptr;
    display::DisplayObjectPtr old = _active;
    // A screen still leaving from an interrupted transition goes now.
    std::vector<display::DisplayObjectPtr> stale;
    // Gathered first, so the child list is not altered while it is being walked.
    for (const auto& child : children())
        if (child != old)
            stale.push_back(child);
    for (const auto& child : stale)
        removeChild(child, true);
    _active = screen;
    _activeId = id;
    // Brings the navigator's own size up to date before sizeScreen reads it. _active is already
    // the new screen, which draw measures where no explicit size is set.
    validate();
    addChild(screen);
    sizeScreen(screen);
    // If a second push comes during a transition, the first one's callback carries the older
    // number and can no longer end the newer transition.
    const quint64 generation = ++_generation;
    if (!transition || !old) {
        finishTransition(old, generation);
        return screen;
    }
    _transitioning = true;
    dispatchEventWith(TRANSITION_START);
    // Weak references, so a callback still held by a transition keeps neither the navigator nor
    // the old screen alive.
    std::weak_ptr<DisplayObject> weakSelf = weak_from_this();
    std::weak_ptr<DisplayObject> weakOld = old;
    transition(old, screen, [weakSelf, weakOld, generation] {
        auto self = std::dynamic_pointer_cast<StackScreenNavigator>(weakSelf.lock());
        if (self)
            self->finishTransition(weakOld.lock(), generation);
    });
    return screen;
}

void StackScreenNavigator::finishTransition(const display::DisplayObjectPtr& old, quint64 generation)
{
    // The old screen may already have been removed as stale by a newer show, hence the parent
    // check.
    if (old && old != _active && old->parent() == this)
        removeChild(old, true);
    if (generation != _generation)
        return; // a newer push took over; its own end finishes the transition
    if (_active)
        _active->setX(0);
    const bool was = _transitioning;
    // Cleared before the event goes out, so listeners see isTransitionActive() as false.
    _transitioning = false;
    if (was)
        dispatchEventWith(TRANSITION_COMPLETE);
}

void StackScreenNavigator::draw()
{
    double w = explicitWidth().value_or(0);
    double h = explicitHeight().value_or(0);
    if (!explicitWidth() && _active)
        w = li::width(_active.get());
    if (!explicitHeight() && _active)
        h = li::height(_active.get());
    saveMeasurements(w, h);
    // During a transition this resizes the leaving screen as well as the active one.
    for (const auto& child : children())
        sizeScreen(child);
}

} // namespace platform::ui
