#pragma once

#include "dravik/model/vo/PriceRangeVO.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

#include <QList>

#include <functional>

namespace dravik {

// Two thumbs over one track that pick a price range on a logarithmic scale: fine steps among low
// prices on the left, coarse ones among high prices on the right. Each price is rounded to a step
// that grows with its number of digits. It edits the range it is given in place.
class PriceSlider : public platform::ui::Control {
    PARVEL_STYLE_SLOT(PriceSlider)
public:
    // The names the sliders and labels get when the style gives none.
    static inline const QString DEFAULT_CHILD_STYLE_NAME_SLIDER = QStringLiteral("price-slider-thumb-slider");
    static inline const QString DEFAULT_CHILD_STYLE_NAME_LABEL = QStringLiteral("price-slider-value-label");
    static constexpr int DEFAULT_MINIMUM = 1;
    static constexpr int DEFAULT_MAXIMUM = 100;
    static inline const QList<double> DEFAULT_ROUND_TO { 1, 10, 100, 1000, 10000, 50000, 100000 };

    PriceSlider();
    ~PriceSlider() override;

    const PriceRangeVOPtr& value() const { return _value; }
    void setValue(PriceRangeVOPtr value);
    int minimum() const { return _minimum; }
    void setMinimum(int value);
    int maximum() const { return _maximum; }
    void setMaximum(int value);
    const QList<double>& roundTo() const { return _roundTo; }
    void setRoundTo(QList<double> steps);

    // -- style hooks
    const platform::display::DisplayObjectPtr& backgroundSkin() const { return _backgroundSkin; }
    void setBackgroundSkin(platform::display::DisplayObjectPtr skin);
    const platform::display::DisplayObjectPtr& valueTrack() const { return _valueTrack; }
    void setValueTrack(platform::display::DisplayObjectPtr track);
    const QString& customSliderName() const { return _customSliderName; }
    void setCustomSliderName(const QString& name);
    const QString& customLabelName() const { return _customLabelName; }
    void setCustomLabelName(const QString& name);
    using SliderFactory = std::function<platform::ui::SliderPtr()>;
    using LabelFactory = std::function<platform::ui::LabelPtr()>;
    void setSliderFactory(SliderFactory factory);
    void setLabelFactory(LabelFactory factory);

    // The parts, once made at the first drawing.
    const platform::ui::SliderPtr& lowerSlider() const { return _lower; }
    const platform::ui::SliderPtr& upperSlider() const { return _upper; }
    const platform::ui::LabelPtr& lowerLabel() const { return _lowerLabel; }
    const platform::ui::LabelPtr& upperLabel() const { return _upperLabel; }

    // -- the scale, between the scale's bounds and over the position range [a, b]
    static double priceAt(double position, double minimum, double maximum, double a, double b);
    static double positionOf(double price, double minimum, double maximum, double a, double b);
    // To the step of its digit count; a price longer than the table takes the last step.
    static qint32 roundPrice(double price, const QList<double>& steps);

    void dispose() override;

protected:
    void draw() override;

private:
    static inline const QString INVALIDATION_FLAG_PARTS = QStringLiteral("parts");
    void makeSliders();
    void makeLabels();
    void dropSliders();
    void dropLabels();
    void placeThumbs();
    void thumbMoved(bool lowerThumb);
    double positionRangeStart() const;
    double positionRangeEnd() const;
    // The scale's bounds, with unusable settings taken as the defaults.
    double scaleMinimum() const;
    double scaleMaximum() const;
    double thumbCentre(double position, double thumbSize) const;

    PriceRangeVOPtr _value;
    int _minimum = DEFAULT_MINIMUM;
    int _maximum = DEFAULT_MAXIMUM;
    QList<double> _roundTo = DEFAULT_ROUND_TO;
    platform::display::DisplayObjectPtr _backgroundSkin;
    platform::display::DisplayObjectPtr _valueTrack;
    QString _customSliderName;
    QString _customLabelName;
    SliderFactory _sliderFactory;
    LabelFactory _labelFactory;
    platform::ui::SliderPtr _lower;
    platform::ui::SliderPtr _upper;
    platform::ui::LabelPtr _lowerLabel;
    platform::ui::LabelPtr _upperLabel;
    // Thumbs are placed from the value at the next drawing.
    bool _placementPending = true;
};

using PriceSliderPtr = std::shared_ptr<PriceSlider>;

} // namespace dravik
