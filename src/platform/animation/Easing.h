#pragma once

#include <QEasingCurve>

namespace platform::animation::easing {

// The curves the views name. "In", "out" and "in-out" without a degree are quadratic.
QEasingCurve linear();
QEasingCurve easeIn();
QEasingCurve easeOut();
QEasingCurve easeInOut();
QEasingCurve cubicIn();
QEasingCurve cubicOut();
QEasingCurve cubicInOut();
// Overshoots past the end and settles back; 1.70158 gives a 10 % overshoot.
QEasingCurve backOut(double overshoot = 1.70158);
// Used where a tween names no curve: a gentle quadratic ease-out.
QEasingCurve standard();

} // namespace platform::animation::easing
