#pragma once

#include <QString>

namespace dravik {

// One coloured piece of a widget title; the colour is a 24-bit RGB value.
class HomePageWidgetLabelPartVO {
public:
    HomePageWidgetLabelPartVO(QString text, double color)
        : _text(std::move(text))
        , _color(color)
    {
    }

    const QString& text() const { return _text; }
    double color() const { return _color; }

private:
    QString _text;
    double _color;
};

} // namespace dravik
