/*
 * Opens an alert or a pop-up over a text input that is being typed in, and checks that the input
 * loses its focus and its native widget while keeping its text. Each case first takes a picture of
 * the modal over the same text without focus, then closes it, types the text for real and opens
 * the modal again. The two pictures must agree over the input's place. The order matters: the
 * first picture is the measure for the second, and the input is emptied in between.
 */
#include "support/ShellFixture.h"

#include "dravik/view/components/AlertRoot.h"
#include "dravik/view/components/PopupRoot.h"
#include "dravik/view/consts/PopupNames.h"

#include "platform/display/Quad.h"
#include "platform/runtime/NativeOverlayLayer.h"
#include "platform/runtime/StageHost.h"
#include "platform/ui/TextInput.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace dravik;
using namespace platform;

namespace {

// A native editor stands above the whole stage: whatever modal opens over a focused input must
// take its focus first, or the typed text shows over the dimmed stage and the box.
struct ModalCase {
    const char* name;
    const char* device;
    std::function<void(RootPanel&)> open;
    std::function<void(RootPanel&)> close;
};

class ModalOverFocusedInput : public ShellFixture, public ::testing::WithParamInterface<ModalCase> {
protected:
    // What the user sees: the stage, then the native widgets where they stand.
    QImage window()
    {
        // The rendered stage does not contain the native widgets, so they are painted on top of it
        // afterwards. A widget that is hidden, or for which the overlay has no rectangle, is left
        // out.
        QImage image = render();
        QPainter qp(&image);
        const auto& overlay = runtime->nativeOverlay();
        for (QWidget* w : runtime->host().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const auto rect = overlay.rectOf(w);
            if (rect && !w->isHidden())
                qp.drawPixmap(rect->toRect(), w->grab());
        }
        return image;
    }
    // Null when the input has no editor or one that is not native.
    QWidget* nativeWidgetOf(const ui::TextInput& input) const
    {
        auto* editor = dynamic_cast<ui::NativeTextEditor*>(input.textEditor().get());
        return editor ? editor->nativeWidget() : nullptr;
    }
    static int differingPixels(const QImage& a, const QImage& b, const QRect& where)
    {
        int count = 0;
        // QRect's bottom and right are the last row and column inside it, so the loops include
        // them. Colours that are merely near each other count as equal.
        for (int y = where.top(); y <= where.bottom(); ++y)
            for (int x = where.left(); x <= where.right(); ++x)
                count += !test::colorNear(a.pixelColor(x, y), b.pixelColor(x, y));
        return count;
    }
};

TEST_P(ModalOverFocusedInput, TakesTheFocusSoNothingNativeStandsOverIt)
{
    const ModalCase& c = GetParam();
    start(QString::fromLatin1(c.device));
    const QString typed = QStringLiteral("ASHA K");

    // An input in the middle of the stage, under where the box opens.
    auto input = std::make_shared<ui::TextInput>();
    input->setBackgroundSkin(std::make_shared<display::Quad>(10, 10, 0xFFFFFF));
    input->textEditorProperties().fontSize = 48;
    input->textEditorProperties().color = 0x000000;
    const double w = runtime->stage()->stageWidth();
    const double h = runtime->stage()->stageHeight();
    // Centred on the stage: at a width of 640 the input is 512 wide and starts at 64, and its 100
    // units of height lie half above and half below the middle.
    input->setSize(w * 0.8, 100);
    input->setPosition(w * 0.1, h / 2 - 50);
    runtime->stage()->addChild(input);
    frames(1);

    // How the modal looks over the same text left unfocused.
    input->setText(typed);
    c.open(*panel);
    seconds(0.5);
    const QImage unfocused = window();
    c.close(*panel);
    seconds(0.5);

    // Emptied first, as typing into the old text would not leave exactly "ASHA K". The tap then
    // gives the focus that the first picture was taken without.
    input->setText({});
    tap(*input);
    ASSERT_TRUE(input->hasFocus());
    auto* line = qobject_cast<QLineEdit*>(nativeWidgetOf(*input));
    ASSERT_TRUE(line);
    QTest::keyClicks(line, typed);
    frames(1);
    ASSERT_EQ(input->text(), typed);
    // Shows that a native widget really stands over the stage now, which gives the count of 0
    // below its meaning.
    ASSERT_EQ(runtime->nativeOverlay().count(), 1);

    c.open(*panel);
    seconds(0.5);
    EXPECT_FALSE(input->hasFocus());
    EXPECT_EQ(ui::TextEditor::focusedEditor(), nullptr);
    EXPECT_EQ(runtime->nativeOverlay().count(), 0) << "a native widget stands over the modal layer";
    // Losing the focus must not lose what was typed.
    EXPECT_EQ(input->text(), typed);
    const QImage shown = window();
    test::savePicture(shown, QStringLiteral("modal_over_focused_input_%1").arg(QString::fromLatin1(c.name)));
    test::savePicture(unfocused, QStringLiteral("modal_over_unfocused_input_%1").arg(QString::fromLatin1(c.name)));
    // Over the input's place (the home page's spinner turns elsewhere meanwhile).
    const QRect place = input->getBounds(nullptr).toRect().intersected(shown.rect());
    EXPECT_EQ(differingPixels(shown, unfocused, place), 0) << "the typed text shows over the modal";
    c.close(*panel);
}

// Plain functions with one signature, so that each case can carry a matching pair to open and
// close its modal.
void openAlert(RootPanel& p) { p.alertRoot()->alertMessage(QStringLiteral("Card declined"), QStringLiteral("Payment failed")); }
void closeAlert(RootPanel& p) { p.alertRoot()->close(); }
void openPopup(RootPanel& p) { p.popupRoot()->showPopup(PopupNames::POPUP_PROCESSING_PAYMENT); }
void closePopup(RootPanel& p) { p.popupRoot()->closeCurrentPopup(); }

// The same test body serves both kinds of modal; the case's name also goes into the names of the
// saved pictures, so it has to be unique.
INSTANTIATE_TEST_SUITE_P(Shell, ModalOverFocusedInput,
    ::testing::Values(ModalCase { "alert_androidphone", "androidphone", openAlert, closeAlert },
        ModalCase { "alert_iphone4", "iphone4", openAlert, closeAlert },
        ModalCase { "alert_ipad", "ipad", openAlert, closeAlert },
        ModalCase { "popup_androidphone", "androidphone", openPopup, closePopup },
        ModalCase { "popup_iphone4", "iphone4", openPopup, closePopup }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
