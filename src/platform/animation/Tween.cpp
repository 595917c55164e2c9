#include "platform/animation/Tween.h"

#include "platform/animation/Easing.h"
#include "platform/logging/Log.h"

#include <QtGlobal>

#include <algorithm>

namespace platform::animation {

namespace {

// Ticks add up in binary fractions; a time this close to the end counts as the end.
constexpr double TimeEpsilon = 1e-9;

int channel(int from, int to, double eased)
{
    return std::clamp(qRound(from + (to - from) * eased), 0, 255);
}

} // namespace

QColor interpolateColour(const QColor& from, const QColor& to, double eased)
{
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    return QColor(channel(a.red(), b.red(), eased), channel(a.green(), b.green(), eased),
        channel(a.blue(), b.blue(), eased), channel(a.alpha(), b.alpha(), eased));
}

Tween::Tween(std::weak_ptr<void> target, const void* identity, double seconds)
    : _target(std::move(target))
    , _identity(identity)
    , _duration(std::max(0.0, seconds))
    , _easing(easing::standard())
{
}

void Tween::addTrack(std::unique_ptr<PropertyTrack> track)
{
    // A later value for the same property wins within one tween too.
    std::erase_if(_tracks, [&](const auto& t) { return t->key() == track->key(); });
    _tracks.push_back(std::move(track));
}

bool Tween::hasProperty(const QString& key) const
{
    return std::any_of(_tracks.begin(), _tracks.end(), [&](const auto& t) { return t->key() == key; });
}

void Tween::yieldTo(const Tween& newer)
{
    std::erase_if(_tracks, [&](const auto& t) { return newer.hasProperty(t->key()); });
    if (_tracks.empty())
        stop();
}

bool Tween::advanceTime(double seconds)
{
    if (!isActive())
        return false;
    const std::shared_ptr<void> target = _target.lock();
    if (!target) {
        stop();
        return false;
    }
    _elapsed += seconds;
    if (_elapsed + TimeEpsilon < _delay)
        return true;

    const double running = _elapsed - _delay;
    const bool done = running + TimeEpsilon >= _duration;
    const double progress = done ? 1.0 : running / _duration;
    const double eased = _easing.valueForProgress(progress);
    const bool updated = logging::guard("tween update", [&] {
        if (!_begun) {
            _begun = true;
            for (const auto& track : _tracks)
                track->begin(target.get());
        }
        for (const auto& track : _tracks)
            track->apply(target.get(), eased);
        if (_onUpdate)
            _onUpdate();
    });
    if (!updated) {
        stop();
        return false;
    }
    // The update may have stopped this tween or started the one that replaces it.
    if (!isActive())
        return false;
    if (!done)
        return true;
    finish();
    return false;
}

void Tween::finish()
{
    stop();
    // Moved out first: the completion may start a tween that replaces nothing of ours any more.
    const auto onComplete = std::move(_onComplete);
    _onComplete = nullptr;
    if (onComplete && !_target.expired())
        logging::guard("tween complete", onComplete);
}

} // namespace platform::animation
