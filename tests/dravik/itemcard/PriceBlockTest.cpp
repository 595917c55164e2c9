#include "CardFixture.h"

#include "dravik/view/components/itemRenderer/DiscountLabel.h"
#include "dravik/view/components/itemRenderer/PriceBlock.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>

using namespace itemcard_test;
using dravik::DravikTheme;
using dravik::PriceBlock;
using dravik::StrikeoutLabel;

namespace {

struct PriceCase {
    const char* name;
    int price;
    int discount;
    const char* current; // nullptr: hidden
    const char* previous; // nullptr: hidden
    const char* discountText; // nullptr: hidden
};

class PriceLineTest : public ::testing::TestWithParam<PriceCase> { };

QString shown(const platform::ui::LabelPtr& label)
{
    return label->visible() ? label->text() : QStringLiteral("<hidden>");
}

QString expected(const char* text)
{
    return text ? QString::fromUtf8(text) : QStringLiteral("<hidden>");
}

// A price block across the stage for an item of this price and discount, drawn.
std::shared_ptr<PriceBlock> showBlock(CardStage& s, int price, int discount)
{
    auto item = s.itemWith({ { QStringLiteral("price"), price }, { QStringLiteral("discount"), discount } });
    auto block = std::make_shared<PriceBlock>();
    block->setWidth(s.screen.width());
    s.screen.stage()->addChild(block);
    block->setItem(item);
    s.frames(2);
    return block;
}

TEST_P(PriceLineTest, ShowsThePricesTheDiscountCalls)
{
    const PriceCase& c = GetParam();
    CardStage s;
    auto block = showBlock(s, c.price, c.discount);
    const auto& line = *block->priceContainer();
    EXPECT_EQ(shown(line.currentPriceLabel()), expected(c.current));
    EXPECT_EQ(shown(line.previousPriceLabel()), expected(c.previous));
    EXPECT_EQ(shown(line.discountLabel()), expected(c.discountText));
    s.save(QStringLiteral("itemcard_price_%1").arg(QString::fromLatin1(c.name)));
}

INSTANTIATE_TEST_SUITE_P(Items, PriceLineTest,
    ::testing::Values(PriceCase { "discounted", 999, 15, "₹850", "₹999", "15% off" },
        PriceCase { "lakh_grouping", 125000, 0, "₹1,25,000", nullptr, nullptr },
        PriceCase { "lakh_grouping_discounted", 150000, 10, "₹1,35,000", "₹1,50,000", "10% off" },
        PriceCase { "no_discount", 4000, 0, "₹4,000", nullptr, nullptr },
        // A discount of 0 or less is none: no strike and no percentage, and the price is the
        // item's price title, the same as on its grid tile.
        PriceCase { "negative_discount", 1000, -5, "₹1,050", nullptr, nullptr },
        PriceCase { "free", 999, 100, nullptr, nullptr, "100% off" },
        PriceCase { "no_price", 0, 0, nullptr, nullptr, nullptr }),
    [](const auto& info) { return std::string(info.param.name); });

// The longest prices of the shop (crores, with a discount) fit on one line on every device: the
// three parts side by side inside the stage, none over another.
class PriceLineOnDevice : public ::testing::TestWithParam<const char*> { };

TEST_P(PriceLineOnDevice, TheLongestPricesFitSideBySide)
{
    const QString device = QString::fromLatin1(GetParam());
    CardStage s(device);
    auto block = showBlock(s, 12345678, 15);
    const auto& line = *block->priceContainer();
    const QRectF current = line.currentPriceLabel()->textRenderer()->getBounds(nullptr);
    const QRectF previous = line.previousPriceLabel()->textRenderer()->getBounds(nullptr);
    const QRectF discount = line.discountLabel()->textRenderer()->getBounds(nullptr);
    const QRectF stage(0, 0, s.screen.width(), s.screen.height());
    for (const QRectF& part : { current, previous, discount })
        EXPECT_TRUE(stage.contains(part));
    EXPECT_LE(current.right(), previous.left());
    EXPECT_LE(previous.right(), discount.left());
    s.save(QStringLiteral("itemcard_price_crores_%1").arg(device));
}

INSTANTIATE_TEST_SUITE_P(Devices, PriceLineOnDevice, ::testing::Values("androidphone", "iphone4", "ipad"),
    [](const auto& info) { return std::string(info.param); });

// The strike line lies across the text alone: a label wider than its text shows a line exactly
// as wide as the laid-out text, at half the text's height, in the stage's pixels.
TEST(StrikeoutLabel, TheLineIsExactlyAsWideAsTheText)
{
    CardStage s;
    auto label = std::make_shared<StrikeoutLabel>();
    label->setStyleName(DravikTheme::ITEM_INFO_PRICE_PREVIOUS_STYLE_NAME);
    label->setText(QStringLiteral("₹1,25,000"));
    label->setWidth(800);
    label->setPosition(100, 300);
    s.screen.stage()->addChild(label);
    s.frames(1);
    const auto& renderer = *label->textRenderer();
    const QRectF line = label->strikeLineBounds();
    EXPECT_EQ(line.width(), std::floor(renderer.textWidth()));
    EXPECT_LT(line.width(), 800 - 100);
    EXPECT_EQ(line.height(), 2);
    EXPECT_EQ(line.top(), std::floor((renderer.y() + renderer.textBottom()) / 2));

    // In pixels: the row through the line is solid red from the text's left edge for the text's
    // width, and the label's own colour right after it.
    const QImage& image = s.screen.render();
    const int row = 300 + static_cast<int>(line.top()) + 1;
    const int left = 100 + static_cast<int>(std::ceil(line.left()));
    const int right = 100 + static_cast<int>(line.left() + line.width()) - 1;
    for (int x = left; x <= right; ++x)
        ASSERT_TRUE(test::colorNear(image.pixelColor(x, row), QColor(0xFF0000), 8)) << "x " << x;
    for (int x = right + 3; x < 100 + 800; x += 7)
        ASSERT_FALSE(test::colorNear(image.pixelColor(x, row), QColor(0xFF0000), 60)) << "x " << x;
    s.save(QStringLiteral("itemcard_strikeout"));
}

// The line never enlarges what the label measures: an empty label is as small as its padding.
TEST(StrikeoutLabel, AnEmptyLabelShowsNoLine)
{
    CardStage s;
    auto label = std::make_shared<StrikeoutLabel>();
    s.screen.stage()->addChild(label);
    s.frames(1);
    EXPECT_EQ(label->strikeLineBounds().width(), 0);
}

TEST(DiscountLabel, ShowsAPositiveDiscountAndHidesItselfAgainAtZero)
{
    CardStage s;
    auto badge = std::make_shared<dravik::DiscountLabel>();
    s.screen.stage()->addChild(badge);
    s.frames(1);
    EXPECT_FALSE(badge->visible());
    badge->setDiscount(15);
    EXPECT_TRUE(badge->visible());
    EXPECT_EQ(badge->label(), QStringLiteral("15 %"));
    EXPECT_EQ(badge->rotation(), -45);
    badge->setDiscount(0);
    EXPECT_FALSE(badge->visible());
    EXPECT_TRUE(badge->label().isEmpty());
    badge->setDiscount(-3);
    EXPECT_FALSE(badge->visible());
}

} // namespace
