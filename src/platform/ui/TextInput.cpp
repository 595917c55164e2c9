/*
 * Combines a text editor, a prompt and a skin for each state into one input. The editor and prompt
 * are created in the first draw, so settings made earlier are kept here and handed over then. Each
 * draw picks the skin, applies the properties, measures the children and places them inside the
 * padding. A tap gives the editor focus, and the editor's events are sent on as the input's own
 * after marking what must be redrawn.
 */
#include "platform/ui/TextInput.h"

#include "platform/ui/Layout.h"
#include "platform/ui/ToolkitGlobals.h"

#include <algorithm>

namespace platform::ui {

namespace li = layout_items;

TextInput::TextInput()
{
    setHitsOwnBounds(true);
    addEventListener<display::Event>(display::TouchEvent::TOUCH,
        [this](const std::shared_ptr<display::Event>& e) { onTouch(e); });
}

TextInput::~TextInput() = default;

QString TextInput::text() const
{
    // Until an editor exists this is the text as it was set, without restrict or the length limit;
    // both are applied when the editor receives it.
    return _editor ? _editor->text() : _pendingText;
}

void TextInput::setText(const QString& text)
{
    if (_editor)
        _editor->setText(text);
    else
        _pendingText = text;
    invalidate(INVALIDATION_FLAG_DATA);
}

void TextInput::setPrompt(const QString& prompt)
{
    _prompt = prompt;
    invalidate(INVALIDATION_FLAG_DATA);
}

void TextInput::setMaxChars(int value)
{
    // Kept here as well, so an editor created later, or by a new factory, gets the same limit.
    _maxChars = value;
    if (_editor)
        _editor->setMaxChars(value);
}

void TextInput::setRestrict(const QString& value)
{
    _restrict = value;
    if (_editor)
        _editor->setRestrict(value);
}

void TextInput::setDisplayAsPassword(bool value)
{
    _password = value;
    if (_editor)
        _editor->setDisplayAsPassword(value);
}

void TextInput::setSkinForState(const QString& state, display::DisplayObjectPtr skin)
{
    // A null skin removes the entry, which lets the state use the fallback skin again.
    if (skin)
        _skins.insert(state, std::move(skin));
    else
        _skins.remove(state);
    invalidate(INVALIDATION_FLAG_SKIN);
}

void TextInput::setStateToSkinFunction(StateToSkinFunction f)
{
    _stateToSkin = std::move(f);
    invalidate(INVALIDATION_FLAG_SKIN);
}

void TextInput::setPromptFactory(PromptFactory factory)
{
    _promptFactory = std::move(factory);
    // Only an existing renderer has to go; the next draw creates one from the new factory.
    if (_promptRenderer) {
        removeChild(_promptRenderer, true);
        _promptRenderer.reset();
    }
    invalidate(INVALIDATION_FLAG_TEXT_RENDERER);
}

TextRendererProperties& TextInput::promptProperties()
{
    // Invalidated before the caller writes, as the reference gives no sign of a change. Call this
    // for each change: writing through a kept reference does not cause a draw.
    invalidate(INVALIDATION_FLAG_STYLES);
    return _promptProperties;
}

void TextInput::setTextEditorFactory(EditorFactory factory)
{
    _editorFactory = std::move(factory);
    if (_editor) {
        // Saved before the old editor goes, so its text carries over to the next one.
        _pendingText = _editor->text();
        removeChild(_editor, true);
        _editor.reset();
    }
    invalidate(INVALIDATION_FLAG_TEXT_EDITOR);
}

TextEditorProperties& TextInput::textEditorProperties()
{
    invalidate(INVALIDATION_FLAG_STYLES);
    return _editorProperties;
}

QString TextInput::currentStateName() const
{
    // Disabled wins over focused.
    if (!isEnabled())
        return STATE_DISABLED;
    return hasFocus() ? STATE_FOCUSED : STATE_ENABLED;
}

void TextInput::setIsEnabled(bool value)
{
    // Focus is given up first, so no native widget stays open over a disabled input.
    if (!value)
        clearFocus();
    Control::setIsEnabled(value);
}

void TextInput::setFocus()
{
    // Validating first runs a pending draw, which creates the editor and gives it its size and
    // place before it opens a widget there.
    validate();
    if (_editor && isEnabled())
        _editor->setFocus();
}

void TextInput::clearFocus()
{
    if (_editor)
        _editor->clearFocus();
}

void TextInput::createEditor()
{
    _editor = _editorFactory ? _editorFactory() : nullptr;
    if (!_editor)
        _editor = ToolkitGlobals::createTextEditor();
    _editor->initializeNow();
    // The limits are set before the text so that pending text is filtered, and the listeners come
    // after it so that this first text raises no CHANGE from the input.
    _editor->setMaxChars(_maxChars);
    _editor->setRestrict(_restrict);
    _editor->setDisplayAsPassword(_password);
    _editor->setText(_pendingText);
    // The input owns the editor, so a strong reference in the editor's listeners would form a
    // cycle and neither would be freed.
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    auto forward = [weak](const QString& type, bool restate) {
        return [weak, type, restate](const mvc::EventPtr&) {
            auto self = std::dynamic_pointer_cast<TextInput>(weak.lock());
            if (!self)
                return;
            // Focus events change the state and so the skin; CHANGE and ENTER mark only the data.
            if (restate)
                self->invalidate(INVALIDATION_FLAG_STATE);
            else
                self->invalidate(INVALIDATION_FLAG_DATA);
            self->dispatchEventWith(type);
        };
    };
    _editor->addEventListener(display::Event::CHANGE, forward(display::Event::CHANGE, false));
    _editor->addEventListener(TextEditor::FOCUS_IN, forward(TextEditor::FOCUS_IN, true));
    _editor->addEventListener(TextEditor::FOCUS_OUT, forward(TextEditor::FOCUS_OUT, true));
    _editor->addEventListener(TextEditor::ENTER, forward(TextEditor::ENTER, false));
    addChild(_editor);
}

void TextInput::createPrompt()
{
    _promptRenderer = _promptFactory ? _promptFactory() : nullptr;
    if (!_promptRenderer)
        _promptRenderer = ToolkitGlobals::createTextRenderer();
    _promptRenderer->initializeNow();
    addChild(_promptRenderer);
}

void TextInput::refreshSkin()
{
    const QString state = currentStateName();
    display::DisplayObjectPtr skin;
    // A skin function replaces the table entirely: if it returns null, the table is not consulted.
    // Otherwise a state without a skin uses the one stored under the empty name.
    if (_stateToSkin)
        skin = _stateToSkin(*this, state, _currentSkin);
    else {
        skin = _skins.value(state);
        if (!skin)
            skin = _skins.value(QString());
    }
    // The size is read as the skin goes in, before draw stretches it over the control. Read later,
    // the stretched size would become the minimum and the input could not shrink.
    if (replaceChild(_currentSkin, skin) && skin)
        _skinSize = QSizeF(li::width(skin.get()), li::height(skin.get()));
}

void TextInput::draw()
{
    if (!_editor)
        createEditor();
    if (!_promptRenderer)
        createPrompt();
    refreshSkin();
    _editorProperties.applyTo(*_editor);
    _promptProperties.applyTo(*_promptRenderer);
    applyPromptProperties(*_promptRenderer);
    _promptRenderer->setText(_prompt);
    _promptRenderer->setVisible(!_prompt.isEmpty() && _editor->text().isEmpty() && !_editor->hasFocus());

    const double padH = paddingLeft() + paddingRight();
    const double padV = paddingTop() + paddingBottom();
    // A first pass at the explicit width, so the height measured below fits that width.
    if (explicitWidth())
        _editor->setWidth(std::max(0.0, *explicitWidth() - padH));
    _editor->validate();
    _promptRenderer->validate();
    // A hidden prompt still counts for the width, so typing does not narrow the input, but not for
    // the height. With 20 of padding, an editor of 80, a prompt of 120 and a skin of 100, the
    // measured width is 140.
    const double contentW = std::max(_editor->width(), _promptRenderer->width());
    const double contentH = std::max(_editor->height(), _promptRenderer->visible() ? _promptRenderer->height() : 0);
    saveMeasurements(std::max(contentW + padH, _skinSize.width()), std::max(contentH + padV, _skinSize.height()));

    const double innerW = std::max(0.0, width() - padH);
    const double innerH = std::max(0.0, height() - padV);
    _editor->setWidth(innerW);
    if (_editor->multiline())
        _editor->setHeight(innerH);
    // Validated again because the final width can change the editor's height, which the centring
    // needs. With 40 inside, a top padding of 5 and an editor 20 high, y is 15.
    _editor->validate();
    const double editorY = _editor->multiline() ? paddingTop() : paddingTop() + (innerH - _editor->height()) / 2;
    _editor->setPosition(paddingLeft(), editorY);
    _promptRenderer->setWidth(innerW);
    _promptRenderer->validate();
    const double promptY = _editor->multiline() ? paddingTop() : paddingTop() + (innerH - _promptRenderer->height()) / 2;
    _promptRenderer->setPosition(paddingLeft(), promptY);
    stretchOver(_currentSkin.get());
}

void TextInput::onTouch(const std::shared_ptr<display::Event>& event)
{
    auto e = std::dynamic_pointer_cast<display::TouchEvent>(event);
    if (!e || !isEnabled())
        return;
    // Called for each touch event, since the tracker must see the start to recognise the end. How
    // far the finger moved does not matter here, only where it lifts and whether a scroller
    // claimed it.
    auto t = _tap.ended(*e, this);
    if (t && TapTracker::endedOver(*t, this))
        setFocus();
}

} // namespace platform::ui
