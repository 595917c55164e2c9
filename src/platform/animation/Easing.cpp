/*
 * Builds each named curve as a fresh QEasingCurve, which a tween samples with a progress of 0 to
 * 1.
 */
#include "platform/animation/Easing.h"

namespace platform::animation::easing {

QEasingCurve linear()
{
    return QEasingCurve(QEasingCurve::Linear);
}
QEasingCurve easeIn()
{
    return QEasingCurve(QEasingCurve::InQuad);
}
QEasingCurve easeOut()
{
    return QEasingCurve(QEasingCurve::OutQuad);
}
QEasingCurve easeInOut()
{
    return QEasingCurve(QEasingCurve::InOutQuad);
}
QEasingCurve cubicIn()
{
    return QEasingCurve(QEasingCurve::InCubic);
}
QEasingCurve cubicOut()
{
    return QEasingCurve(QEasingCurve::OutCubic);
}
QEasingCurve cubicInOut()
{
    return QEasingCurve(QEasingCurve::InOutCubic);
}

QEasingCurve backOut(double overshoot)
{
    QEasingCurve curve(QEasingCurve::OutBack);
    curve.setOvershoot(overshoot);
    return curve;
}

QEasingCurve standard()
{
    // The Tween constructor takes this curve, so a change here alters the tweens that set no
    // easing of their own.
    return easeOut();
}

} // namespace platform::animation::easing
