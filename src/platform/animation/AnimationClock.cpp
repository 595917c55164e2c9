/*
 * Keeps the tick listeners and passes each frame's seconds to them, telling the subclass when the
 * first arrives and the last leaves.
 */
#include "platform/animation/AnimationClock.h"

#include "platform/logging/Log.h"

#include <algorithm>

namespace platform::animation {

AnimationClock::~AnimationClock() = default;

AnimationClock::ListenerId AnimationClock::addTickListener(TickListener listener)
{
    const bool wasTicking = hasTickListeners();
    const ListenerId id = _nextId++;
    _listeners.push_back({ id, std::make_shared<TickListener>(std::move(listener)) });
    // Called after the listener is stored, so the subclass already finds hasTickListeners true.
    if (!wasTicking)
        tickingChanged(true);
    return id;
}

void AnimationClock::removeTickListener(ListenerId id)
{
    const auto it
        = std::find_if(_listeners.begin(), _listeners.end(), [id](const Entry& e) { return e.id == id; });
    // An unknown id returns early, so tickingChanged(false) is not repeated.
    if (it == _listeners.end())
        return;
    _listeners.erase(it);
    if (!hasTickListeners())
        tickingChanged(false);
}

void AnimationClock::tick(double seconds)
{
    // Listeners may add or remove others while running. The copy keeps the loop valid, and its
    // shared pointer keeps a function alive that removes itself.
    const std::vector<Entry> snapshot = _listeners;
    for (const Entry& entry : snapshot) {
        const bool stillThere = std::any_of(
            _listeners.begin(), _listeners.end(), [&entry](const Entry& e) { return e.id == entry.id; });
        if (stillThere)
            logging::guard("animation clock tick", [&] { (*entry.listener)(seconds); });
    }
}

} // namespace platform::animation
