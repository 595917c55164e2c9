/*
 * Draws text inside padding through a child text renderer. The setters store values and
 * invalidate; draw makes the renderer if needed, applies properties and text, lets it measure
 * within the label's width limits, and takes the label's size from it.
 */
#include "platform/ui/Label.h"

#include "platform/ui/ToolkitGlobals.h"

#include <cmath>

namespace platform::ui {

Label::Label()
{
    setTouchable(false);
}

void Label::setText(const QString& text)
{
    if (_text == text)
        return;
    _text = text;
    invalidate(INVALIDATION_FLAG_DATA);
}

void Label::setTextRendererFactory(TextRendererFactory factory)
{
    _factory = std::move(factory);
    invalidate(INVALIDATION_FLAG_TEXT_RENDERER);
}

TextRendererProperties& Label::textRendererProperties()
{
    invalidate(INVALIDATION_FLAG_STYLES);
    return _properties;
}

void Label::createRenderer()
{
    if (_renderer)
        removeChild(_renderer, true);
    _renderer = _factory ? _factory() : nullptr;
    if (!_renderer)
        _renderer = ToolkitGlobals::createTextRenderer();
    _renderer->initializeNow();
    addChild(_renderer);
}

void Label::draw()
{
    if (!_renderer || isInvalid(INVALIDATION_FLAG_TEXT_RENDERER))
        createRenderer();
    _properties.applyTo(*_renderer);
    _renderer->setText(_text);
    beforeMeasure();
    const double padH = paddingLeft() + paddingRight();
    const double padV = paddingTop() + paddingBottom();
    // Clearing matters because an earlier draw may have set a width at the end to align the text,
    // and that would otherwise be measured as the text's own.
    if (explicitWidth())
        _renderer->setWidth(std::max(0.0, *explicitWidth() - padH));
    else
        _renderer->clearExplicitWidth();
    _renderer->setMaxWidth(std::isfinite(maxWidth()) ? std::max(0.0, maxWidth() - padH) : maxWidth());
    _renderer->validate();
    // Runs before the measurements are saved, so a subclass that changes the renderer's size here
    // changes the label's size as well.
    afterTextLayout();
    saveMeasurements(_renderer->width() + padH, _renderer->height() + padV);
    _renderer->setPosition(paddingLeft(), paddingTop());
    // A label wider than its text aligns the text inside its own width.
    const double inner = std::max(0.0, width() - padH);
    // A text 60 wide in a label of explicit width 200 without padding gets a renderer 200 wide, so
    // centre and right alignment have room to work in.
    if (_renderer->width() != inner && (explicitWidth() || _renderer->textAlign() != TextAlign::Left)) {
        _renderer->setWidth(inner);
        _renderer->validate();
    }
}

} // namespace platform::ui
