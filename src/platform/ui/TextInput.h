#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/TapTracker.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/TextRenderer.h"

#include <QHash>

#include <functional>

namespace platform::ui {

// A text field: a background skin by state, a prompt while it is empty and unfocused, and a text
// editor (the global one unless set) that edits the text. A tap gives it focus. States are
// "enabled", "disabled" and "focused"; a subclass may add its own through currentStateName().
// CHANGE, FOCUS_IN, FOCUS_OUT and ENTER come from the editor.
class TextInput : public Control {
    PARVEL_STYLE_SLOT(TextInput)
public:
    static inline const QString STATE_ENABLED = QStringLiteral("enabled");
    static inline const QString STATE_DISABLED = QStringLiteral("disabled");
    static inline const QString STATE_FOCUSED = QStringLiteral("focused");

    TextInput();
    ~TextInput() override;

    QString text() const;
    void setText(const QString& text);
    const QString& prompt() const { return _prompt; }
    void setPrompt(const QString& prompt);
    int maxChars() const { return _maxChars; }
    void setMaxChars(int value);
    const QString& restrict() const { return _restrict; }
    void setRestrict(const QString& value);
    bool displayAsPassword() const { return _password; }
    void setDisplayAsPassword(bool value);

    // -- skins
    void setBackgroundSkin(display::DisplayObjectPtr skin) { setSkinForState(QString(), std::move(skin)); }
    void setBackgroundDisabledSkin(display::DisplayObjectPtr skin) { setSkinForState(STATE_DISABLED, std::move(skin)); }
    void setBackgroundFocusedSkin(display::DisplayObjectPtr skin) { setSkinForState(STATE_FOCUSED, std::move(skin)); }
    void setSkinForState(const QString& state, display::DisplayObjectPtr skin);
    // Decides the skin of a state (given the skin shown so far); wins over the per-state skins.
    using StateToSkinFunction = std::function<display::DisplayObjectPtr(TextInput&, const QString& state,
                                                                        const display::DisplayObjectPtr& oldSkin)>;
    void setStateToSkinFunction(StateToSkinFunction f);
    const display::DisplayObjectPtr& currentSkin() const { return _currentSkin; }

    // -- prompt and editor
    using PromptFactory = std::function<TextRendererPtr()>;
    void setPromptFactory(PromptFactory factory);
    TextRendererProperties& promptProperties();
    const TextRendererPtr& promptRenderer() const { return _promptRenderer; }
    using EditorFactory = std::function<TextEditorPtr()>;
    void setTextEditorFactory(EditorFactory factory);
    TextEditorProperties& textEditorProperties();
    const TextEditorPtr& textEditor() const { return _editor; }

    QString currentState() const { return currentStateName(); }
    void setFocus();
    void clearFocus();
    bool hasFocus() const { return _editor && _editor->hasFocus(); }

    void setIsEnabled(bool value) override;

protected:
    void draw() override;
    // The state for skins and prompt properties.
    virtual QString currentStateName() const;
    // Runs when the prompt's properties are applied, after promptProperties (subclasses add theirs).
    virtual void applyPromptProperties(TextRenderer& prompt) { (void)prompt; }

private:
    void createEditor();
    void createPrompt();
    void refreshSkin();
    void onTouch(const std::shared_ptr<display::Event>& e);

    QString _pendingText;
    QString _prompt;
    int _maxChars = 0;
    QString _restrict;
    bool _password = false;
    QHash<QString, display::DisplayObjectPtr> _skins;
    StateToSkinFunction _stateToSkin;
    display::DisplayObjectPtr _currentSkin;
    QSizeF _skinSize;
    PromptFactory _promptFactory;
    TextRendererProperties _promptProperties;
    TextRendererPtr _promptRenderer;
    EditorFactory _editorFactory;
    TextEditorProperties _editorProperties;
    TextEditorPtr _editor;
    TapTracker _tap;
};

using TextInputPtr = std::shared_ptr<TextInput>;

} // namespace platform::ui
