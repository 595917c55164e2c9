#include "support/TextBounds.h"
#include "support/ThemedStage.h"

#include "dravik/view/components/controls/PriceSlider.h"

#include <gtest/gtest.h>

#include <cmath>

using dravik::PriceRangeVO;
using dravik::PriceSlider;

namespace {

const QList<double> POPUP_STEPS { 1, 10, 100, 1000, 5000, 50000, 500000 };

class PriceSliderTest : public ::testing::Test {
protected:
    // A slider as the filter pop-up sets it up, on the stage, drawn once.
    std::shared_ptr<PriceSlider> make(qint32 low, qint32 high, int minimum = 4000, int maximum = 5000000)
    {
        auto slider = std::make_shared<PriceSlider>();
        slider->setRoundTo(POPUP_STEPS);
        slider->setValue(std::make_shared<PriceRangeVO>(low, high));
        slider->setMinimum(minimum);
        slider->setMaximum(maximum);
        slider->setWidth(stage.screen.width() * 0.8);
        slider->setPosition(stage.screen.width() * 0.1, stage.screen.height() / 2);
        stage.stage()->addChild(slider);
        stage.screen.render();
        return slider;
    }
    // The stage point of a thumb's centre.
    QPointF thumbCentre(const platform::ui::SliderPtr& s)
    {
        const auto& t = s->thumb();
        return t->localToGlobal({ t->width() / 2, t->height() / 2 });
    }

