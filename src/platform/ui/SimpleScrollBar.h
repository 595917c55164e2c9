#pragma once

#include "platform/ui/Button.h"

namespace platform::ui {

// A thumb that shows where the viewport is; it takes no touches. The thumb is a button carrying
// DEFAULT_CHILD_STYLE_NAME_THUMB, so a theme can style it.
class SimpleScrollBar : public Control {
    PARVEL_STYLE_SLOT(SimpleScrollBar)
public:
    static inline const QString DEFAULT_CHILD_STYLE_NAME_THUMB = QStringLiteral("simple-scroll-bar-thumb");
    enum class Direction { Horizontal, Vertical };

    explicit SimpleScrollBar(Direction direction = Direction::Vertical);

    Direction direction() const { return _direction; }
    // The scroll position, its range and the viewport's share of the content.
    void setValues(double position, double maximum, double viewport);
    const ButtonPtr& thumb() const { return _thumb; }

protected:
    void initialize() override;
    void draw() override;

private:
    Direction _direction;
    ButtonPtr _thumb;
    double _position = 0;
    double _maximum = 0;
    double _viewport = 0;
};

} // namespace platform::ui
