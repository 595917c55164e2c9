#include "support/ShellFixture.h"
#include "support/TextBounds.h"

#include "dravik/controller/event/PopupEvent.h"
#include "dravik/view/components/AlertRoot.h"
#include "dravik/view/components/LoginScreen.h"
#include "dravik/view/components/PopupRoot.h"
#include "dravik/view/components/SubmitEmail.h"
#include "dravik/view/consts/PopupNames.h"
#include "dravik/view/consts/ScreensNames.h"

#include "platform/ui/Alert.h"
#include "platform/ui/TextRenderer.h"

#include <gtest/gtest.h>

using namespace dravik;
using namespace platform;

namespace {

std::string str(const QRectF& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// The alerts that answer a sign-in or a sign-up come while the form is covered and, from the
// pop-up, while the pop-up closes: each must show its whole text and its OK, with nothing over it.
class AlertsOverForms : public ShellFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void begin()
    {
        start(GetParam());
        record({ "LOGIN_SUCCEEDED", "CONFIRMATION_SENT", "REGISTRATION_FAILED", "UPDATE_CONFIG_MODEL_WITH_FLOX",
            "SHOW_OFFLINE" });
        flox()->init();
        until([&] { return count("UPDATE_CONFIG_MODEL_WITH_FLOX") + count("SHOW_OFFLINE") > 0; });
        seconds(0.5);
    }
    bool until(const std::function<bool()>& done, int timeoutMs = 10000)
    {
        return standinWaitUntil([&] {
            frames(1);
            return done();
        }, timeoutMs);
    }
    template <class Form> static void fillIn(Form& form, const QString& email, const QString& password)
    {
        form.inputEmail()->setText(email);
        form.inputName()->setText("Asha K");
        form.inputPassword()->setText(password);
    }
    // The alert that came, looked at as the shopper sees it; its OK is pressed at the end.
    void expectWhole(const QString& message, const QString& picture)
    {
        ASSERT_TRUE(until([&] { return panel->alertRoot()->currentAlert() != nullptr; }));
        seconds(0.5);
        save(picture + "-" + GetParam());
        const auto alert = panel->alertRoot()->currentAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->message(), message);
        const QRectF box = alert->getBounds(nullptr);
        EXPECT_TRUE(QRectF(0, 0, profile.screenWidth, profile.screenHeight).contains(box)) << str(box);
        ASSERT_TRUE(alert->messageRenderer());
        ASSERT_EQ(alert->buttons().size(), 1u);
        const QRectF text = test::textOnStage(*alert->messageRenderer());
        const QRectF ok = alert->buttons().front()->getBounds(nullptr);
        EXPECT_TRUE(box.contains(text)) << "the text is cut: " << str(text) << " in " << str(box);
        EXPECT_TRUE(box.contains(ok)) << "the OK is cut: " << str(ok) << " in " << str(box);
        EXPECT_LE(text.bottom(), ok.top()) << "the text runs under the OK";
        // Nothing lies over the alert: its text and its OK take the touches at their place...
        for (const QPointF p : { text.center(), ok.center() }) {
            auto* hit = runtime->stage()->hitTest(p);
            while (hit && hit != alert.get())
                hit = hit->parent();
            EXPECT_TRUE(hit) << "something lies over the alert at " << p.x() << "," << p.y();
        }
        // ...and show its own colours there: the light box beside the text, the OK's fill.
        const QColor beside = pixel(int(box.left() + 4), int(text.center().y()));
        EXPECT_GT(beside.lightness(), 200) << "the box beside the text is " << beside.name().toStdString();
        const QColor fill = pixel(int(ok.left() + 6), int(ok.top() + 6));
        EXPECT_GT(fill.saturation(), 100) << "the OK shows " << fill.name().toStdString();
        tap(ok.center());
        seconds(0.5);
        EXPECT_FALSE(panel->alertRoot()->currentAlert()) << "the OK did not close the alert";
    }
};

TEST_P(AlertsOverForms, EachAnswerShowsItsWholeTextAndItsOk)
{
    begin();
    // A sign-up from the pop-up: the pop-up closes as its alert comes.
    dispatch(std::make_shared<PopupEvent>(PopupEvent::SHOW_POPUP, PopupNames::POPUP_EMAIL_REGISTER));
    seconds(0.5);
    auto popup = std::dynamic_pointer_cast<SubmitEmail>(panel->popupRoot()->currentPopup());
    ASSERT_TRUE(popup);
    fillIn(*popup, "new.buyer@example.test", "pw-Secret9");
    tap(*popup->submitButton());
    expectWhole(get<ConfigModel>()->confirmationSentMessage(), "alert-sign-up-popup");

    // From the sign-in screen: the account still to confirm, then a wrong password.
    show(ScreensNames::LOGIN_SCREEN);
    auto screen = activeScreen<LoginScreen>();
    ASSERT_TRUE(screen);
    fillIn(*screen, "new.buyer@example.test", "pw-Secret9");
    tap(*screen->loginButton());
    expectWhole(get<ConfigModel>()->confirmationSentMessage(), "alert-verify-screen");
    screen->inputPassword()->setText("pw-Wrong99");
    tap(*screen->loginButton());
    expectWhole(get<ConfigModel>()->signInFailedMessage(), "alert-wrong-password-screen");
}

INSTANTIATE_TEST_SUITE_P(Devices, AlertsOverForms, ::testing::Values("androidphone", "iphone4", "ipad"),
    [](const auto& info) { return std::string(info.param); });

} // namespace
