#include "platform/display/Stage.h"
#include "platform/ui/TextRenderer.h"
#include "support/OffscreenStage.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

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
    text->setPosition(0, 500);
    screen.stage()->addChild(text);

    const long long before = ui::TextRenderer::paintCount();
    screen.render();
    EXPECT_EQ(ui::TextRenderer::paintCount(), before);

    text->setText("New arrivals");
    text->setPosition(0, 20);
    const QImage& image = screen.render();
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
    text->setPosition(0, 150);
    box->addChild(text);
    screen.stage()->addChild(box);

    const long long before = ui::TextRenderer::paintCount();
    const QImage& image = screen.render();
    EXPECT_EQ(ui::TextRenderer::paintCount(), before);
    EXPECT_FALSE(hasInk(image, QRect(0, 0, 400, 400)));
}

} // namespace
