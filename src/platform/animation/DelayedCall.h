#pragma once

#include "platform/animation/Animatable.h"

#include <functional>
#include <memory>

namespace platform::animation {

// Runs a function once after a delay on the animation clock. With an owner, it is dropped unrun
// when the owner has gone by then.
class DelayedCall : public Stoppable {
public:
    DelayedCall(double seconds, std::function<void()> fn);
    DelayedCall(std::weak_ptr<const void> owner, double seconds, std::function<void()> fn);

    bool advanceTime(double seconds) override;

private:
    double _remaining;
    std::function<void()> _fn;
    std::weak_ptr<const void> _owner;
    bool _hasOwner = false;
};

} // namespace platform::animation
