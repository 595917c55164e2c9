#include "platform/ui/LayoutGroup.h"

#include "support/OffscreenStage.h"

#include <gtest/gtest.h>

namespace {

// A control that takes touches on its whole rectangle, as buttons and renderers do.
class Pad : public platform::ui::LayoutGroup {
public:
    Pad() { setHitsOwnBounds(true); }
};

// A control's own area takes its left and top edges but not its right and bottom ones, as every
// display object's does, so two neighbours sharing an edge never both claim a point on it.
TEST(ControlHitTest, OwnAreaFollowsTheHalfOpenRule)
{
    const struct {
        const char* name;
        double minTouch; // 0: the control's own bounds
        QPointF point;   // on the stage
        int hit;         // the pad hit: 0 the left one, 1 the right one, -1 none
    } cases[] = {
        { "left pad's top left corner", 0, { 0, 0 }, 0 },
        { "shared edge", 0, { 100, 20 }, 1 },
        { "just left of the shared edge", 0, { 99.9, 20 }, 0 },
        { "right pad's right edge", 0, { 200, 20 }, -1 },
        { "bottom edge", 0, { 50, 40 }, -1 },
        // 100 x 60 touch areas centred on the 100 x 40 pads: from y -10 to 50.
        { "touch area's top edge", 60, { 50, -10 }, 0 },
        { "touch area's bottom edge", 60, { 50, 50 }, -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::OffscreenStage screen(300, 100);
        std::shared_ptr<Pad> pads[2];
        for (int i = 0; i < 2; ++i) {
            pads[i] = std::make_shared<Pad>();
            pads[i]->setSize(100, 40);
            pads[i]->setMinTouchWidth(c.minTouch);
            pads[i]->setMinTouchHeight(c.minTouch);
            pads[i]->setX(100 * i);
            pads[i]->setY(10);
            screen.stage()->addChild(pads[i]);
        }
        screen.render();
        const QPointF point = c.point + QPointF(0, 10);
        const auto* hit = screen.stage()->hitTest(point);
        EXPECT_EQ(hit == pads[0].get() ? 0 : hit == pads[1].get() ? 1 : -1, c.hit);
    }
}

} // namespace
