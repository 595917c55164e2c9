/*
 * Pairs a string key with a getter and a setter for each display property a tween can move. A
 * tween reads the getter once when it begins and calls the setter with the interpolated value on
 * its ticks from then on. The key decides replacement: a new tween of the same object takes over
 * the tracks whose keys it also has, so two properties sharing a key on one object would displace
 * each other.
 */
#pragma once

// Tweenable properties of display objects:
//
//   Animator::shared().tween(panel, 0.3).to(props::alpha, 0).to(props::scaleX, 0).to(props::scaleY, 0)
//       .easing(easing::easeInOut()).onComplete([weak] { ... }).start();
//   Animator::shared().tween(image, 1.0).to(props::tintColor, QColor(0xF2F2F2)).start();

#include "platform/animation/Tween.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Quad.h"
#include "platform/display/TexturedObject.h"

namespace platform::animation::props {

using display::DisplayObject;

// The functions take DisplayObject, so the property fits a target of any class derived from it;
// TweenBuilder::to checks this at compile time.
inline const NumberProperty<DisplayObject> x { QStringLiteral("x"),
    [](const DisplayObject& o) { return o.x(); }, [](DisplayObject& o, double v) { o.setX(v); } };
inline const NumberProperty<DisplayObject> y { QStringLiteral("y"),
    [](const DisplayObject& o) { return o.y(); }, [](DisplayObject& o, double v) { o.setY(v); } };
inline const NumberProperty<DisplayObject> alpha { QStringLiteral("alpha"),
    [](const DisplayObject& o) { return o.alpha(); }, [](DisplayObject& o, double v) { o.setAlpha(v); } };
inline const NumberProperty<DisplayObject> scaleX { QStringLiteral("scaleX"),
    [](const DisplayObject& o) { return o.scaleX(); }, [](DisplayObject& o, double v) { o.setScaleX(v); } };
inline const NumberProperty<DisplayObject> scaleY { QStringLiteral("scaleY"),
    [](const DisplayObject& o) { return o.scaleY(); }, [](DisplayObject& o, double v) { o.setScaleY(v); } };
inline const NumberProperty<DisplayObject> rotation { QStringLiteral("rotation"),
    [](const DisplayObject& o) { return o.rotation(); },
    [](DisplayObject& o, double v) { o.setRotation(v); } };
// Keyed apart from scaleX, so tweens of both on one object run side by side and neither replaces
// the other.
inline const NumberProperty<DisplayObject> width { QStringLiteral("width"),
    [](const DisplayObject& o) { return o.width(); }, [](DisplayObject& o, double v) { o.setWidth(v); } };
inline const NumberProperty<DisplayObject> height { QStringLiteral("height"),
    [](const DisplayObject& o) { return o.height(); }, [](DisplayObject& o, double v) { o.setHeight(v); } };

// The colour multiplier of images and sliced images, and the tint colour and amount.
inline const ColourProperty<display::TexturedObject> color { QStringLiteral("color"),
    [](const display::TexturedObject& o) { return QColor(o.color()); },
    [](display::TexturedObject& o, const QColor& c) { o.setColor(c.rgb() & 0xFFFFFFu); } };
// The setter keeps the low 24 bits, since rgb() holds alpha in the top byte: opaque red 0xFFFF0000
// is passed on as 0xFF0000.
inline const ColourProperty<display::TexturedObject> tintColor { QStringLiteral("tintColor"),
    [](const display::TexturedObject& o) { return QColor(o.tintColor()); },
    [](display::TexturedObject& o, const QColor& c) { o.setTintColor(c.rgb() & 0xFFFFFFu); } };
// Number tracks do not clamp: on a curve that reaches 1.1, a tween from 0 to 1 hands the setter
// 1.1.
inline const NumberProperty<display::TexturedObject> tintAmount { QStringLiteral("tintAmount"),
    [](const display::TexturedObject& o) { return o.tintAmount(); },
    [](display::TexturedObject& o, double v) { o.setTintAmount(v); } };
// A quad's colour.
inline const ColourProperty<display::Quad> quadColor { QStringLiteral("color"),
    [](const display::Quad& o) { return QColor(o.color()); },
    [](display::Quad& o, const QColor& c) { o.setColor(c.rgb() & 0xFFFFFFu); } };

} // namespace platform::animation::props
