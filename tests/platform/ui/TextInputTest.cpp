/*
 * Tests the text input, which draws its text on the stage while idle and puts a native Qt widget
 * over itself while focused. The fixture connects both sides: a host widget with the overlay layer
 * that holds native editors, and an offscreen stage with the input. Tests focus the input by touch
 * or by call, type into the Qt widget, and check that text, events, state and the number of native
 * widgets agree. The later fixture puts two inputs on a form and runs one set of checks over
 * different ways for the first to lose the focus.
 */
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/runtime/NativeOverlayLayer.h"
#include "platform/ui/NativeOverlay.h"
#include "platform/ui/PickerList.h"
#include "platform/ui/PopUpManager.h"
#include "platform/ui/TextInput.h"
#include "support/OffscreenStage.h"
#include "support/TouchDriver.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace platform;
using namespace platform::ui;

namespace {

class TextInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(400, 600);
        host.show();
        // Installed before an input can take the focus, so that its editor finds a layer to place
        // its widget in. TearDown removes the same layer, which is a member and is destroyed with
        // the fixture.
        NativeOverlay::install(&layer);
        input->setBackgroundSkin(std::make_shared<display::Quad>(10, 10, 0xFFFFFF));
        input->setSize(300, 60);
        input->setPosition(50, 200);
        input->setPadding(10);
        input->setPrompt(QStringLiteral("Write a message"));
        input->addEventListener(display::Event::CHANGE, [this](const mvc::EventPtr&) { ++changes; });
        input->addEventListener(TextEditor::FOCUS_IN, [this](const mvc::EventPtr&) { ++focusIns; });
        input->addEventListener(TextEditor::FOCUS_OUT, [this](const mvc::EventPtr&) { ++focusOuts; });
        screen.stage()->addChild(input);
        screen.render();
    }
    void TearDown() override { NativeOverlay::uninstall(&layer); }

    QWidget host;
    // Declared after the host it points to, so it is also destroyed before it.
    runtime::NativeOverlayLayer layer { &host };
    test::OffscreenStage screen { 400, 600 };
    test::TouchDriver touch { screen.stage() };
    TextInputPtr input = std::make_shared<TextInput>();
    int changes = 0;
    int focusIns = 0;
    int focusOuts = 0;
};

TEST_F(TextInputTest, NativeEditorAppearsOverTheInputAndItsTextComesBack)
{
    EXPECT_EQ(input->currentState(), TextInput::STATE_ENABLED);
    EXPECT_TRUE(input->promptRenderer()->visible());
    EXPECT_EQ(layer.count(), 0);

    // The centre of the input, which covers x 50 to 350 and y 200 to 260.
    touch.tap({ 200, 230 });
    EXPECT_EQ(focusIns, 1);
    EXPECT_EQ(input->currentState(), TextInput::STATE_FOCUSED);
    auto* editor = dynamic_cast<NativeTextEditor*>(input->textEditor().get());
    ASSERT_TRUE(editor);
    auto* line = qobject_cast<QLineEdit*>(editor->nativeWidget());
    ASSERT_TRUE(line);
    // Asserted first because the rectangle is dereferenced on the next line.
    ASSERT_TRUE(layer.contains(line));
    const QRectF rect = *layer.rectOf(line);
    EXPECT_NEAR(rect.left(), 60, 0.5); // inside the padding
    EXPECT_NEAR(rect.width(), 280, 0.5);
    EXPECT_GE(rect.top(), 200);
    EXPECT_LE(rect.bottom(), 260);

    QTest::keyClicks(line, QStringLiteral("Gold ring"));
    EXPECT_EQ(input->text(), QStringLiteral("Gold ring"));
    // Nine characters with the space, so one change for each key.
    EXPECT_EQ(changes, 9);

    input->clearFocus();
    EXPECT_EQ(focusOuts, 1);
    EXPECT_EQ(layer.count(), 0);
    screen.render();
    // The prompt gives way to text, not to focus: it stays hidden after the focus has gone because
    // the input is no longer empty.
    EXPECT_FALSE(input->promptRenderer()->visible());
    EXPECT_EQ(input->currentState(), TextInput::STATE_ENABLED);
}

TEST_F(TextInputTest, RestrictAndMaximumLengthHoldForTypedText)
{
    input->setRestrict(QStringLiteral("0-9"));
    input->setMaxChars(4);
    input->setFocus();
    auto* line = qobject_cast<QLineEdit*>(dynamic_cast<NativeTextEditor*>(input->textEditor().get())->nativeWidget());
    ASSERT_TRUE(line);
    // The letters are refused, 1 to 4 fill the limit, and 5 is refused as well. The widget is
    // checked along with the input, since the user must not see characters that the input has
    // dropped.
    QTest::keyClicks(line, QStringLiteral("1a2b345"));
    EXPECT_EQ(input->text(), QStringLiteral("1234"));
    EXPECT_EQ(line->text(), QStringLiteral("1234"));
}

