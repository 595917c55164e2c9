/*
 * Counts a delay down by the seconds of each tick and runs the stored function once when nothing
 * is left, returning true as long as it still waits.
 */
#include "platform/animation/DelayedCall.h"

#include "platform/logging/Log.h"

#include <algorithm>

namespace platform::animation {

DelayedCall::DelayedCall(double seconds, std::function<void()> fn)
    : _remaining(std::max(0.0, seconds))
    , _fn(std::move(fn))
{
}

DelayedCall::DelayedCall(std::weak_ptr<const void> owner, double seconds, std::function<void()> fn)
    : DelayedCall(seconds, std::move(fn))
{
    _owner = std::move(owner);
    // An expired weak_ptr looks the same as one never set, so the flag tells a call whose owner
    // has gone from one made without an owner.
    _hasOwner = true;
}

bool DelayedCall::advanceTime(double seconds)
{
    if (!isActive())
        return false;
    if (_hasOwner && _owner.expired()) {
        stop();
        return false;
    }
    _remaining -= seconds;
    if (_remaining > 1e-9)
        return true;
    stop();
    const auto fn = std::move(_fn);
    _fn = nullptr;
    if (fn) {
        // The owner stays alive for the length of the call.
        const auto owner = _owner.lock();
        logging::guard("delayed call", fn);
    }
    return false;
}

} // namespace platform::animation
