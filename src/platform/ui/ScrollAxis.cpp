/*
 * Runs one scroll axis as a state machine that knows positions and milliseconds but no display
 * objects. beginTouch, moveTouch and endTouch turn pointer samples into a drag, endTouch hands the
 * release speed to throwWithVelocity, and advance then steps the throw or animation until the
 * motion is None. Positions run against the pointer: dragging right makes them smaller. A position
 * may lie outside the bounds during a drag or throw, and finishOrSettle brings it back.
 */
#include "platform/ui/ScrollAxis.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {
constexpr double kVelocityWindowMs = 100;

// Quick at first and slow at the end: half the time (t = 0.5) already covers 0.875 of the way.
double easeOut(double t)
{
    const double u = 1 - t;
    return 1 - u * u * u;
}
}

void ScrollAxis::setBounds(double min, double max)
{
    _min = min;
    // Keeps the range valid for std::clamp, which needs min not above max. The position itself is
    // left alone.
    _max = std::max(min, max);
}

double ScrollAxis::clamped(double p) const
{
    return std::clamp(p, _min, _max);
}

void ScrollAxis::beginTouch(double pointer, double timeMs)
{
    // A touch on moving content catches it.
    if (_motion == Motion::Throwing || _motion == Motion::Animating)
        _motion = Motion::None;
    _touching = true;
    _touchStartPointer = pointer;
    _touchStartPosition = _position;
    _samples.clear();
    _samples.push_back({ pointer, timeMs });
}

bool ScrollAxis::moveTouch(double pointer, double timeMs)
{
    if (!_touching)
        return false;
    _samples.push_back({ pointer, timeMs });
    // Old samples go so that the release speed reflects the latest movement, but two are kept
    // because a speed needs a pair.
    while (_samples.size() > 2 && timeMs - _samples.front().timeMs > kVelocityWindowMs)
        _samples.pop_front();
    const double moved = pointer - _touchStartPointer;
    if (_motion != Motion::Dragging) {
        // With a distance of 6 and a touch at 100, a move to 104 is ignored and one to 107 starts
        // the drag without moving the content; a further move to 110 then lowers the position by
        // 3.
        if (std::abs(moved) < minimumDragDistance)
            return false;
        _motion = Motion::Dragging;
        // Start from here so the content does not jump by the slop.
        _touchStartPointer = pointer;
        _touchStartPosition = _position;
        return true;
    }
    double p = _touchStartPosition - (pointer - _touchStartPointer);
    // With minimum 0 and elasticity 0.33, a drag that would reach -30 shows the content at -9.9.
    if (p < _min)
        p = _min - (_min - p) * elasticity;
    else if (p > _max)
        p = _max + (p - _max) * elasticity;
    _position = p;
    return true;
}

double ScrollAxis::releaseVelocity(double timeMs) const
{
    if (_samples.size() < 2)
        return 0;
    const Sample& last = _samples.back();
    // A pointer that rested longer than the window before release throws nothing.
    if (timeMs - last.timeMs > kVelocityWindowMs)
        return 0;
    const Sample& first = _samples.front();
    const double dt = last.timeMs - first.timeMs;
    if (dt <= 0)
        return 0;
    // Pointer to the right scrolls toward smaller positions.
    return -(last.pointer - first.pointer) / dt;
}

void ScrollAxis::endTouch(double timeMs)
{
    if (!_touching)
        return;
    _touching = false;
    const bool wasDragging = _motion == Motion::Dragging;
    // Must be read before the samples are cleared.
    const double v = wasDragging ? releaseVelocity(timeMs) : 0;
    _samples.clear();
    _motion = Motion::None;
    // A plain tap inside the bounds starts nothing, while content caught beyond an edge still has
    // to return even without a drag.
    if (wasDragging || _position < _min || _position > _max)
        throwWithVelocity(v);
}

