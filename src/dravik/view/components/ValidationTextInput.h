#pragma once

#include "platform/ui/TextInput.h"
#include "platform/ui/TextRenderer.h"

#include <QStringList>

namespace dravik {

// The text input of every order and account form: the toolkit's input with a fourth state,
// "error", in which it shows its error background and error prompt. A form sets the error on
// each input that fails its check and clears it when the shopper focuses the input again.
//
// The prompt's look follows the state only when the error is written (or a prompt set is
// replaced): a focus change alone leaves the prompt as it was.
class ValidationTextInput : public platform::ui::TextInput {
    PARVEL_STYLE_SLOT(ValidationTextInput)
public:
    static inline const QString STATE_ERROR = QStringLiteral("error");
    static inline const QString INVALIDATION_FLAG_PROMPT_PROPERTIES = QStringLiteral("promptProperties");

    ValidationTextInput();

    void setIsEnabled(bool value) override;

    static const QStringList& stateNames();

    bool error() const { return _error; }
    void setError(bool value);

    const platform::display::DisplayObjectPtr& backgroundErrorSkin() const { return _backgroundErrorSkin; }
    void setBackgroundErrorSkin(platform::display::DisplayObjectPtr skin);

    // Applied to the prompt outside and inside the "error" state.
    const platform::ui::TextRendererProperties& defaultPromptProperties() const { return _defaultPrompt; }
    void setDefaultPromptProperties(const platform::ui::TextRendererProperties& properties);
    const platform::ui::TextRendererProperties& errorPromptProperties() const { return _errorPrompt; }
    void setErrorPromptProperties(const platform::ui::TextRendererProperties& properties);

protected:
    void draw() override;
    // "error" from a write of true until the input is focused or the error written false; a write
    // on a disabled input moves it to "error" or "enabled" until it is enabled or disabled again.
    QString currentStateName() const override;
    void applyPromptProperties(platform::ui::TextRenderer& prompt) override;

private:
    void promptPropertiesChanged();

    bool _error = false;
    bool _errorLook = false;
    bool _writtenWhileDisabled = false;
    platform::display::DisplayObjectPtr _backgroundErrorSkin;
    platform::ui::TextRendererProperties _defaultPrompt;
    platform::ui::TextRendererProperties _errorPrompt;
    // The set picked when the prompt's properties were last asked for.
    platform::ui::TextRendererProperties _shownPrompt;
    bool _promptPending = true;
};

using ValidationTextInputPtr = std::shared_ptr<ValidationTextInput>;

} // namespace dravik
