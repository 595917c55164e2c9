#pragma once

#include "platform/ui/Button.h"

namespace platform::ui {

// A value between a minimum and a maximum, shown by a thumb on a track. Dragging the thumb (or,
// with the track shown, touching the track) changes the value; CHANGE follows every change,
// by a drag or by code. With the track hidden, only the thumb takes touches.
class Slider : public Control {
    PARVEL_STYLE_SLOT(Slider)
public:
    static inline const QString DEFAULT_CHILD_STYLE_NAME_THUMB = QStringLiteral("slider-thumb");

    Slider();

    double minimum() const { return _minimum; }
    double maximum() const { return _maximum; }
    void setMinimum(double value);
    void setMaximum(double value);
    double value() const { return _value; }
    // Clamped into the range (and to the step, when there is one).
    void setValue(double value);
    double step() const { return _step; }
    void setStep(double value) { _step = value; }

    void setMinimumTrackSkin(display::DisplayObjectPtr skin);
    void setMaximumTrackSkin(display::DisplayObjectPtr skin);
    bool isTrackVisible() const { return _trackVisible; }
    void setTrackVisible(bool value);
    // The name the thumb carries (the default one unless set).
    void setCustomThumbStyleName(const QString& name);
    const ButtonPtr& thumb() const { return _thumb; }
    bool isDragging() const { return _touchId >= 0; }

    display::DisplayObject* hitTest(const QPointF& localPoint) override;

protected:
    void initialize() override;
    void draw() override;

private:
    void onTouch(const std::shared_ptr<display::Event>& e);
    double valueAt(double x) const;

    double _minimum = 0;
    double _maximum = 1;
    double _value = 0;
    double _step = 0;
    ButtonPtr _thumb;
    QString _thumbStyleName = DEFAULT_CHILD_STYLE_NAME_THUMB;
    display::DisplayObjectPtr _minTrack;
    display::DisplayObjectPtr _maxTrack;
    bool _trackVisible = true;
    int _touchId = -1;
    double _grabOffset = 0;
};

using SliderPtr = std::shared_ptr<Slider>;

} // namespace platform::ui
