/*
 * Runs tweens, delayed calls and other animatables from one clock. Adding the first entry
 * subscribes to the clock; each tick then goes through advanceTime, and compact drops finished
 * entries and unsubscribes when none are left. Tweens and delayed calls are owned here, other
 * animatables are only weakly referenced. Removal during a tick merely marks or stops an entry,
 * and the erasing waits until the tick is over.
 */
#include "platform/animation/Animator.h"

#include "platform/animation/TimerClock.h"
#include "platform/logging/Log.h"

#include <algorithm>

namespace platform::animation {

namespace {

std::shared_ptr<Animator>& sharedSlot()
{
    static std::shared_ptr<Animator> slot;
    return slot;
}

} // namespace

void warnNeverStarted()
{
    logging::Log::getLogger().warn(QStringLiteral("A tween was built but never started"));
}

std::shared_ptr<Animatable> Animator::Entry::object() const
{
    if (owned)
        return owned;
    return referenced.lock();
}

// An owned entry lives until it is stopped or marked removed, a referenced one until its owner
// lets the object go.
bool Animator::Entry::alive() const
{
    if (removed)
        return false;
    if (owned)
        return owned->isActive();
    return !referenced.expired();
}

Animator::Animator(std::shared_ptr<AnimationClock> clock)
    : _clock(std::move(clock))
{
}

Animator::~Animator()
{
    // The clock's callback holds a bare this, so it must be gone before the animator is.
    if (_tickId)
        _clock->removeTickListener(_tickId);
}

Animator& Animator::shared()
{
    auto& slot = sharedSlot();
    if (!slot)
        slot = std::make_shared<Animator>(std::make_shared<TimerClock>());
    return *slot;
}

// Hands back the previous animator so that a caller can restore it. After a null, shared() builds
// a new one on next use.
std::shared_ptr<Animator> Animator::setShared(std::shared_ptr<Animator> animator)
{
    return std::exchange(sharedSlot(), std::move(animator));
}

AnimationHandle Animator::add(std::shared_ptr<Tween> tween)
{
    if (!tween || !tween->isActive())
        return {};
    for (Entry& e : _entries) {
        // Adding the same tween twice returns a handle to it without a second entry, which would
        // advance it twice per tick.
        if (e.tween == tween.get())
            return AnimationHandle(tween);
        // Running tweens of the same target give way to the newcomer before it is added.
        if (e.tween && e.alive() && e.tween->identity() == tween->identity() && e.tween->targetAlive())
            e.tween->yieldTo(*tween);
    }
    // Taken on its own line because the order of argument evaluation is not fixed: the move could
    // empty the pointer before get() ran.
    Tween* raw = tween.get();
    return addOwned(std::move(tween), raw);
}

AnimationHandle Animator::delayedCall(double seconds, std::function<void()> fn)
{
    return addOwned(std::make_shared<DelayedCall>(seconds, std::move(fn)));
}

AnimationHandle Animator::addOwned(std::shared_ptr<Stoppable> animation, Tween* tween)
{
    AnimationHandle handle(animation);
    _entries.push_back({ std::move(animation), {}, tween });
    updateTicking();
    return handle;
}

void Animator::add(const std::shared_ptr<Animatable>& animatable)
{
    if (!animatable || contains(animatable.get()))
        return;
    _entries.push_back({ {}, animatable });
    updateTicking();
}

void Animator::remove(const Animatable* animatable)
{
    // Only marks here, since this may be called from an animation in the middle of advanceTime.
    for (Entry& e : _entries) {
        if (!e.removed && e.object().get() == animatable)
            e.removed = true;
    }
    compact();
}

bool Animator::contains(const Animatable* animatable) const
{
    return std::any_of(_entries.begin(), _entries.end(),
        [&](const Entry& e) { return e.alive() && e.object().get() == animatable; });
}

void Animator::removeTweensOf(const void* identity)
{
    for (Entry& e : _entries) {
        if (e.tween && e.tween->identity() == identity)
            e.tween->stop();
    }
    compact();
}

bool Animator::isTweeningOf(const void* identity) const
{
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) {
        return e.tween && e.alive() && e.tween->identity() == identity && e.tween->targetAlive();
    });
}

void Animator::clear()
{
    for (Entry& e : _entries) {
        e.removed = true;
        if (e.owned)
            e.owned->stop();
    }
    compact();
}

int Animator::count() const
{
    return static_cast<int>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.alive(); }));
}

void Animator::advanceTime(double seconds)
{
    ++_advancing;
    // Whatever is added meanwhile starts on the next tick.
    const std::size_t n = _entries.size();
    // Goes by index because an animation may add entries, and a growing vector would invalidate
    // iterators and references.
    for (std::size_t i = 0; i < n; ++i) {
        if (!_entries[i].alive())
            continue;
        // Holds the object through its own step, even if its owner lets go of it meanwhile.
        const std::shared_ptr<Animatable> object = _entries[i].object();
        bool keep = false;
        // A step that fails under the guard is treated as finished, so it does not fail again on
        // each tick.
        if (!logging::guard("animation", [&] { keep = object->advanceTime(seconds); }))
            keep = false;
        if (!keep)
            _entries[i].removed = true;
    }
    --_advancing;
    compact();
}

void Animator::compact()
{
    // Erasing now would shift the indices advanceTime is using; its own call to compact at the end
    // catches up. The counter also covers a nested advance.
    if (_advancing)
        return;
    std::erase_if(_entries, [](const Entry& e) { return !e.alive(); });
    updateTicking();
}

void Animator::updateTicking()
{
    // A tick id of 0 means not subscribed, which works because the clock's ids begin at 1.
    if (!_entries.empty() && !_tickId)
        _tickId = _clock->addTickListener([this](double seconds) { advanceTime(seconds); });
    else if (_entries.empty() && _tickId)
        _clock->removeTickListener(std::exchange(_tickId, 0));
}

} // namespace platform::animation
