/*
 * Checks that text is laid out and painted no more often than needed. The renderer class keeps
 * running counts of layouts and paints; each test notes them, renders, and compares the
 * difference, as the totals include work from earlier tests. Pixel checks go with the counts, so
 * that skipped work cannot pass while the picture is wrong.
 */
#include "platform/display/Stage.h"
#include "platform/ui/TextRenderer.h"
#include "support/OffscreenStage.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Returns at the first dark pixel. The area is cut to the image, so a rectangle partly or wholly
// outside it reads no invalid pixel, and one wholly outside gives false.
bool hasInk(const QImage& image, const QRect& area)
{
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

// A text outside the stage costs no painting until it comes into view, and then shows what it
// holds by then.
TEST(TextPaint, ATextOutOfViewIsPaintedWhenItComesIntoView)
{
    test::OffscreenStage screen(400, 200, QColor(Qt::white));
    auto text = std::make_shared<ui::TextBlockTextRenderer>();
    text->setElementFormat(ui::ElementFormat(QString(), 30, 0x000000));
    text->setText("Shop by category");
    text->setWidth(400);
    // Below the stage, which is 200 high, so the first render has no reason to paint it.
    text->setPosition(0, 500);
    screen.stage()->addChild(text);

    const long long before = ui::TextRenderer::paintCount();
    screen.render();
    EXPECT_EQ(ui::TextRenderer::paintCount(), before);

    text->setText("New arrivals");
    text->setPosition(0, 20);
    const QImage& image = screen.render();
    // Changing the text out of view cost nothing by itself: one paint covers the new text and the
    // move, and the old words are not painted at all.
    EXPECT_EQ(ui::TextRenderer::paintCount(), before + 1);
    EXPECT_TRUE(hasInk(image, QRect(0, 20, 400, int(text->height()))));

    screen.render();
    EXPECT_EQ(ui::TextRenderer::paintCount(), before + 1) << "painted once, then copied";
}

// Out of a clip is out of view as well.
TEST(TextPaint, ATextOutsideItsParentsClipIsNotPainted)
{
    test::OffscreenStage screen(400, 400, QColor(Qt::white));
    auto box = std::make_shared<display::Sprite>();
    box->setClipRect(QRectF(0, 0, 400, 100));
    auto text = std::make_shared<ui::TextBlockTextRenderer>();
    text->setElementFormat(ui::ElementFormat(QString(), 30, 0x000000));
    text->setText("Summer sale");
    text->setWidth(400);
    // Inside the 400 px stage but below the parent's clip, which ends at 100, so the clip alone
    // hides it.
    text->setPosition(0, 150);
    box->addChild(text);
    screen.stage()->addChild(box);

    const long long before = ui::TextRenderer::paintCount();
    const QImage& image = screen.render();
    EXPECT_EQ(ui::TextRenderer::paintCount(), before);
    EXPECT_FALSE(hasInk(image, QRect(0, 0, 400, 400)));
}

// A text made again the same way, in a new renderer, is neither laid out nor painted again, and
// shows the same pixels; another width or colour is its own text.
TEST(TextPaint, ATextMadeAgainIsNotShapedOrPaintedAgain)
{
    test::OffscreenStage screen(400, 200, QColor(Qt::white));
    const auto make = [&](quint32 colour, double width) {
        auto text = std::make_shared<ui::TextBlockTextRenderer>();
        text->setElementFormat(ui::ElementFormat(QString(), 30, colour));
        text->setWordWrap(true);
        text->setText("Shaped once, shown twice");
        text->setWidth(width);
        text->setPosition(0, 20);
        screen.stage()->addChild(text);
        return text;
    };
    auto first = make(0x101010, 300);
    // Kept as a value, not a reference, because it is compared with the picture from a later
    // render.
    const QImage shown = screen.render();
    screen.stage()->removeChild(first, true);
    // Drops this test's last hold on the first renderer, so the next one has to find the finished
    // text somewhere other than in a live twin.
    first.reset();

    const long long layouts = ui::TextRenderer::layoutCount();
    const long long paints = ui::TextRenderer::paintCount();
    auto again = make(0x101010, 300);
    EXPECT_EQ(screen.render(), shown);
    EXPECT_EQ(ui::TextRenderer::layoutCount(), layouts);
    EXPECT_EQ(ui::TextRenderer::paintCount(), paints);

    screen.stage()->removeChild(again, true);
    // One step of blue is invisible to the eye but still counts as a different text.
    make(0x101011, 300);
    screen.render();
    EXPECT_EQ(ui::TextRenderer::layoutCount(), layouts + 1) << "another colour";
    EXPECT_EQ(ui::TextRenderer::paintCount(), paints + 1);
    screen.stage()->removeChildren(true);
    make(0x101010, 280);
    screen.render();
    // Two in total, one for the colour and one for this width, as a new width can break the lines
    // elsewhere.
    EXPECT_EQ(ui::TextRenderer::layoutCount(), layouts + 2) << "another width";
}

} // namespace
