/*
 * Exercises one discount row on a test stage: the coupon and description texts, the touches that
 * count as a tap, and the picture it loads. DiscountRow puts a row with a known item on the stage
 * and counts the taps it raises; the parameterised suites for coupons and touches build on it. The
 * description suite needs no stage, since it calls a static function.
 */
#include "HomeFixture.h"

#include "dravik/view/components/homescreen/RecordViewEvent.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetDiscountRenderer.h"

#include <cmath>

using namespace dravik;

namespace {

// Stands for an amount the coupon does not give, as distinct from a given amount of 0.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

class DiscountRow : public HomeFixture {
protected:
    void SetUp() override
    {
        // Has to come first, as the lines below use the stage.
        start();
        row->setWidth(stage->stageWidth());
        // A price of 10000 less 15% is 8500, the base for the coupon prices below.
        row->setItem(item("A17", 10000, 15, "Hand-set solitaire"));
        stage->addChild(row);
        row->addEventListener(HomeScreenWidgetDiscountRenderer::ITEM_TRIGGERED,
            [this](const platform::mvc::EventPtr& e) {
                auto raised = std::dynamic_pointer_cast<RecordViewEvent<ItemVO>>(e);
                // A failed ASSERT leaves only this lambda, so an event of the wrong class is
                // reported and not counted as a tap.
                ASSERT_TRUE(raised);
                EXPECT_EQ(raised->record, row->item());
                ++taps;
            });
        step();
    }

