#include "dravik/view/components/ValidationTextInput.h"

namespace dravik {

ValidationTextInput::ValidationTextInput()
{
    // Focus takes the input out of the error look even before the form clears the error.
    addEventListener(platform::ui::TextEditor::FOCUS_IN, [this](const platform::mvc::EventPtr&) {
        _errorLook = false;
        invalidate(INVALIDATION_FLAG_SKIN);
    });
}

const QStringList& ValidationTextInput::stateNames()
{
    static const QStringList names { STATE_ENABLED, STATE_DISABLED, STATE_FOCUSED, STATE_ERROR };
    return names;
}

void ValidationTextInput::setError(bool value)
{
    _error = value;
    _errorLook = value;
    _writtenWhileDisabled = !isEnabled();
    invalidate(INVALIDATION_FLAG_STATE);
    invalidate(INVALIDATION_FLAG_SKIN);
    promptPropertiesChanged();
}

void ValidationTextInput::setBackgroundErrorSkin(platform::display::DisplayObjectPtr skin)
{
    if (skin == _backgroundErrorSkin)
        return;
    _backgroundErrorSkin = skin;
    setSkinForState(STATE_ERROR, std::move(skin));
}

void ValidationTextInput::setDefaultPromptProperties(const platform::ui::TextRendererProperties& properties)
{
    _defaultPrompt = properties;
    promptPropertiesChanged();
}

void ValidationTextInput::setErrorPromptProperties(const platform::ui::TextRendererProperties& properties)
{
    _errorPrompt = properties;
    promptPropertiesChanged();
}

void ValidationTextInput::promptPropertiesChanged()
{
    _promptPending = true;
    invalidate(INVALIDATION_FLAG_PROMPT_PROPERTIES);
}

void ValidationTextInput::setIsEnabled(bool value)
{
    // Enabling or disabling moves the state again, over what a write of the error set.
    if (value != isEnabled())
        _writtenWhileDisabled = false;
    TextInput::setIsEnabled(value);
}

QString ValidationTextInput::currentStateName() const
{
    if (!isEnabled() && !_writtenWhileDisabled)
        return STATE_DISABLED;
    if (_errorLook)
        return STATE_ERROR;
    // A write of false moves a disabled input to "enabled" too.
    if (!isEnabled())
        return STATE_ENABLED;
    return TextInput::currentStateName();
}

void ValidationTextInput::draw()
{
    if (_promptPending) {
        _shownPrompt = currentStateName() == STATE_ERROR ? _errorPrompt : _defaultPrompt;
        _promptPending = false;
    }
    TextInput::draw();
}

void ValidationTextInput::applyPromptProperties(platform::ui::TextRenderer& prompt)
{
    // The base applies its own prompt properties at every draw; the picked set goes on top.
    _shownPrompt.applyTo(prompt);
}

} // namespace dravik