TEST_F(TextInputTest, MultilineEditorAndPasswordDisplay)
{
    // Set before the focus is taken; the native widget is then a QPlainTextEdit instead of a
    // QLineEdit.
    input->textEditorProperties().multiline = true;
    input->setFocus();
    auto* editor = dynamic_cast<NativeTextEditor*>(input->textEditor().get());
    auto* plain = qobject_cast<QPlainTextEdit*>(editor->nativeWidget());
    ASSERT_TRUE(plain);
    QTest::keyClicks(plain, QStringLiteral("Happy"));
    EXPECT_EQ(input->text(), QStringLiteral("Happy"));
    input->clearFocus();

    auto secret = std::make_shared<TextInput>();
    secret->setDisplayAsPassword(true);
    secret->setText(QStringLiteral("hunter2"));
    screen.stage()->addChild(secret);
    secret->setFocus();
    auto* line = qobject_cast<QLineEdit*>(dynamic_cast<NativeTextEditor*>(secret->textEditor().get())->nativeWidget());
    ASSERT_TRUE(line);
    // Password display changes just what the widget echoes; text() still returns the real
    // characters.
    EXPECT_EQ(line->echoMode(), QLineEdit::Password);
    EXPECT_EQ(secret->text(), QStringLiteral("hunter2"));
}

TEST_F(TextInputTest, ADigitFieldWithoutCorrectionAsksTheKeyboardForNoSuggestions)
{
    input->textEditorProperties().softKeyboardType = SoftKeyboardType::Number;
    input->textEditorProperties().autoCorrect = false;
    input->setFocus();
    auto* line = qobject_cast<QLineEdit*>(dynamic_cast<NativeTextEditor*>(input->textEditor().get())->nativeWidget());
    ASSERT_TRUE(line);
    const Qt::InputMethodHints hints = line->inputMethodHints();
    EXPECT_TRUE(hints.testFlag(Qt::ImhDigitsOnly));
    EXPECT_TRUE(hints.testFlag(Qt::ImhNoPredictiveText));
    // This hint is expected along with the one against predictions once correction is off.
    EXPECT_TRUE(hints.testFlag(Qt::ImhSensitiveData));
    input->clearFocus();

    // Left as it is, a field lets the keyboard help.
    auto plain = std::make_shared<TextInput>();
    screen.stage()->addChild(plain);
    plain->setFocus();
    auto* other = qobject_cast<QLineEdit*>(dynamic_cast<NativeTextEditor*>(plain->textEditor().get())->nativeWidget());
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->inputMethodHints().testFlag(Qt::ImhNoPredictiveText));
}

TEST_F(TextInputTest, DisabledInputTakesNoFocus)
{
    input->setIsEnabled(false);
    // The same tap focuses an enabled input in the first test, so here the disabled state is what
    // blocks it.
    touch.tap({ 200, 230 });
    EXPECT_EQ(focusIns, 0);
    EXPECT_EQ(input->currentState(), TextInput::STATE_DISABLED);
}

// Native widgets stand above the whole stage, so only the one focused editor may have one; the
// others draw their text on the stage. Two inputs on a form: A focused with typed text, then
// something moves the focus on.
class TextFocus : public TextInputTest {
public:
    using TextInputTest::screen;
    using TextInputTest::touch;
    using TextInputTest::input;

protected:
    void SetUp() override
    {
        TextInputTest::SetUp();
        // The input moves from the stage to the form, so that a case can take both inputs off the
        // stage in one step.
        screen.stage()->removeChild(input);
        form->addChild(input);
        second->setBackgroundSkin(std::make_shared<display::Quad>(10, 10, 0xFFFFFF));
        second->setSize(300, 60);
        second->setPosition(50, 300);
        second->setPadding(10);
        second->setPrompt(QStringLiteral("Your city"));
        form->addChild(second);
        screen.stage()->addChild(form);
        screen.render();
        input->setFocus();
        QTest::keyClicks(widgetOf(*input), QStringLiteral("Ruby"));
        // Counting starts here, so a test sees just the focus losses caused by its own move.
        focusOuts = 0;
    }
    static QWidget* widgetOf(const TextInput& field)
    {
        // Gives null when the field has no native text editor, so the result can go straight into
        // a membership check.
        auto* editor = dynamic_cast<NativeTextEditor*>(field.textEditor().get());
        return editor ? editor->nativeWidget() : nullptr;
    }
    // Dark pixels of typed text inside an input's box, as the stage draws it.
    int inkIn(const TextInput& field)
    {
        const QImage& img = screen.render();
        // Shrunk by 2 px on each side to keep the edges of the box out of the count. QRect's right
        // and bottom are inclusive, hence the <= in the loops.
        const QRect box = field.getBounds(nullptr).toRect().adjusted(2, 2, -2, -2);
        int ink = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                ink += qGray(img.pixel(x, y)) < 128;
        return ink;
    }

public:
    // Public, like the inherited members re-exported above, because the moves are free lambdas
    // that reach the fixture through a reference.
    std::shared_ptr<display::Sprite> form = std::make_shared<display::Sprite>();
    TextInputPtr second = std::make_shared<TextInput>();
};

