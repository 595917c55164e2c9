/*
 * Lets the shopper choose a price range with two sliders laid over each other, on a logarithmic
 * scale. The setters only record and invalidate; draw() makes the missing parts, places the thumbs
 * from _value and lays everything out. A moved thumb goes the other way: its change event reaches
 * thumbMoved(), which writes the rounded price into _value and raises CHANGE. Placing the thumbs
 * passes through the same handler, so a drawing can also alter _value and raise CHANGE.
 */
#include "dravik/view/components/controls/PriceSlider.h"

#include "dravik/util/CurrencyUtils.h"
#include "platform/ui/Layout.h"

#include <algorithm>
#include <cmath>

namespace dravik {

using namespace platform;
namespace li = ui::layout_items;

namespace {
const QString RUPEE = QStringLiteral("\u20B9");
}

PriceSlider::PriceSlider() = default;

PriceSlider::~PriceSlider()
{
    // Empty slots are skipped, so this does nothing if dispose() has already dropped them.
    dropSliders();
}

// The thumbs move at the next draw(), as the sliders may not exist yet. With a null range they
// stay where they are and no price is written.
void PriceSlider::setValue(PriceRangeVOPtr value)
{
    _value = std::move(value);
    _placementPending = true;
    invalidate(INVALIDATION_FLAG_DATA);
}

void PriceSlider::setMinimum(int value)
{
    // The same price has another position on a new scale, so the thumbs must be placed again.
    _minimum = value;
    _placementPending = true;
    invalidate(INVALIDATION_FLAG_DATA);
}

void PriceSlider::setMaximum(int value)
{
    _maximum = value;
    _placementPending = true;
    invalidate(INVALIDATION_FLAG_DATA);
}

void PriceSlider::setRoundTo(QList<double> steps)
{
    // Placing the thumbs again also puts both prices through roundPrice() with the new steps.
    _roundTo = std::move(steps);
    _placementPending = true;
    invalidate(INVALIDATION_FLAG_DATA);
}

void PriceSlider::setBackgroundSkin(display::DisplayObjectPtr skin)
{
    if (skin == _backgroundSkin)
        return;
    if (_backgroundSkin)
        removeChild(_backgroundSkin, true);
    _backgroundSkin = std::move(skin);
    // Index 0 keeps it behind everything; a value track already there moves up to 1.
    if (_backgroundSkin)
        addChildAt(_backgroundSkin, 0);
    invalidate(INVALIDATION_FLAG_SKIN);
}

void PriceSlider::setValueTrack(display::DisplayObjectPtr track)
{
    if (track == _valueTrack)
        return;
    if (_valueTrack)
        removeChild(_valueTrack, true);
    _valueTrack = std::move(track);
    if (_valueTrack) {
        _valueTrack->setTouchable(false);
        addChildAt(_valueTrack, _backgroundSkin ? 1 : 0);
    }
    invalidate(INVALIDATION_FLAG_SKIN);
}

// A later change of a name or a factory makes the parts again at the next drawing.
void PriceSlider::setCustomSliderName(const QString& name)
{
    _customSliderName = name;
    // draw() takes an empty slot as the sign to make new sliders, and then places their thumbs
    // from _value.
    dropSliders();
    invalidate(INVALIDATION_FLAG_PARTS);
}

void PriceSlider::setCustomLabelName(const QString& name)
{
    _customLabelName = name;
    dropLabels();
    invalidate(INVALIDATION_FLAG_PARTS);
}

void PriceSlider::setSliderFactory(SliderFactory factory)
{
    _sliderFactory = std::move(factory);
    dropSliders();
    invalidate(INVALIDATION_FLAG_PARTS);
}

void PriceSlider::setLabelFactory(LabelFactory factory)
{
    _labelFactory = std::move(factory);
    dropLabels();
    invalidate(INVALIDATION_FLAG_PARTS);
}

// Equal steps of the thumb multiply the price by equal factors. On a scale of 100 to 10000 over
// positions 0 to 100, position 50 gives 1000, not 5050. Both prices must be above 0 for the
// logarithm.
double PriceSlider::priceAt(double position, double minimum, double maximum, double a, double b)
{
    if (b <= a)
        return minimum;
    return std::exp(std::log(minimum) + (std::log(maximum) - std::log(minimum)) * (position - a) / (b - a));
}

// The inverse of priceAt(): on that same scale a price of 1000 gives position 50.
double PriceSlider::positionOf(double price, double minimum, double maximum, double a, double b)
{
    if (maximum <= minimum)
        return a;
    return (std::log(price) - std::log(minimum)) / ((std::log(maximum) - std::log(minimum)) / (b - a)) + a;
}

// The number of digits picks the step, and the last step serves all longer prices. With steps 1,
// 5, 10, 50 a price of 1234 has four digits, so the step is 50 and the result 1250; a five-digit
// price uses 50 too. No steps, or one not above 0, means whole units.
qint32 PriceSlider::roundPrice(double price, const QList<double>& steps)
{
    const double whole = std::floor(price + 0.5);
    // Anything that rounds below 1 counts as one digit, as the logarithm of 0 is not finite.
    const int digits = whole < 1 ? 1 : int(std::floor(std::log10(whole))) + 1;
    double step = 1;
    if (!steps.isEmpty())
        step = steps.at(std::min<qsizetype>(digits - 1, steps.size() - 1));
    if (!(step > 0))
        step = 1;
    return qint32(step * std::floor(price / step + 0.5));
}

double PriceSlider::scaleMinimum() const
{
    // Both ends use the same test, so the scale is either wholly the given one or wholly the
    // default.
    return _minimum > 0 && _maximum > _minimum ? _minimum : DEFAULT_MINIMUM;
}

double PriceSlider::scaleMaximum() const
{
    return _minimum > 0 && _maximum > _minimum ? _maximum : DEFAULT_MAXIMUM;
}

double PriceSlider::positionRangeStart() const
{
    return _upper ? std::round(_upper->minimum()) : 0;
}

double PriceSlider::positionRangeEnd() const
{
    return _upper ? std::round(_upper->maximum()) : 100;
}

void PriceSlider::makeSliders()
{
    for (ui::SliderPtr* slot : { &_lower, &_upper }) {
        ui::SliderPtr slider = _sliderFactory ? _sliderFactory() : std::make_shared<ui::Slider>();
        slider->styleNameList().add(_customSliderName.isEmpty() ? DEFAULT_CHILD_STYLE_NAME_SLIDER : _customSliderName);
        const bool lowerThumb = slot == &_lower;
        slider->addEventListener(display::Event::CHANGE, [this, lowerThumb](const mvc::EventPtr&) {
            thumbMoved(lowerThumb);
        });
        // Above the background and the value track, below the labels.
        int index = (_backgroundSkin ? 1 : 0) + (_valueTrack ? 1 : 0) + (lowerThumb ? 0 : 1);
        // With a background and a value track the lower slider goes to 2 and the upper to 3. The
        // upper one thus starts on top.
        addChildAt(slider, std::min(index, numChildren()));
        *slot = slider;
    }
}

void PriceSlider::makeLabels()
{
    for (ui::LabelPtr* slot : { &_lowerLabel, &_upperLabel }) {
        ui::LabelPtr label = _labelFactory ? _labelFactory() : std::make_shared<ui::Label>();
        label->styleNameList().add(_customLabelName.isEmpty() ? DEFAULT_CHILD_STYLE_NAME_LABEL : _customLabelName);
        label->setTouchable(false);
        addChild(label);
        *slot = label;
    }
}

// The listeners hold a bare pointer to this control, so they go first, in case something else
// keeps the slider alive.
void PriceSlider::dropSliders()
{
    for (ui::SliderPtr* slot : { &_lower, &_upper }) {
        if (!*slot)
            continue;
        (*slot)->removeEventListeners();
        removeChild(*slot, true);
        slot->reset();
    }
}

void PriceSlider::dropLabels()
{
    for (ui::LabelPtr* slot : { &_lowerLabel, &_upperLabel }) {
        if (*slot)
            removeChild(*slot, true);
        slot->reset();
    }
}

void PriceSlider::thumbMoved(bool lowerThumb)
{
    ui::Slider& moved = lowerThumb ? *_lower : *_upper;
    const ui::Slider& other = lowerThumb ? *_upper : *_lower;
    // The thumbs may meet but never cross: the dragged one stops at the other.
    if (lowerThumb ? moved.value() > other.value() : moved.value() < other.value()) {
        // With the upper thumb at 40, a lower one dragged to 55 is set to 40. The change this
        // raises comes back here, finds the two equal and goes on to write the price.
        moved.setValue(other.value());
        return; // the put-back raises its own change, which finishes the step
    }
    if (_value) {
        // Writes into the very range object given to setValue(), and only the end whose thumb
        // moved.
        const qint32 price = roundPrice(
            priceAt(moved.value(), scaleMinimum(), scaleMaximum(), positionRangeStart(), positionRangeEnd()), _roundTo);
        (lowerThumb ? _value->minimum : _value->maximum) = price;
    }
    invalidate(INVALIDATION_FLAG_LAYOUT);
    dispatchEventWith(display::Event::CHANGE);
}

void PriceSlider::placeThumbs()
{
    if (!_value)
        return;
    const double lo = scaleMinimum();
    const double hi = scaleMaximum();
    // An unset end, or one of 0 or less, stands for the scale's own end; the rest is clamped in.
    auto usable = [&](qint32 price, double fallback) {
        return price > 0 ? std::clamp(double(price), lo, hi) : fallback;
    };
    const double upperPrice = usable(_value->maximum, hi);
    const double lowerPrice = usable(_value->minimum, lo);
    _upper->setValue(positionOf(upperPrice, lo, hi, positionRangeStart(), positionRangeEnd()));
    _lower->setValue(positionOf(lowerPrice, lo, hi, positionRangeStart(), positionRangeEnd()));
    // A thumb that did not move still takes the price of its place, so an unset or out-of-scale
    // end never stays in the range.
    thumbMoved(false);
    thumbMoved(true);
}

// Half a thumb is kept free at either end. In a control 320 wide with a thumb of 40, position 25
// of 100 has its centre at 20 + 70 = 90, and position 100 at 300.
double PriceSlider::thumbCentre(double position, double thumbSize) const
{
    const double b = positionRangeEnd();
    return std::floor(thumbSize / 2) + std::floor(b != 0 ? position / b * (width() - thumbSize) : 0);
}

void PriceSlider::draw()
{
    if (!_lower) {
        makeSliders();
        _placementPending = true;
    }
    if (!_lowerLabel)
        makeLabels();
    // The upper slider's height is needed for the measurements below.
    _lower->validate();
    _upper->validate();
    if (_placementPending) {
        // Cleared before placing, because that raises CHANGE: a listener that sets a new range
        // then has its request kept for the next drawing.
        _placementPending = false;
        placeThumbs();
    }

    const double backgroundWidth = _backgroundSkin ? li::width(_backgroundSkin.get()) : 0;
    const double backgroundHeight = _backgroundSkin ? li::height(_backgroundSkin.get()) : 0;
    saveMeasurements(backgroundWidth, std::max(_upper->height(), backgroundHeight));

    const double w = width();
    const double h = _upper->height();
    if (_backgroundSkin) {
        // Leaves 3 pixels free on either side: 300 wide gives a background from 3 to 297.
        li::setWidth(_backgroundSkin.get(), std::max(0.0, w - 6));
        li::moveTo(_backgroundSkin.get(), 3, (height() - li::height(_backgroundSkin.get())) / 2);
    }
    for (const auto& slider : { _lower, _upper }) {
        slider->setWidth(w);
        slider->validate();
        slider->setPosition(0, (height() - slider->height()) / 2);
    }
    const double b = positionRangeEnd();
    const double lowerPosition = _lower->value();
    const double upperPosition = _upper->value();
    if (_valueTrack) {
        const double from = thumbCentre(lowerPosition, h);
        const double to = thumbCentre(upperPosition, h);
        li::setWidth(_valueTrack.get(), std::max(0.0, to - from));
        li::moveTo(_valueTrack.get(), from, (height() - li::height(_valueTrack.get())) / 2);
    }
    if (_value) {
        _lowerLabel->setText(RUPEE + CurrencyUtils::rupeeFormat(QString::number(_value->minimum)));
        _upperLabel->setText(RUPEE + CurrencyUtils::rupeeFormat(QString::number(_value->maximum)));
    }
    // Each price stands under its end of the track, below its thumb at that end, and follows the
    // thumb by at most a thumb. A label is as wide as its price, so that it stays inside the
    // control at either end (half the control wide, it would stick out of it there).
    const double shift = b != 0 ? h / b : 0;
    const auto placeText = [&](const ui::LabelPtr& label, double centre) {
        label->validate();
        const double lw = label->width();
        // A label as wide as the control or wider starts at 0, since std::clamp needs an upper
        // bound no lower than the lower one.
        const double x = lw < w ? std::clamp(std::floor(centre - lw / 2), 0.0, std::floor(w - lw)) : 0;
        label->setPosition(x, 1.25 * h);
    };
    // With a thumb of 40 and a range end of 100, a lower thumb at 50 centres its label at 20 + 20
    // = 40. In a control 300 wide, an upper thumb at 75 gives 300 - 20 - 10 = 270.
    placeText(_lowerLabel, h / 2 + std::floor(shift * lowerPosition));
    placeText(_upperLabel, w - h / 2 - std::floor(shift * (b - upperPosition)));

    // With both thumbs at one end, the one that can move away from it takes the touch.
    const int lowerIndex = getChildIndex(_lower.get());
    const int upperIndex = getChildIndex(_upper.get());
    // As the thumbs never cross, a lower thumb at the far end means the upper one is there too and
    // can only be freed by moving the lower. Between the ends the stacking stays as it last was.
    if (lowerPosition >= b) {
        if (lowerIndex < upperIndex)
            setChildIndex(_lower, upperIndex);
    } else if (upperPosition <= positionRangeStart()) {
        if (upperIndex < lowerIndex)
            setChildIndex(_upper, lowerIndex);
    }
}

void PriceSlider::dispose()
{
    // Goes before the base disposal, while the sliders are still children that can be removed.
    dropSliders();
    Control::dispose();
}

} // namespace dravik
