/*
 * Checks how position, pivot, scale and rotation turn local points and rectangles into those of a
 * parent, the stage or another branch. A table of cases puts one quad straight on a stage and
 * compares points both ways, bounds and size. The remaining tests nest transforms, join and clip
 * the bounds of children, and set sizes through the scale.
 */
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"

#include <gtest/gtest.h>

using namespace platform::display;

namespace {

// The cases fill this by position, so the order of the fields matters. The local and the expected
// global point are the same spot seen from the quad and from the stage.
struct TransformCase {
    const char* name;
    double x, y, pivotX, pivotY, scaleX, scaleY, rotation;
    QPointF local;
    QPointF expectedGlobal;
    QRectF expectedBounds; // of a 100 x 50 quad, in the stage
};

class TransformTest : public ::testing::TestWithParam<TransformCase> { };

// The absolute tolerance takes up the rounding that sines and cosines bring in, even at 90
// degrees.
void expectNear(const QPointF& a, const QPointF& b)
{
    EXPECT_NEAR(a.x(), b.x(), 1e-9);
    EXPECT_NEAR(a.y(), b.y(), 1e-9);
}

void expectNear(const QRectF& a, const QRectF& b)
{
    EXPECT_NEAR(a.left(), b.left(), 1e-9);
    EXPECT_NEAR(a.top(), b.top(), 1e-9);
    EXPECT_NEAR(a.width(), b.width(), 1e-9);
    EXPECT_NEAR(a.height(), b.height(), 1e-9);
}

} // namespace

TEST_P(TransformTest, MapsPointsAndBounds)
{
    const auto& c = GetParam();
    auto stage = std::make_shared<Stage>(1000, 1000);
    auto quad = std::make_shared<Quad>(100, 50);
    stage->addChild(quad);
    // A point is mapped by taking off the pivot, then scaling, rotating and adding the position.
    // The order in which the setters are called does not matter to that.
    quad->setPosition(c.x, c.y);
    quad->setPivotX(c.pivotX);
    quad->setPivotY(c.pivotY);
    quad->setScaleX(c.scaleX);
    quad->setScaleY(c.scaleY);
    quad->setRotation(c.rotation);

    expectNear(quad->localToGlobal(c.local), c.expectedGlobal);
    expectNear(quad->globalToLocal(c.expectedGlobal), c.local);
    expectNear(quad->getBounds(stage.get()), c.expectedBounds);
    // Width and height are measured in the parent, here the untransformed stage, so a 100 x 50
    // quad turned by 90 degrees is 50 wide.
    EXPECT_NEAR(quad->width(), c.expectedBounds.width(), 1e-9);
    EXPECT_NEAR(quad->height(), c.expectedBounds.height(), 1e-9);
}

// Angles are in degrees and turn clockwise, as y points down. In the last case the point (0, 0)
// less the pivot is (-100, 0), scaled (-50, 0), turned by 180 degrees (50, 0), and with the
// position (350, 300).
INSTANTIATE_TEST_SUITE_P(Display, TransformTest,
    ::testing::Values(
        TransformCase { "plain", 10, 20, 0, 0, 1, 1, 0, { 5, 5 }, { 15, 25 }, { 10, 20, 100, 50 } },
        TransformCase { "pivot", 10, 20, 50, 25, 1, 1, 0, { 50, 25 }, { 10, 20 }, { -40, -5, 100, 50 } },
        TransformCase { "scale", 0, 0, 0, 0, 2, 3, 0, { 10, 10 }, { 20, 30 }, { 0, 0, 200, 150 } },
        TransformCase { "mirrored", 100, 0, 0, 0, -1, 1, 0, { 10, 0 }, { 90, 0 }, { 0, 0, 100, 50 } },
        TransformCase {
            "rotated 90 clockwise", 100, 100, 0, 0, 1, 1, 90, { 10, 0 }, { 100, 110 }, { 50, 100, 50, 100 } },
        TransformCase { "rotated -90 about the centre", 200, 200, 50, 25, 1, 1, -90, { 100, 25 },
            { 200, 150 }, { 175, 150, 50, 100 } },
        TransformCase {
            "scale about pivot", 50, 50, 50, 25, 2, 2, 0, { 0, 0 }, { -50, 0 }, { -50, 0, 200, 100 } },
        TransformCase {
            "all at once", 300, 300, 100, 0, 0.5, 2, 180, { 0, 0 }, { 350, 300 }, { 300, 200, 50, 100 } }),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "rotated 90
        // clockwise" becomes "rotated_90_clockwise". Names must stay distinct after that change.
        std::string n = info.param.name;
        for (auto& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(DisplayGeometry, NestedTransformsCompose)
{
    auto stage = std::make_shared<Stage>(1000, 1000);
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    auto quad = std::make_shared<Quad>(10, 10);
    stage->addChild(outer);
    outer->addChild(inner);
    inner->addChild(quad);
    outer->setPosition(100, 100);
    outer->setScale(2);
    inner->setRotation(90);
    quad->setX(10);

    // The quad's origin is (10, 0) in the inner sprite, (0, 10) after the quarter turn, and (100,
    // 120) once doubled and moved by 100.
    expectNear(quad->localToGlobal({ 0, 0 }), { 100, 120 });
    expectNear(quad->getBounds(outer.get()), { -10, 10, 10, 10 });
    expectNear(quad->getBounds(stage.get()), { 80, 120, 20, 20 });
    expectNear(outer->getBounds(stage.get()), { 80, 120, 20, 20 });
    // Between two unrelated branches.
    auto other = std::make_shared<Quad>(5, 5);
    stage->addChild(other);
    other->setPosition(50, 50);
    // The way leads up to the common stage and down again: (100, 120) less (50, 50) is (50, 70).
    expectNear(quad->getTransformationMatrix(other.get()).map(QPointF(0, 0)), { 50, 70 });
}

TEST(DisplayGeometry, ContainerBoundsSpanChildrenAndClip)
{
    auto box = std::make_shared<Sprite>();
    // A container without children has an empty rectangle at its own origin.
    EXPECT_EQ(box->getBounds(box.get()), QRectF(0, 0, 0, 0));
    auto a = std::make_shared<Quad>(10, 10);
    auto b = std::make_shared<Quad>(20, 5);
    box->addChild(a);
    box->addChild(b);
    a->setPosition(-5, 0);
    b->setPosition(30, 40);
    // The children span -5 to 50 across and 0 to 45 down.
    expectNear(box->getBounds(box.get()), { -5, 0, 55, 45 });
    box->setClipRect(QRectF(0, 0, 20, 20));
    expectNear(box->getBounds(box.get()), { 0, 0, 20, 20 });
}

TEST(DisplayGeometry, SettingWidthScales)
{
    auto quad = std::make_shared<Quad>(100, 50);
    quad->setWidth(300);
    quad->setHeight(25);
    EXPECT_DOUBLE_EQ(quad->scaleX(), 3);
    EXPECT_DOUBLE_EQ(quad->scaleY(), 0.5);
    // A width of zero leaves a scale of zero, which no factor can bring back. The next call must
    // therefore work from the unscaled width.
    quad->setWidth(0);
    EXPECT_DOUBLE_EQ(quad->width(), 0);
    quad->setWidth(50);
    EXPECT_DOUBLE_EQ(quad->width(), 50);
}