    test::ThemedStage stage;
};

struct WorkedRow {
    double position;
    double price;
    qint32 rounded;
    const char* label;
};

TEST_F(PriceSliderTest, PositionsGiveTheRoundedPricesAndLabelsOfTheWorkedTable)
{
    const WorkedRow rows[] = {
        { 0, 4000, 4000, "₹4,000" },
        { 10, 8161.1, 8000, "₹8,000" },
        { 25, 23784.1, 25000, "₹25,000" },
        { 50, 141421.4, 150000, "₹1,50,000" },
        { 75, 840896.4, 850000, "₹8,50,000" },
        { 80, 1201124.4, 1000000, "₹10,00,000" },
        { 90, 2450637.1, 2500000, "₹25,00,000" },
        { 99, 4655870.6, 4500000, "₹45,00,000" },
        { 100, 5000000, 5000000, "₹50,00,000" },
    };
    auto slider = make(4000, 5000000);
    for (const WorkedRow& row : rows) {
        SCOPED_TRACE(row.position);
        EXPECT_NEAR(PriceSlider::priceAt(row.position, 4000, 5000000, 0, 100), row.price, 0.05);
        // The upper thumb set to the position: the range's upper end is the rounded price.
        slider->lowerSlider()->setValue(0);
        slider->upperSlider()->setValue(row.position);
        stage.screen.render();
        EXPECT_EQ(slider->value()->maximum, row.rounded);
        EXPECT_EQ(slider->upperLabel()->text(), QString::fromUtf8(row.label));
        // The thumb stays where it was put; only the price is rounded.
        EXPECT_DOUBLE_EQ(slider->upperSlider()->value(), row.position);
    }
    EXPECT_EQ(PriceSlider::roundPrice(23784.1, PriceSlider::DEFAULT_ROUND_TO), 20000);
}

TEST_F(PriceSliderTest, ARangeOnItsStepsPlacesTheThumbsAndStaysAsItWas)
{
    auto slider = make(25000, 850000);
    EXPECT_NEAR(slider->lowerSlider()->value(), 25.70, 0.005);
    EXPECT_NEAR(slider->upperSlider()->value(), 75.15, 0.005);
    EXPECT_NEAR(PriceSlider::positionOf(150000, 4000, 5000000, 0, 100), 50.83, 0.005);
    EXPECT_EQ(slider->value()->minimum, 25000);
    EXPECT_EQ(slider->value()->maximum, 850000);
    EXPECT_EQ(slider->lowerLabel()->text(), QString::fromUtf8("₹25,000"));
    EXPECT_EQ(slider->upperLabel()->text(), QString::fromUtf8("₹8,50,000"));
    // The bar between the thumbs runs from one thumb's centre to the other's.
    const auto bar = slider->valueTrack();
    const double h = slider->upperSlider()->height();
    const double w = slider->width();
    EXPECT_DOUBLE_EQ(bar->x(), std::floor(h / 2) + std::floor(slider->lowerSlider()->value() / 100 * (w - h)));
    EXPECT_DOUBLE_EQ(bar->x() + bar->width(),
                     std::floor(h / 2) + std::floor(slider->upperSlider()->value() / 100 * (w - h)));
}

// Where a label's text lies in the slider's coordinates.
QRectF textIn(const PriceSlider& slider, const platform::ui::Label& label)
{
    const QRectF onStage = test::textOnStage(*label.textRenderer());
    return QRectF(slider.globalToLocal(onStage.topLeft()), onStage.size());
}

struct LabelPlaceCase {
    const char* name;
    qint32 low;
    qint32 high;
};

class PriceSliderLabels : public PriceSliderTest, public ::testing::WithParamInterface<LabelPlaceCase> {};

// Each price stands under its end of the track, following its thumb by at most one thumb, always
// inside the slider and clear of the other price.
TEST_P(PriceSliderLabels, EachPriceStandsUnderItsEndOfTheTrack)
{
    const LabelPlaceCase c = GetParam();
    auto slider = make(c.low, c.high);
    const double w = slider->width();
    const double h = slider->upperSlider()->height();
    const QRectF low = textIn(*slider, *slider->lowerLabel());
    const QRectF high = textIn(*slider, *slider->upperLabel());
    EXPECT_GE(low.left(), -0.5);
    EXPECT_LE(high.right(), w + 0.5);
    EXPECT_LE(low.left(), h) << "the lower price is not under the left end";
    EXPECT_GE(high.right(), w - h) << "the upper price is not under the right end";
    EXPECT_LT(low.right(), high.left()) << "the prices overlap";
    EXPECT_GE(low.top(), h) << "a price runs into the thumbs";
}

INSTANTIATE_TEST_SUITE_P(Ranges, PriceSliderLabels,
    ::testing::Values(LabelPlaceCase { "WholeScale", 4000, 5000000 }, LabelPlaceCase { "Middle", 25000, 850000 },
        LabelPlaceCase { "BothHigh", 5000000, 5000000 }, LabelPlaceCase { "BothLow", 4000, 4000 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PriceSliderTest, RoundingCountsDigitsAfterRoundingToWholeRupees)
{
    struct Case {
        double price;
        QList<double> steps;
        qint32 rounded;
    };
    const Case cases[] = {
        { 9999.6, POPUP_STEPS, 10000 },          // five digits, step 5000
        { 9999.4, POPUP_STEPS, 9000 + 1000 },     // four digits, step 1000
        { 2500, { 1, 10, 100, 1000 }, 3000 },     // halves go up
        { 123456789, POPUP_STEPS, 123500000 },   // nine digits: the last step
        { 77, {}, 77 },                           // no table: whole rupees
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        EXPECT_EQ(PriceSlider::roundPrice(c.price, c.steps), c.rounded);
    }
}

TEST_F(PriceSliderTest, UnusableSettingsFallBackToBoundsAndValuesAreClampedIn)
{
    struct Case {
        const char* name;
        qint32 low, high;
        int minimum, maximum;
        qint32 wantLow, wantHigh;
    };
    const Case cases[] = {
        { "unset range", -1, -1, 4000, 5000000, 4000, 5000000 },
        { "zero bounds", 0, 0, 4000, 5000000, 4000, 5000000 },
        { "range beyond the scale", 100, 90000000, 4000, 5000000, 4000, 5000000 },
        { "reversed range", 850000, 25000, 4000, 5000000, 25000, 25000 },
        { "scale without a minimum", 5, 50, 0, 5000000, 5, 50 },
        { "scale upside down", 5, 50, 5000000, 4000, 5, 50 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto slider = make(c.low, c.high, c.minimum, c.maximum);
        EXPECT_EQ(slider->value()->minimum, c.wantLow);
        EXPECT_EQ(slider->value()->maximum, c.wantHigh);
        EXPECT_FALSE(std::isnan(slider->lowerSlider()->value()));
        EXPECT_FALSE(std::isnan(slider->upperSlider()->value()));
        slider->removeFromParent(true);
    }
}

TEST_F(PriceSliderTest, ThumbsMeetButNeverCrossAndTheFreeOneIsOnTopAtAnEnd)
{
    auto slider = make(25000, 850000);
    // A drag, then a frame, as the display list draws between touches.
    auto drag = [&](const QPointF& from, const QPointF& to, int moves) {
        stage.touch.drag(from, to, moves);
        stage.screen.render();
    };
    const double right = slider->localToGlobal({ slider->width(), 0 }).x();
    const double left = slider->localToGlobal({ 0, 0 }).x();

    // The lower thumb dragged past the upper one stops at it: the two prices are equal.
    QPointF lower = thumbCentre(slider->lowerSlider());
    drag(lower, { right - 10, lower.y() }, 12);
    stage.screen.render();
    EXPECT_DOUBLE_EQ(slider->lowerSlider()->value(), slider->upperSlider()->value());
    EXPECT_EQ(slider->value()->minimum, slider->value()->maximum);

    // Both at the right end: the lower thumb is on top and a drag leftwards separates them.
    const QPointF upper = thumbCentre(slider->upperSlider());
    drag(upper, { right + 50, upper.y() }, 8);
    lower = thumbCentre(slider->lowerSlider());
    drag(lower, { right + 50, lower.y() }, 8);
    stage.screen.render();
    EXPECT_EQ(slider->lowerLabel()->text(), QString::fromUtf8("₹50,00,000"));
    EXPECT_EQ(slider->upperLabel()->text(), QString::fromUtf8("₹50,00,000"));
    EXPECT_GT(slider->getChildIndex(slider->lowerSlider().get()), slider->getChildIndex(slider->upperSlider().get()));
    drag(thumbCentre(slider->lowerSlider()), { (left + right) / 2, lower.y() }, 8);
    stage.screen.render();
    EXPECT_LT(slider->lowerSlider()->value(), 60);
    EXPECT_DOUBLE_EQ(slider->upperSlider()->value(), 100);

    // Both at the left end: the upper thumb is on top and a drag rightwards separates them.
    drag(thumbCentre(slider->lowerSlider()), { left - 50, lower.y() }, 8);
    drag(thumbCentre(slider->upperSlider()), { left - 50, lower.y() }, 12);
    stage.screen.render();
    EXPECT_EQ(slider->lowerLabel()->text(), QString::fromUtf8("₹4,000"));
    EXPECT_EQ(slider->upperLabel()->text(), QString::fromUtf8("₹4,000"));
    EXPECT_GT(slider->getChildIndex(slider->upperSlider().get()), slider->getChildIndex(slider->lowerSlider().get()));
    drag(thumbCentre(slider->upperSlider()), { (left + right) / 2, lower.y() }, 8);
    stage.screen.render();
    EXPECT_GT(slider->upperSlider()->value(), 40);
    EXPECT_DOUBLE_EQ(slider->lowerSlider()->value(), 0);
    stage.screen.save(QStringLiteral("price_slider_androidphone"));
}

} // namespace
