/*
 * Compares where text is really drawn with where its renderer says it is. Each case renders one
 * line on a white stage, finds the leftmost and rightmost dark pixels, and holds them against the
 * reported left edge and width. It runs for plain text and for text made of differently coloured
 * runs.
 */
#include "platform/display/Stage.h"
#include "platform/ui/TextRenderer.h"
#include "support/OffscreenStage.h"

#include <gtest/gtest.h>

using namespace platform;
using platform::ui::TextAlign;

namespace {

// The columns of the picture that hold ink (dark pixels) in a row band.
std::pair<int, int> inkColumns(const QImage& image, int top, int bottom)
{
    // These start values make right smaller than left when no pixel is dark, which is how the
    // caller recognises a blank picture. Otherwise both columns are inclusive.
    int left = image.width();
    int right = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return { left, right };
}

struct AlignCase {
    const char* name;
    TextAlign align;
    bool runs;
};
// GoogleTest finds this by argument type and prints the case name on a failure instead of the raw
// bytes of the struct.
void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }

class TextAlignment : public ::testing::TestWithParam<AlignCase> { };

// What is drawn sits where the renderer says its text is, for plain text and for coloured runs.
TEST_P(TextAlignment, InkSitsWhereTheLaidOutTextIs)
{
    test::OffscreenStage screen(600, 100, QColor(Qt::white));
    auto text = std::make_shared<ui::TextBlockTextRenderer>();
    text->setElementFormat(ui::ElementFormat(QString(), 30, 0x000000));
    text->setWordWrap(true);
    text->setTextAlign(GetParam().align);
    if (GetParam().runs)
        text->setRuns({ { "Shop by ", ui::ElementFormat(QString(), 30, 0x000000) },
            { "category", ui::ElementFormat(QString(), 30, 0x202020) } });
    else
        text->setText("Shop by category");
    text->setWidth(600);
    screen.stage()->addChild(text);
    const QImage& image = screen.render();
    const auto [left, right] = inkColumns(image, 0, int(text->height()));
    ASSERT_GE(right, left);
    // The slack covers the blank space a glyph may have at its sides and its softened edges.
    EXPECT_NEAR(left, text->textLeft(), 4);
    EXPECT_NEAR(right, text->textLeft() + text->textWidth(), 4);
}

INSTANTIATE_TEST_SUITE_P(Aligns, TextAlignment,
    ::testing::Values(AlignCase { "Left", TextAlign::Left, false }, AlignCase { "Center", TextAlign::Center, false },
        AlignCase { "Right", TextAlign::Right, false }, AlignCase { "CenterRuns", TextAlign::Center, true },
        AlignCase { "RightRuns", TextAlign::Right, true }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
