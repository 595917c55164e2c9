#pragma once

#include "platform/animation/Animatable.h"

#include <QColor>
#include <QEasingCurve>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform::animation {

// A numeric property of objects of type T, named by key. Two tweens of one object with the same key
// tween the same property.
template <class T> struct NumberProperty {
    QString key;
    std::function<double(const T&)> get;
    std::function<void(T&, double)> set;
};

// A colour property; its tween interpolates the red, green, blue and alpha channels.
template <class T> struct ColourProperty {
    QString key;
    std::function<QColor(const T&)> get;
    std::function<void(T&, const QColor&)> set;
};

// One tweened property of a tween's target: reads its start value when the tween begins and writes the
// value for an eased progress (which may pass 1 on an overshooting curve).
class PropertyTrack {
public:
    explicit PropertyTrack(QString key)
        : _key(std::move(key))
    {
    }
    virtual ~PropertyTrack() = default;
    const QString& key() const { return _key; }
    virtual void begin(void* target) = 0;
    virtual void apply(void* target, double eased) = 0;

private:
    QString _key;
};

// T is the type the target is held as, U the class the property belongs to (T or a base of it).
template <class T, class U> class NumberTrack : public PropertyTrack {
public:
    NumberTrack(NumberProperty<U> property, double to)
        : PropertyTrack(property.key)
        , _property(std::move(property))
        , _to(to)
    {
    }
    void begin(void* target) override { _from = _property.get(object(target)); }
    void apply(void* target, double eased) override
    {
        _property.set(object(target), _from + (_to - _from) * eased);
    }

private:
    static U& object(void* target) { return *static_cast<T*>(target); }
    NumberProperty<U> _property;
    double _from = 0.0;
    double _to;
};

QColor interpolateColour(const QColor& from, const QColor& to, double eased);

template <class T, class U> class ColourTrack : public PropertyTrack {
public:
    ColourTrack(ColourProperty<U> property, const QColor& to)
        : PropertyTrack(property.key)
        , _property(std::move(property))
        , _to(to)
    {
    }
    void begin(void* target) override { _from = _property.get(object(target)); }
    void apply(void* target, double eased) override
    {
        _property.set(object(target), interpolateColour(_from, _to, eased));
    }

private:
    static U& object(void* target) { return *static_cast<T*>(target); }
    ColourProperty<U> _property;
    QColor _from;
    QColor _to;
};

// Moves properties of one target from the values they hold when the tween begins (after its delay) to
// the given ones over a duration. Holds its target weakly: once the target has gone the tween is
// dropped without another call.
class Tween : public Stoppable {
public:
    Tween(std::weak_ptr<void> target, const void* identity, double seconds);

    const void* identity() const { return _identity; }
    bool targetAlive() const { return !_target.expired(); }

    void addTrack(std::unique_ptr<PropertyTrack> track);
    void setDelay(double seconds) { _delay = seconds; }
    void setEasing(const QEasingCurve& curve) { _easing = curve; }
    void setOnUpdate(std::function<void()> fn) { _onUpdate = std::move(fn); }
    void setOnComplete(std::function<void()> fn) { _onComplete = std::move(fn); }

    double duration() const { return _duration; }
    double delay() const { return _delay; }
    bool hasProperty(const QString& key) const;
    bool isEmpty() const { return _tracks.empty(); }

    // Gives up the properties that a newer tween of the same target takes over; a tween left with
    // none is stopped and its completion never runs.
    void yieldTo(const Tween& newer);

    bool advanceTime(double seconds) override;

private:
    void finish();

    std::weak_ptr<void> _target;
    const void* _identity;
    double _duration;
    double _delay = 0.0;
    double _elapsed = 0.0;
    bool _begun = false;
    QEasingCurve _easing;
    std::vector<std::unique_ptr<PropertyTrack>> _tracks;
    std::function<void()> _onUpdate;
    std::function<void()> _onComplete;
};

} // namespace platform::animation
