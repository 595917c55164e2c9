/*
 * A button that fixes its size and rotation while it is constructed.
 */
#include "dravik/view/components/itemRenderer/HintArrow.h"

namespace dravik {

HintArrow::HintArrow()
{
    // The pivot needs the size, so the button is initialized and validated first.
    initializeNow();
    validate();
    setPivotX(height() / 2);
    setPivotY(width() / 2);
    setRotation(-90);
}

} // namespace dravik
