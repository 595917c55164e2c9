/*
 * Drives a themed text input through its enabled, disabled, focused and error states and checks
 * both the state it reports and the look it draws. The fixture installs a native overlay, puts one
 * input on a themed stage and draws a frame. Each test then changes that input, draws again and
 * reads the state name, the prompt colour or a border pixel. A change shows in the look only once
 * a frame has been drawn, so a frame stands between each change and its check.
 */
#include "support/ThemedStage.h"

#include "dravik/theme/OrderStyleNames.h"
#include "dravik/view/components/ValidationTextInput.h"

#include "platform/runtime/NativeOverlayLayer.h"
#include "platform/ui/NativeOverlay.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace dravik;

namespace {

constexpr quint32 GREY = 0x6E6E6E;
constexpr quint32 AMBER = 0xFFBE15;

class ValidationTextInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(themed.profile.screenWidth, themed.profile.screenHeight);
        platform::ui::NativeOverlay::install(&layer);
        input->setPrompt("Name");
        input->setStyleName(OrderStyleNames::ITEM_ORDER_INPUT_STYLE_NAME);
        input->setPosition(50, 100);
        themed.stage()->addChild(input);
        themed.frames(1);
    }
    void TearDown() override
    {
        // Focus goes while the overlay is still installed; the other order would take the layer
        // away from an input that still has focus.
        input->clearFocus();
        platform::ui::NativeOverlay::uninstall(&layer);
    }
    quint32 promptColour() const { return input->promptRenderer()->elementFormat().color; }
    // A point on the background's border, where the normal and the error skin differ.
    QColor border()
    {
        themed.frames(1);
        return themed.screen.pixel(qRound(input->x() + input->width() / 2), qRound(input->y() + 1));
    }

    test::ThemedStage themed { "androidphone" };
    QWidget host;
    platform::runtime::NativeOverlayLayer layer { &host };
    ValidationTextInputPtr input = std::make_shared<ValidationTextInput>();
};

TEST_F(ValidationTextInputTest, TheStatesAndTheirLooks)
{
    EXPECT_EQ(ValidationTextInput::stateNames(), (QStringList { "enabled", "disabled", "focused", "error" }));
    EXPECT_EQ(input->currentState(), "enabled");
    EXPECT_EQ(promptColour(), GREY);
    const QColor normal = border();

    // The prompt colour follows the error flag, not the state: an input disabled in error reports
    // "disabled" but keeps the amber prompt.
    struct Step {
        const char* action;
        std::function<void()> run;
        QString state;
        quint32 prompt;
        bool errorLook;
    };
    // The steps share one input and build on each other, so their order matters. "enabled in
    // error", for example, ends in "error" only because the step before it set the error.
    const std::vector<Step> steps {
        { "error set", [&] { input->setError(true); }, "error", AMBER, true },
        { "error set twice", [&] { input->setError(true); }, "error", AMBER, true },
        { "focused while in error", [&] { input->setFocus(); }, "focused", AMBER, false },
        { "the form clears it while focused", [&] { input->setError(false); }, "focused", GREY, false },
        { "focus leaves", [&] { input->clearFocus(); }, "enabled", GREY, false },
        { "cleared without an error", [&] { input->setError(false); }, "enabled", GREY, false },
        { "error set again", [&] { input->setError(true); }, "error", AMBER, true },
        { "cleared", [&] { input->setError(false); }, "enabled", GREY, false },
        // A write of the error moves a disabled input too; enabling or disabling moves it again.
        { "disabled", [&] { input->setIsEnabled(false); }, "disabled", GREY, false },
        { "error set while disabled", [&] { input->setError(true); }, "error", AMBER, true },
        { "error cleared while disabled", [&] { input->setError(false); }, "enabled", GREY, false },
        { "error set again while disabled", [&] { input->setError(true); }, "error", AMBER, true },
        { "enabled in error", [&] { input->setIsEnabled(true); }, "error", AMBER, true },
        { "disabled in error", [&] { input->setIsEnabled(false); }, "disabled", AMBER, false },
        { "enabled again", [&] { input->setIsEnabled(true); }, "error", AMBER, true },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.action);
        s.run();
        themed.frames(1);
        EXPECT_EQ(input->currentState(), s.state);
        EXPECT_EQ(promptColour(), s.prompt);
        // Rows that end focused or disabled skip the border check, so their errorLook value is not
        // compared with anything.
        if (!input->hasFocus() && s.state != "disabled") {
            EXPECT_EQ(border() != normal, s.errorLook);
        }
    }
    input->setError(true);
    themed.frames(1);
    themed.screen.save("validation-input-error");
}

TEST_F(ValidationTextInputTest, ReplacedPromptPropertiesTakeEffectAtTheNextDraw)
{
    platform::ui::TextRendererProperties green;
    green.elementFormat = platform::ui::ElementFormat(DravikTheme::PROXIMA_LIGHT_FONT_NAME, 20, 0x2CC36B);
    input->setDefaultPromptProperties(green);
    themed.frames(1);
    EXPECT_EQ(promptColour(), 0x2CC36Bu);
    // Only the default prompt was replaced, so the error still brings its own amber instead of the
    // new green.
    input->setError(true);
    themed.frames(1);
    EXPECT_EQ(promptColour(), AMBER);
}

} // namespace
