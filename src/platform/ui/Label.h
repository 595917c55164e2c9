#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/TextRenderer.h"

#include <functional>

namespace platform::ui {

// Text with padding, drawn by a text renderer from the factory (the global one unless set). The
// renderer takes its own style first, then the label's text renderer properties.
class Label : public Control {
    PARVEL_STYLE_SLOT(Label)
public:
    Label();

    const QString& text() const { return _text; }
    void setText(const QString& text);

    using TextRendererFactory = std::function<TextRendererPtr()>;
    void setTextRendererFactory(TextRendererFactory factory);
    // Changes mark the label for a new draw.
    TextRendererProperties& textRendererProperties();
    const TextRendererProperties& textRendererProperties() const { return _properties; }
    const TextRendererPtr& textRenderer() const { return _renderer; }

    // Shortcuts into the text renderer properties.
    void setWordWrap(bool value) { textRendererProperties().wordWrap = value; }
    void setTextAlign(TextAlign align) { textRendererProperties().textAlign = align; }
    void setElementFormat(const ElementFormat& f) { textRendererProperties().elementFormat = f; }

protected:
    void draw() override;
    // Hooks for subclasses: before the label measures, and after its text has been laid out.
    virtual void beforeMeasure() { }
    virtual void afterTextLayout() { }

private:
    void createRenderer();

    QString _text;
    TextRendererFactory _factory;
    TextRendererProperties _properties;
    TextRendererPtr _renderer;
};

using LabelPtr = std::shared_ptr<Label>;

} // namespace platform::ui