void ScrollAxis::throwWithVelocity(double velocity)
{
    if (snapToPages && effectivePageSize() > 0) {
        const double page = effectivePageSize();
        // With pages of 300 and position 390, exact is 1.3: a fast forward release goes to page 2,
        // a fast backward one to page 1, and a slow one rounds to page 1.
        const double exact = (_position - _min) / page;
        int target;
        if (velocity > pageVelocityThreshold)
            target = static_cast<int>(std::floor(exact)) + 1;
        else if (velocity < -pageVelocityThreshold)
            target = static_cast<int>(std::ceil(exact)) - 1;
        else
            target = static_cast<int>(std::lround(exact));
        target = std::clamp(target, 0, std::max(0, pageCount() - 1));
        startAnimation(clamped(positionOfPage(target)), pageThrowDurationMs);
        return;
    }
    _velocity = velocity;
    _motion = Motion::Throwing;
    if (std::abs(_velocity) < minimumVelocity)
        finishOrSettle();
}

// The target is not clamped here, so the caller decides whether it may lie outside the bounds.
void ScrollAxis::animateTo(double target, double durationMs)
{
    _touching = false;
    if (durationMs <= 0) {
        _position = target;
        _motion = Motion::None;
        _velocity = 0;
        return;
    }
    startAnimation(target, durationMs);
}

void ScrollAxis::startAnimation(double target, double durationMs)
{
    _velocity = 0;
    if (target == _position || durationMs <= 0) {
        _position = target;
        _motion = Motion::None;
        return;
    }
    _animFrom = _position;
    _animTo = target;
    _animDuration = durationMs;
    _animElapsed = 0;
    _motion = Motion::Animating;
}

void ScrollAxis::stop()
{
    _motion = Motion::None;
    _velocity = 0;
    _touching = false;
    _samples.clear();
}

void ScrollAxis::finishOrSettle()
{
    _velocity = 0;
    _motion = Motion::None;
    if (_position < _min || _position > _max)
        startAnimation(clamped(_position), elasticSnapDurationMs);
}

bool ScrollAxis::advance(double dtMs)
{
    if (dtMs <= 0)
        return isMoving();
    switch (_motion) {
    case Motion::None:
    case Motion::Dragging:
        break;
    case Motion::Throwing: {
        // Kept below 1 because log(1) is 0 and would be a divisor below.
        const double rate = std::clamp(decelerationRate, 0.0, 0.999999);
        // Using a power makes the result independent of the step size inside the bounds. At rate
        // 0.998, a velocity of 1 over 16 ms moves about 15.7 pixels and drops to about 0.968.
        const double keep = std::pow(rate, dtMs);
        // The sum of v·rate^k over the elapsed milliseconds, taken continuously.
        const double distance = rate > 0 ? _velocity * (1 - keep) / -std::log(rate) : 0;
        double next = _position + distance;
        _velocity *= keep;
        const bool outside = next < _min || next > _max;
        if (outside && elasticity <= 0) {
            _position = clamped(next);
            _velocity = 0;
            _motion = Motion::None;
            break;
        }
        if (outside) {
            // Beyond the edge the content slows down hard, then springs back.
            _velocity *= std::pow(0.9, dtMs);
        }
        _position = next;
        if (std::abs(_velocity) < minimumVelocity)
            finishOrSettle();
        break;
    }
    case Motion::Animating: {
        _animElapsed = std::min(_animDuration, _animElapsed + dtMs);
        const double t = _animDuration > 0 ? _animElapsed / _animDuration : 1;
        _position = _animFrom + (_animTo - _animFrom) * easeOut(t);
        if (_animElapsed >= _animDuration) {
            // Lands on the exact target, free of rounding from the easing.
            _position = _animTo;
            _motion = Motion::None;
        }
        break;
    }
    }
    return isMoving();
}

int ScrollAxis::pageCount() const
{
    const double page = effectivePageSize();
    if (page <= 0)
        return 1;
    // Pages of 300 over a range of 600 give 3 pages, over 650 give 4. The small subtraction stops
    // a rounding error just above a whole number from adding a page.
    return std::max(1, static_cast<int>(std::ceil((_max - _min) / page - 1e-9)) + 1);
}

int ScrollAxis::pageIndex() const
{
    const double page = effectivePageSize();
    if (page <= 0)
        return 0;
    return std::clamp(static_cast<int>(std::lround((clamped(_position) - _min) / page)), 0, pageCount() - 1);
}

double ScrollAxis::positionOfPage(int index) const
{
    return _min + index * effectivePageSize();
}

} // namespace platform::ui
