/*
 * Taps the inputs and the ring size link of the delivery form and checks what each tap asks of the
 * platform: a kind of soft keyboard, or an address to open. Both tests run once for the cash
 * screen and once for the card screen. They go through open(), which starts the shell, installs a
 * native overlay, sends the screen request and hands back the form. The overlay, the focused
 * editor and the link handler are shared by the whole process, so the fixture resets them when it
 * goes.
 */
#include "support/ShellFixture.h"

#include "dravik/model/ConfigModel.h"
#include "dravik/view/components/payondelivery/PayOnDeliveryScreen.h"
#include "dravik/view/components/payonline/PayOnlineUserInfoScreen.h"
#include "dravik/view/consts/ScreensNames.h"

#include "platform/runtime/NativeOverlayLayer.h"
#include "platform/runtime/UrlOpener.h"
#include "platform/ui/NativeOverlay.h"
#include "platform/ui/TextEditor.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace dravik;
using namespace platform;

namespace {

// The delivery form of either route in the shell, for a ring, the way the order chooser opens it.
class DeliveryFormShellTest : public ShellFixture, public ::testing::WithParamInterface<QString> {
protected:
    // The body runs before the members are destroyed, so the overlay is uninstalled while layer
    // still exists. The handler must go too, as the one set below refers to a local of its test.
    ~DeliveryFormShellTest() override
    {
        ui::TextEditor::clearFocusedEditor();
        ui::NativeOverlay::uninstall(&layer);
        runtime::UrlOpener::setHandler({});
    }
    std::shared_ptr<DeliveryDetailsForm> open()
    {
        start();
        host.resize(profile.screenWidth, profile.screenHeight);
        ui::NativeOverlay::install(&layer);
        auto request = std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, GetParam());
        request->itemVO = std::make_shared<ItemVO>(
            QJsonObject { { "id", "R08" }, { "title", "Ring" }, { "price", 48500 }, { "enabled", "1" } });
        dispatch(request);
        seconds(0.6);
        // Null if another kind of screen is active, so callers assert the result before using it.
        return std::dynamic_pointer_cast<DeliveryDetailsForm>(panel->navigator()->activeScreen());
    }

    QWidget host;
    // Built on host, so it is declared after it and destroyed before it.
    runtime::NativeOverlayLayer layer { &host };
};

// Every input asks for the keyboard the theme gives validating inputs, but Phone, which asks for
// the keypad of contact details.
TEST_P(DeliveryFormShellTest, EachInputAsksForItsKeyboard)
{
    const auto form = open();
    ASSERT_TRUE(form);
    const std::vector<std::pair<const char*, ValidationTextInputPtr>> inputs { { "Coupon code", form->coupon() },
        { "Name", form->inputName() }, { "City", form->cityInput() }, { "Address", form->inputAddress() },
        { "Area Code", form->inputAreaCode() }, { "Phone", form->inputPhone() } };
    for (const auto& [name, input] : inputs) {
        SCOPED_TRACE(name);
        tap(*input);
        const auto editor = ui::TextEditor::focusedEditor();
        ASSERT_TRUE(editor) << "a tap focuses the input";
        // The name is a plain char pointer; wrapping it in std::string compares the text, not the
        // address.
        EXPECT_EQ(editor->softKeyboardType(),
            std::string(name) == "Phone" ? ui::SoftKeyboardType::Contact : ui::SoftKeyboardType::Email);
    }
}

TEST_P(DeliveryFormShellTest, TheRingSizeLinkOpensTheGuideOfTheAppsSettings)
{
    QStringList opened;
    runtime::UrlOpener::setHandler([&](const QUrl& url) {
        opened << url.toString();
        return true;
    });
    const auto form = open();
    ASSERT_TRUE(form);
    // Set after the form has opened, so an address copied while the form was built would not pass.
    get<ConfigModel>()->setRingSizeGuideURL("https://guide.parvel.example/sizes?from=app");
    ASSERT_TRUE(form->ringSizeLink() && form->ringSizeLink()->stage());
    tap(*form->ringSizeLink());
    // The whole list is compared, so a second opening on the same tap would fail as well.
    EXPECT_EQ(opened, QStringList { "https://guide.parvel.example/sizes?from=app" });
    EXPECT_EQ(panel->navigator()->activeScreen(), form) << "the form stays";
}

INSTANTIATE_TEST_SUITE_P(Shell, DeliveryFormShellTest,
    ::testing::Values(ScreensNames::PAY_ON_DELIVERY_SCREEN, ScreensNames::PAY_ONLINE_USER_INFO_SCREEN),
    [](const auto& info) { return info.param == ScreensNames::PAY_ON_DELIVERY_SCREEN ? "Cash" : "Card"; });

} // namespace
