/*
 * Holds the text and look of an editor and, during focus, lets a real Qt widget do the typing.
 * Text from code and from the user takes the same path: it is filtered, compared with the stored
 * text, stored and announced. The existence of the widget is what focus means here, so creating
 * and destroying it are the focus changes. A shared weak slot remembers the last editor to take
 * focus, which lets a new one push out the old. Drawing shows the text on the stage without focus
 * and keeps the widget over the control with it.
 */
#include "platform/ui/TextEditor.h"

#include "platform/display/Stage.h"
#include "platform/logging/Log.h"
#include "platform/ui/FontLibrary.h"
#include "platform/runtime/NativeOverlayLayer.h"
#include "platform/ui/NativeOverlay.h"
#include "platform/util/TextCut.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <cmath>

namespace platform::ui {

// -- TextEditor

namespace {
std::weak_ptr<TextEditor>& focusedSlot()
{
    // Weak, so remembering an editor does not keep it alive.
    static std::weak_ptr<TextEditor> editor;
    return editor;
}
}

std::shared_ptr<TextEditor> TextEditor::focusedEditor()
{
    // The slot is not emptied when focus is lost, so the remembered editor counts just while it
    // still has focus.
    auto editor = focusedSlot().lock();
    return editor && editor->hasFocus() ? editor : nullptr;
}

void TextEditor::clearFocusedEditor()
{
    if (auto editor = focusedEditor())
        editor->clearFocus();
}

void TextEditor::takeFocusFromOthers()
{
    // The previous editor is read before the slot is overwritten, as afterwards it could no longer
    // be found. Its FOCUS_OUT goes out before the new editor has a widget, so listeners see no
    // focused editor at that moment.
    auto previous = focusedEditor();
    focusedSlot() = std::static_pointer_cast<TextEditor>(weak_from_this().lock());
    if (previous && previous.get() != this)
        previous->clearFocus();
}

void TextEditor::setText(const QString& text)
{
    // The comparison uses the filtered text. With a limit of 3 and "abc" stored, "abcd" filters to
    // "abc" and raises no CHANGE.
    const QString filtered = filter(text);
    if (_text == filtered)
        return;
    _text = filtered;
    invalidate(INVALIDATION_FLAG_DATA);
    dispatchEventWith(display::Event::CHANGE);
}

void TextEditor::userChangedText(const QString& text)
{
    setText(text);
}

QString TextEditor::filter(const QString& text) const
{
    // The cut comes last so that removed characters do not use up the limit. With restrict "0-9"
    // and a limit of 3, "1a2b3c4" becomes "1234" and then "123"; cutting first would leave "12".
    QString out = text;
    if (!_multiline)
        out.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    if (_disallowed.isValid() && !_restrict.isEmpty())
        out.remove(_disallowed);
    if (_maxChars > 0)
        out = util::leftWhole(out, _maxChars);
    return out;
}

void TextEditor::setMaxChars(int value)
{
    // Zero means no limit, and negative values become zero. Setting the text again applies the new
    // limit to what is already there, with a CHANGE if that shortens it.
    _maxChars = std::max(0, value);
    setText(_text);
}

void TextEditor::setRestrict(const QString& value)
{
    _restrict = value;
    // A default expression is valid but matches only the empty string, so after an invalid pattern
    // the filter removes nothing.
    _disallowed = QRegularExpression();
    if (!value.isEmpty()) {
        // The class is negated to match what must go: "0-9" becomes "[^0-9]".
        QRegularExpression re(QStringLiteral("[^") + value + QStringLiteral("]"));
        if (re.isValid())
            _disallowed = re;
        else
            logging::Log::getLogger().warn(QStringLiteral("Ignoring an invalid restrict pattern"), { value });
    }
    setText(_text);
}

// An equal value returns before invalidating, so an owner can apply its properties on every draw
// without causing another one.
#define PARVEL_EDITOR_SETTER(Name, Type, field)                                                          \
    void TextEditor::Name(Type value)                                                                    \
    {                                                                                                    \
        if (field == value)                                                                              \
            return;                                                                                      \
        field = value;                                                                                   \
        invalidate(INVALIDATION_FLAG_STYLES);                                                            \
    }
PARVEL_EDITOR_SETTER(setDisplayAsPassword, bool, _password)
PARVEL_EDITOR_SETTER(setMultiline, bool, _multiline)
PARVEL_EDITOR_SETTER(setSoftKeyboardType, SoftKeyboardType, _keyboard)
PARVEL_EDITOR_SETTER(setAutoCorrect, bool, _autoCorrect)
PARVEL_EDITOR_SETTER(setIsEditable, bool, _editable)
PARVEL_EDITOR_SETTER(setFontFamily, const QString&, _fontFamily)
PARVEL_EDITOR_SETTER(setFontBold, bool, _bold)
PARVEL_EDITOR_SETTER(setFontSize, double, _fontSize)
PARVEL_EDITOR_SETTER(setColor, quint32, _color)
PARVEL_EDITOR_SETTER(setTextAlign, TextAlign, _align)
#undef PARVEL_EDITOR_SETTER

void TextEditorProperties::applyTo(TextEditor& editor) const
{
    // Goes through the setters, so a field that is set but equal to the editor's value invalidates
    // nothing.
    if (fontFamily)
        editor.setFontFamily(*fontFamily);
    if (fontBold)
        editor.setFontBold(*fontBold);
    if (fontSize)
        editor.setFontSize(*fontSize);
    if (color)
        editor.setColor(*color);
    if (textAlign)
        editor.setTextAlign(*textAlign);
    if (softKeyboardType)
        editor.setSoftKeyboardType(*softKeyboardType);
    if (multiline)
        editor.setMultiline(*multiline);
    if (autoCorrect)
        editor.setAutoCorrect(*autoCorrect);
}

// -- NativeTextEditor

namespace {
Qt::Alignment qtAlign(TextAlign a)
{
    switch (a) {
    case TextAlign::Center:
        return Qt::AlignHCenter;
    case TextAlign::Right:
        return Qt::AlignRight;
    // Justify also ends up here and is aligned left.
    default:
        return Qt::AlignLeft;
    }
}

Qt::InputMethodHints hints(SoftKeyboardType k, bool password, bool autoCorrect)
{
    Qt::InputMethodHints h = Qt::ImhNone;
    switch (k) {
    case SoftKeyboardType::Email:
        h = Qt::ImhEmailCharactersOnly;
        break;
    case SoftKeyboardType::Contact:
        h = Qt::ImhDialableCharactersOnly;
        break;
    case SoftKeyboardType::Number:
        h = Qt::ImhDigitsOnly;
        break;
    case SoftKeyboardType::Url:
        h = Qt::ImhUrlCharactersOnly;
        break;
    case SoftKeyboardType::Default:
        break;
    }
    // These flags are added to the keyboard kind rather than replacing it: a Number password keeps
    // digits only and also hides its text and turns off prediction.
    if (password)
        h |= Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText;
    if (!autoCorrect)
        h |= Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase;
    return h;
}
}

NativeTextEditor::NativeTextEditor()
{
    _renderer = std::make_shared<TextRenderer>();
    // The renderer gets its format, wrapping and alignment from this editor in draw, not from a
    // style provider.
    _renderer->setStyleProvider(nullptr);
    addChild(_renderer);
    addEventListener(display::Event::REMOVED_FROM_STAGE, [this](const mvc::EventPtr&) { clearFocus(); });
}

NativeTextEditor::~NativeTextEditor()
{
    // Removes the widget without raising FOCUS_OUT, unlike clearFocus.
    destroyWidget();
}

QString NativeTextEditor::shownText() const
{
    // One bullet for each 16-bit unit of the text, so "abcd" shows four.
    return displayAsPassword() ? QString(text().size(), QChar(0x2022)) : text();
}

void NativeTextEditor::draw()
{
    _renderer->setElementFormat(format());
    _renderer->setWordWrap(multiline());
    _renderer->setTextAlign(textAlign());
    _renderer->setText(shownText());
    // Hidden during focus, or the text would appear both on the stage and in the widget.
    _renderer->setVisible(!hasFocus());
    if (explicitWidth())
        _renderer->setWidth(*explicitWidth());
    _renderer->validate();
    // One line of the font's height even when empty, so inputs size before any text.
    const double lineHeight = std::ceil(QFontMetricsF(format().font()).height());
    saveMeasurements(_renderer->width(), std::max(lineHeight, _renderer->height()));
    // Single-line text is centred vertically: a height of 40 and a text height of 16 give y = 12.
    // Text taller than the control starts at 0, not above it.
    if (multiline())
        _renderer->setPosition(0, 0);
    else
        _renderer->setPosition(0, std::max(0.0, (height() - _renderer->height()) / 2));
    if (hasFocus())
        placeWidget();
}

void NativeTextEditor::setFocus()
{
    // Off the stage it has no place for a native widget, and nothing would take it away.
    if (hasFocus() || !isEditable() || !isEnabled() || !stage())
        return;
    if (!NativeOverlay::layer()) {
        logging::Log::getLogger().warn(QStringLiteral("No native overlay: the text editor cannot take focus"));
        return;
    }
    // The old editor gives up focus before this one has a widget, so two widgets never compete.
    // FOCUS_IN comes last, when hasFocus is already true for its listeners.
    takeFocusFromOthers();
    createWidget();
    invalidate(INVALIDATION_FLAG_FOCUS);
    dispatchEventWith(FOCUS_IN);
}

void NativeTextEditor::clearFocus()
{
    if (!hasFocus())
        return;
    // The widget goes before the event, so a FOCUS_OUT listener that calls clearFocus again
    // returns at once.
    destroyWidget();
    invalidate(INVALIDATION_FLAG_FOCUS);
    dispatchEventWith(FOCUS_OUT);
}

void NativeTextEditor::createWidget()
{
    runtime::NativeOverlayLayer* layer = NativeOverlay::layer();
    // In stage pixels here; the layer scales it with the stage.
    const QFont font = format().font();
    // The alpha bits are set because the colour carries only 24 bits; name() then gives the style
    // sheet form, 0x3366CC as "#3366cc".
    const QString colour = QColor::fromRgb(static_cast<QRgb>(color() | 0xFF000000u)).name();
    const QString sheet = QStringLiteral("background: transparent; border: none; color: %1;").arg(colour);
    // The handlers hold the editor weakly. The widget is deleted later than the editor lets go of
    // it, so a signal may find no editor and must then do nothing.
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    auto self = [weak]() { return std::dynamic_pointer_cast<NativeTextEditor>(weak.lock()); };
    if (multiline()) {
        auto* edit = new QPlainTextEdit();
        edit->setPlainText(text());
        edit->setFont(font);
        edit->setStyleSheet(sheet);
        edit->setFrameStyle(QFrame::NoFrame);
        edit->setInputMethodHints(hints(softKeyboardType(), false, autoCorrect()));
        // Connected after the first text is set, since textChanged also fires for changes made by
        // code. That is also why the correction below blocks signals: it would otherwise enter
        // this handler again.
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [self, edit] {
            logging::guard("text editor change", [&] {
                auto me = self();
                if (!me)
                    return;
                me->userChangedText(edit->toPlainText());
                // Compared after CHANGE has been sent, so text replaced by a listener reaches the
                // widget as well as text cut by the filter.
                if (edit->toPlainText() != me->text()) {
                    // Keep the widget within the limits the control applies.
                    const QSignalBlocker block(edit);
                    edit->setPlainText(me->text());
                    edit->moveCursor(QTextCursor::End);
                }
            });
        });
        _widget = edit;
    } else {
        auto* edit = new QLineEdit();
        edit->setText(text());
        edit->setFont(font);
        edit->setStyleSheet(sheet);
        edit->setFrame(false);
        edit->setAlignment(qtAlign(textAlign()) | Qt::AlignVCenter);
        edit->setEchoMode(displayAsPassword() ? QLineEdit::Password : QLineEdit::Normal);
        // No length of the widget's own: it would count 16-bit units and could keep half a
        // character; the limit is the control's, applied as the text changes.
        edit->setInputMethodHints(hints(softKeyboardType(), displayAsPassword(), autoCorrect()));
        // textEdited fires for the user's edits and not for setText, unlike the signal used for
        // the multi-line widget.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [self, edit](const QString& value) {
            logging::guard("text editor change", [&] {
                auto me = self();
                if (!me)
                    return;
                me->userChangedText(value);
                if (value != me->text()) {
                    const QSignalBlocker block(edit);
                    edit->setText(me->text());
                }
            });
        });
        QObject::connect(edit, &QLineEdit::returnPressed, edit, [self] {
            logging::guard("text editor enter", [&] {
                if (auto me = self())
                    me->dispatchEventWith(ENTER);
            });
        });
        _widget = edit;
    }
    layer->add(_widget, getBounds(nullptr), runtime::NativeOverlayLayer::fontOfStagePixels(fontSize()));
    _widget->show();
    _widget->setFocus(Qt::OtherFocusReason);
    // Its place is updated while it is drawn: every frame walks it.
    if (stage())
        stage()->keepDrawing(shared_from_this());
}

