#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/TextFormat.h"
#include "platform/ui/TextRenderer.h"

#include <QPointer>
#include <QRegularExpression>
#include <QWidget>

namespace platform::ui {

enum class SoftKeyboardType { Default, Email, Contact, Number, Url };

// Edits the text of a text input. It raises CHANGE on every change of the text, FOCUS_IN and
// FOCUS_OUT, and ENTER when the user confirms a single-line text.
class TextEditor : public Control {
public:
    static inline const QString FOCUS_IN = QStringLiteral("focusIn");
    static inline const QString FOCUS_OUT = QStringLiteral("focusOut");
    static inline const QString ENTER = QStringLiteral("enter");

    const QString& text() const { return _text; }
    // Filtered by restrict and cut to the maximum length.
    void setText(const QString& text);
    int maxChars() const { return _maxChars; }
    void setMaxChars(int value);
    // A character class ("0-9", "a-zA-Z ") of the characters allowed; empty allows all.
    const QString& restrict() const { return _restrict; }
    void setRestrict(const QString& value);
    bool displayAsPassword() const { return _password; }
    void setDisplayAsPassword(bool value);
    bool multiline() const { return _multiline; }
    void setMultiline(bool value);
    SoftKeyboardType softKeyboardType() const { return _keyboard; }
    void setSoftKeyboardType(SoftKeyboardType value);
    // Whether the soft keyboard may suggest, correct and learn what is typed (off for card data).
    bool autoCorrect() const { return _autoCorrect; }
    void setAutoCorrect(bool value);
    bool isEditable() const { return _editable; }
    void setIsEditable(bool value);

    // Text look.
    const QString& fontFamily() const { return _fontFamily; }
    void setFontFamily(const QString& face);
    bool fontBold() const { return _bold; }
    void setFontBold(bool value);
    double fontSize() const { return _fontSize; }
    void setFontSize(double value);
    quint32 color() const { return _color; }
    void setColor(quint32 value);
    TextAlign textAlign() const { return _align; }
    void setTextAlign(TextAlign value);

    virtual void setFocus() = 0;
    virtual void clearFocus() = 0;
    virtual bool hasFocus() const = 0;

    // One editor has focus at a time: its native widget stands above the whole stage, so
    // whatever opens over it (a modal pop-up or alert) clears it first.
    static std::shared_ptr<TextEditor> focusedEditor();
    static void clearFocusedEditor();

    QString filter(const QString& text) const;

protected:
    // Call on taking focus, before announcing it: the editor that had it loses it.
    void takeFocusFromOthers();
    // The text changed by the user: filtered, stored and announced.
    void userChangedText(const QString& text);
    ElementFormat format() const { return ElementFormat(_fontFamily, _fontSize, _color, _bold); }

private:
    QString _text;
    int _maxChars = 0;
    QString _restrict;
    QRegularExpression _disallowed;
    bool _password = false;
    bool _multiline = false;
    SoftKeyboardType _keyboard = SoftKeyboardType::Default;
    bool _autoCorrect = true;
    bool _editable = true;
    QString _fontFamily;
    bool _bold = false;
    double _fontSize = 12;
    quint32 _color = 0x000000;
    TextAlign _align = TextAlign::Left;
};

using TextEditorPtr = std::shared_ptr<TextEditor>;

// What an owner or a style sets on an editor; unset fields keep the editor's values.
struct TextEditorProperties {
    std::optional<QString> fontFamily;
    std::optional<bool> fontBold;
    std::optional<double> fontSize;
    std::optional<quint32> color;
    std::optional<TextAlign> textAlign;
    std::optional<SoftKeyboardType> softKeyboardType;
    std::optional<bool> multiline;
    std::optional<bool> autoCorrect;

    void applyTo(TextEditor& editor) const;
};

// The native editor: while it has focus a real QLineEdit (or QPlainTextEdit when multi-line) sits
// on the native overlay exactly over the control, and what the user types flows back into it.
// Without focus the text is drawn on the stage.
class NativeTextEditor : public TextEditor {
public:
    NativeTextEditor();
    ~NativeTextEditor() override;

    void setFocus() override;
    void clearFocus() override;
    bool hasFocus() const override { return !_widget.isNull(); }
    // The native widget while focused (a QLineEdit or QPlainTextEdit).
    QWidget* nativeWidget() const { return _widget; }

    void render(display::Painter& painter) override;
    void dispose() override;

protected:
    void draw() override;

private:
    void createWidget();
    void destroyWidget();
    void placeWidget();
    QString shownText() const;

    std::shared_ptr<TextRenderer> _renderer;
    QPointer<QWidget> _widget;
};

} // namespace platform::ui