    // Created with the fixture, before SetUp() runs. GoogleTest builds a new fixture for each
    // test, so neither the row nor the tap count carries over.
    std::shared_ptr<HomeScreenWidgetDiscountRenderer> row = std::make_shared<HomeScreenWidgetDiscountRenderer>();
    int taps = 0;
};

struct CouponCase {
    const char* name;
    // The final price is handed to the coupon ready-made; the row is not expected to work it out.
    double priceOff, percentOff, finalPrice, maxDiscount;
    QString couponText;
    QString newPrice;
    bool kept;
};
// GoogleTest finds this by the parameter's type, so it must stay in the same namespace. Without it
// a failure would print the struct as raw bytes.
void PrintTo(const CouponCase& c, std::ostream* os) { *os << c.name; }

// DiscountRow already brings in the test base class, so only the parameter interface is added.
class CouponTexts : public DiscountRow, public ::testing::WithParamInterface<CouponCase> { };

// The saving the coupon really gives; a coupon that takes nothing off is no coupon.
TEST_P(CouponTexts, ShowTheRealSaving)
{
    const auto& c = GetParam();
    auto coupon = std::make_shared<CouponVO>("C1", c.priceOff, c.percentOff, c.finalPrice, c.maxDiscount);
    row->applyCoupon(coupon);
    EXPECT_EQ(row->couponText(), c.couponText);
    EXPECT_EQ(row->newPriceText(), c.newPrice);
    // The row must hold the very coupon it was given, or none if that coupon was refused.
    EXPECT_EQ(row->coupon(), c.kept ? coupon : nullptr);
}

// From 8500, 10% off is 850 and gives 7650; capped at 300 it gives 8200, while the label still
// says 10%. When both kinds are present the price off wins: 250 gives 8250, although 5% would be
// 425, capped at 400. GoogleTest allows only letters, digits and underscores in the case names.
INSTANTIATE_TEST_SUITE_P(Coupons, CouponTexts,
    ::testing::Values(
        CouponCase { "PriceOff", 500, NaN, 8000, NaN, "Coupon:\n-500\nNew price:\n", "8000", true },
        CouponCase { "PriceOffUnderACap", 500, NaN, 8000, 1000, "Coupon:\n-500\nNew price:\n", "8000", true },
        CouponCase { "PercentOff", NaN, 10, 7650, NaN, "Coupon:\n-10%\nNew price:\n", "7650", true },
        CouponCase { "PercentOffCapped", NaN, 10, 8200, 300, "Coupon:\n-10%\nNew price:\n", "8200", true },
        CouponCase { "PriceOffBeforePercentOff", 250, 5, 8250, 400, "Coupon:\n-250\nNew price:\n", "8250", true },
        CouponCase { "DecimalAmounts", 12.5, NaN, 8487.5, NaN, "Coupon:\n-12.5\nNew price:\n", "8487.5", true },
        CouponCase { "ZeroOff", 0, 0, 8500, NaN, "Invalid coupon", "", false },
        CouponCase { "EmptyReply", NaN, NaN, NaN, NaN, "Invalid coupon", "", false }),
    [](const auto& info) { return std::string(info.param.name); });

// Starting from a valid coupon shows that the old one and its price are cleared, not merely never
// set.
TEST_F(DiscountRow, NullAfterAValidCouponShowsInvalidAndKeepsNone)
{
    row->applyCoupon(std::make_shared<CouponVO>("C1", 500, NaN, 8000, NaN));
    ASSERT_TRUE(row->coupon());
    row->applyCoupon(nullptr);
    EXPECT_EQ(row->couponText(), "Invalid coupon");
    EXPECT_EQ(row->newPriceText(), "");
    EXPECT_EQ(row->coupon(), nullptr);
}

TEST_F(DiscountRow, ACheckThatDidNotGetThroughSaysSoRatherThanInvalid)
{
    row->applyCoupon(std::make_shared<CouponVO>("C1", 500, NaN, 8000, NaN));
    // The second argument marks a check that failed to complete, so the coupon is dropped without
    // being called invalid.
    row->applyCoupon(nullptr, true);
    EXPECT_EQ(row->couponText(), HomeScreenWidgetDiscountRenderer::COUPON_CHECK_FAILED_TEXT);
    EXPECT_NE(row->couponText(), "Invalid coupon");
    EXPECT_EQ(row->newPriceText(), "");
    EXPECT_EQ(row->coupon(), nullptr);
}

struct DescriptionCase {
    const char* name;
    QString description;
    bool orderScreen;
    QString shown;
};
void PrintTo(const DescriptionCase& c, std::ostream* os) { *os << c.name; }

class DescriptionTexts : public ::testing::TestWithParam<DescriptionCase> { };

TEST_P(DescriptionTexts, AreCutOrReplacedByThePriceAndId)
{
    const auto& c = GetParam();
    ItemVO item(QJsonObject { { "id", "R05" }, { "description", c.description }, { "price", 10000 },
        { "discount", 15 }, { "enabled", "1" } });
    EXPECT_EQ(HomeScreenWidgetDiscountRenderer::descriptionFor(item, c.orderScreen), c.shown);
}

// Exactly the longest text shown whole. One more unit brings the cut, and the " ..." is added on
// top of the 70.
const QString seventy = QString(70, 'a');
// 69 units and a character of two: the cut at 70 would split it.
const QString splitPair = QString(69, 'b') + QString::fromUtf8("\xF0\x9F\x92\x8E") + "tail";

INSTANTIATE_TEST_SUITE_P(Rows, DescriptionTexts,
    ::testing::Values(
        DescriptionCase { "SeventyShownWhole", seventy, false, seventy },
        DescriptionCase { "SeventyOneCut", seventy + "z", false, seventy + " ..." },
        DescriptionCase { "SurrogatePairNotSplit", splitPair, false, QString(69, 'b') + " ..." },
        DescriptionCase { "MarkupIsPlainText", "<b>Hand-made</b> & certified", false, "<b>Hand-made</b> & certified" },
        DescriptionCase { "OrderScreenPriceAndId", "ignored", true, "Item Price:\n8500\nItem ID:\nR05" }),
    [](const auto& info) { return std::string(info.param.name); });

// No coupon is applied here, so both coupon texts must stay empty.
TEST_F(DiscountRow, OrderScreenModeSetBeforeTheItemShowsPriceAndId)
{
    auto order = std::make_shared<HomeScreenWidgetDiscountRenderer>();
    order->setOrderScreen(true);
    order->setItem(item("R05", 10000, 15, "A long description"));
    stage->addChild(order);
    step();
    EXPECT_EQ(order->descriptionText(), "Item Price:\n8500\nItem ID:\nR05");
    EXPECT_EQ(order->couponText(), "");
    EXPECT_EQ(order->newPriceText(), "");
}

// The touch returns to its start before ending, so only the farthest point it reached can rule out
// a tap. A distance of 20 is still allowed and 21 is not; 14 by 14 is about 19.8.
struct SlopCase {
    const char* name;
    QPointF away; // where the touch goes before it comes back to end where it began
    int taps;
};
void PrintTo(const SlopCase& c, std::ostream* os) { *os << c.name; }

class TapSlop : public DiscountRow, public ::testing::WithParamInterface<SlopCase> { };

TEST_P(TapSlop, OnlyATouchThatStaysNearBecomesATap)
{
    const QPointF start(stage->stageWidth() / 2, row->height() / 2);
    touch->began(0, start);
    touch->moved(0, start + GetParam().away);
    touch->moved(0, start);
    touch->ended(0, start);
    EXPECT_EQ(taps, GetParam().taps);
}

INSTANTIATE_TEST_SUITE_P(Touches, TapSlop,
    ::testing::Values(SlopCase { "Still", { 0, 0 }, 1 }, SlopCase { "TwentyAcross", { 20, 0 }, 1 },
        SlopCase { "TwentyOneAcross", { 21, 0 }, 0 }, SlopCase { "TwentyOneDown", { 0, 21 }, 0 },
        SlopCase { "DiagonalWithinTwenty", { 14, 14 }, 1 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiscountRow, ATouchEndingOutsideTheRowIsNoTap)
{
    // Starting 5 above the bottom edge and moving 15 down ends 10 below it. That is within the
    // allowed 20, so leaving the row is what prevents the tap.
    const QPointF start(stage->stageWidth() / 2, row->height() - 5);
    touch->began(0, start);
    touch->moved(0, start + QPointF(0, 15));
    touch->ended(0, start + QPointF(0, 15));
    EXPECT_EQ(taps, 0);
}

TEST_F(DiscountRow, LoadsTheSmallPictureAndDrawsItsFrame)
{
    row->applyCoupon(std::make_shared<CouponVO>("C1", 500, NaN, 8000, NaN));
    // Loading takes time, so the test waits for it and stops if the picture never arrives.
    ASSERT_TRUE(settle([&] { return row->picture()->isLoaded(); }));
    step();
    // 1080 wide: the 240 picture, 8 px less high than the 400 design px row.
    EXPECT_EQ(itemPicturesAsked(), QStringList { "A17/240" });
    const double dsf = DravikTheme::designScaleFactor();
    EXPECT_DOUBLE_EQ(row->height(), 400 * dsf);
    EXPECT_DOUBLE_EQ(row->picture()->height(), 400 * dsf - 8);
    // The 8 px are split evenly, 4 above and 4 below, and do not scale with the design factor.
    EXPECT_DOUBLE_EQ(row->picture()->y(), 4);
    save("discount-row");
}

} // namespace
