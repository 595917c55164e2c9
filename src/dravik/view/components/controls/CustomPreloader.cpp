/*
 * Moves the cover back to the stage's corner each time it is drawn.
 */
#include "dravik/view/components/controls/CustomPreloader.h"

namespace dravik {

CustomPreloader::CustomPreloader() = default;

void CustomPreloader::draw()
{
    LayoutGroup::draw();
    if (auto* p = parent()) {
        // Under an unscaled parent at (30, 50) this gives (-30, -50), which cancels the parent's
        // offset.
        const QPointF origin = p->globalToLocal(QPointF(0, 0));
        setPosition(origin.x(), origin.y());
    }
}

} // namespace dravik