// One way of moving the focus on, with its expected outcome: either the second input is focused or
// nothing is.
struct FocusMove {
    const char* name;
    std::function<void(TextFocus&)> act;
    bool secondFocused; // else nothing is
};

class FocusMoves : public TextFocus, public ::testing::WithParamInterface<FocusMove> {};

TEST_P(FocusMoves, LeaveOneNativeWidgetAtMostAndTheTextOnTheStage)
{
    ASSERT_TRUE(input->hasFocus());
    ASSERT_EQ(layer.count(), 1);
    // While the widget is up, the stage must leave the text out, or it would be drawn twice.
    ASSERT_EQ(inkIn(*input), 0) << "the stage draws the text under the native widget";

    GetParam().act(*this);
    // The stage draws the text again in a render, so one is needed between the move and the
    // checks.
    screen.render();

    EXPECT_FALSE(input->hasFocus());
    EXPECT_EQ(focusOuts, 1);
    EXPECT_EQ(input->currentState(), TextInput::STATE_ENABLED);
    EXPECT_EQ(input->text(), QStringLiteral("Ruby"));
    EXPECT_EQ(second->hasFocus(), GetParam().secondFocused);
    // The shared record of the focused editor has to agree with what the inputs report about
    // themselves.
    EXPECT_EQ(TextEditor::focusedEditor() != nullptr, GetParam().secondFocused);
    EXPECT_EQ(layer.count(), GetParam().secondFocused ? 1 : 0);
    if (GetParam().secondFocused) {
        EXPECT_TRUE(layer.contains(widgetOf(*second)));
    }
    // Two of the moves end with the form off the stage, where there is nothing to draw and ink
    // cannot be expected.
    if (input->stage()) {
        EXPECT_GT(inkIn(*input), 0) << "the typed text is not drawn on the stage again";
    }
}

// The first two moves hand the focus to the second input, whose box is centred at (200, 330); the
// others leave nothing focused. All of them must end with exactly one FOCUS_OUT and the typed text
// kept.
INSTANTIATE_TEST_SUITE_P(TextInput, FocusMoves,
    ::testing::Values(
        FocusMove { "TapOnAnotherInput", [](TextFocus& t) { t.touch.tap({ 200, 330 }); }, true },
        FocusMove { "AnotherInputTakesFocus", [](TextFocus& t) { t.second->setFocus(); }, true },
        FocusMove { "FocusedEditorCleared", [](TextFocus&) { TextEditor::clearFocusedEditor(); }, false },
        FocusMove { "FormTakenOffTheStage", [](TextFocus& t) { t.screen.stage()->removeChild(t.form); }, false },
        // The drop-down lies over the form; a native widget would stand over it.
        FocusMove { "APickerOpensItsList",
            [](TextFocus& t) {
                // The list needs a root to open on. It is set for this case alone and cleared at
                // its end, because the stage goes away with the fixture.
                PopUpManager::setRoot(t.screen.stage());
                auto picker = std::make_shared<PickerList>();
                picker->setDataProvider(std::make_shared<ListCollection>(
                    std::vector<ListItem> { ListItem::fromMap({ { QStringLiteral("title"), QStringLiteral("7") } }) }));
                picker->setLabelField(QStringLiteral("title"));
                picker->setButtonFactory([] {
                    auto b = std::make_shared<Button>();
                    b->setDefaultSkin(std::make_shared<display::Quad>(300, 40, 0xDDDDDD));
                    return b;
                });
                picker->setPosition(50, 120);
                t.form->addChild(picker);
                // Lays the picker out before its list is opened.
                t.screen.render();
                picker->openList();
                ASSERT_TRUE(picker->isOpen());
                // The list is closed again before the common checks run, so they also show that
                // closing it does not give the focus back.
                picker->closeList();
                PopUpManager::setRoot(nullptr);
            },
            false },
        FocusMove { "FocusedAgainOffTheStage",
            [](TextFocus& t) {
                t.screen.stage()->removeChild(t.form);
                // Removing the form has already ended the focus. Asking for it again without a
                // stage must bring up no widget and raise no second FOCUS_OUT.
                t.input->setFocus();
            },
            false }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
