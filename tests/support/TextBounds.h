#pragma once

// Where the laid-out text of a renderer lies on the stage (not its box, which may be wider), for
// checks that a text fits the control that shows it.

#include "platform/ui/TextRenderer.h"

#include <QRectF>

namespace test {

inline QRectF textOnStage(const platform::ui::TextRenderer& text)
{
    const QPointF topLeft = text.localToGlobal(QPointF(text.textLeft(), text.textTop()));
    return QRectF(topLeft, QSizeF(text.textWidth(), text.textHeight()));
}

} // namespace test