void NativeTextEditor::destroyWidget()
{
    if (_widget) {
        if (stage())
            stage()->stopDrawing(this);
        QWidget* w = _widget;
        // Cleared before the rest of the removal, so hasFocus is already false and a second call
        // finds nothing to do.
        _widget = nullptr;
        if (auto* layer = NativeOverlay::layer())
            layer->remove(w);
        // Hidden now but deleted from the event loop, because this can run inside one of the
        // widget's own signals, as when an ENTER listener clears focus. Deleting it here would
        // destroy the sender during its signal.
        w->hide();
        w->deleteLater();
    }
}

void NativeTextEditor::placeWidget()
{
    if (!_widget)
        return;
    auto* layer = NativeOverlay::layer();
    const QRectF rect = getBounds(nullptr);
    // Runs on every rendered frame, so the layer is told only when the rectangle differs.
    if (layer && layer->rectOf(_widget) != rect)
        layer->setRect(_widget, rect);
}

void NativeTextEditor::render(display::Painter& painter)
{
    Control::render(painter);
    // The control may have moved without being invalidated (a scrolling form).
    placeWidget();
}

void NativeTextEditor::dispose()
{
    // The destructor calls this again later and then finds no widget.
    destroyWidget();
    TextEditor::dispose();
}

} // namespace platform::ui
