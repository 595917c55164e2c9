/*
 * Builds one page holding many toolkit controls, shows an alert over it, renders the result
 * offscreen and saves the picture. The theme is created first with the offscreen stage in its
 * environment, because its static sizes, textures and formats are used to build everything that
 * follows. The page then goes on the stage before the alert opens, so the alert's overlay dims it.
 * Only a few pixels and the alert's width are checked by number; the rest is there to be looked
 * at. The pop-ups and toolkit globals are static state and are cleared at the end.
 */
#include "dravik/theme/DravikTheme.h"

#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Header.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LinearLayout.h"
#include "platform/ui/List.h"
#include "platform/ui/PageIndicator.h"
#include "platform/ui/PickerList.h"
#include "platform/ui/PopUpManager.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/ToolkitGlobals.h"
#include "support/OffscreenStage.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::ui;
using dravik::DravikTheme;

namespace {

// Gives a new quad on each call, so no two controls share one skin object.
std::shared_ptr<display::Quad> quad(double w, double h, quint32 color)
{
    return std::make_shared<display::Quad>(w, h, color);
}

// Every control of the toolkit on an Android phone's stage, in the theme's default look (the
// classes the theme leaves alone get plain quads so they show at all), saved for review.
TEST(ControlGallery, EveryControlInTheDefaultLookOnAnAndroidPhone)
{
    const auto profile = *runtime::DeviceProfile::byName(QStringLiteral("androidphone"));
    // The stage starts black, so the 0xF2F2F2 expected further down can only come from the theme.
    test::OffscreenStage screen(profile.screenWidth, profile.screenHeight, QColor(Qt::black));
    dravik::ThemeEnvironment env;
    env.deviceDpi = profile.dpi;
    env.isTablet = profile.tablet;
    env.runtimeVersion = profile.version;
    env.stage = screen.stage();
    DravikTheme theme(env);
    // Set before Alert::show, which is called without naming a parent.
    PopUpManager::setRoot(screen.stage());
    EXPECT_EQ(screen.stage()->color(), QColor(0xF2F2F2));
    // Half the theme's scale: at scale 1 the text input's 934 by 130 becomes 467 by 65.
    const double dsf = DravikTheme::designScaleFactor();

    auto page = std::make_shared<LayoutGroup>();
    auto layout = std::make_shared<VerticalLayout>();
    layout->setGap(DravikTheme::smallGutterSize);
    layout->setPadding(DravikTheme::quarterGridSize);
    layout->setHorizontalAlign(HorizontalAlign::Left);
    page->setLayout(layout);
    page->setSize(profile.screenWidth, profile.screenHeight);

    auto header = std::make_shared<Header>();
    header->setTitle(QStringLiteral("Parvel"));
    // Leaves room for the page's padding on both sides; with a quarter grid of 24 the header is 48
    // narrower than the screen.
    header->setWidth(profile.screenWidth - 2 * DravikTheme::quarterGridSize);
    page->addChild(header);

    auto row = std::make_shared<LayoutGroup>();
    auto rowLayout = std::make_shared<HorizontalLayout>();
    rowLayout->setGap(DravikTheme::smallGutterSize);
    row->setLayout(rowLayout);
    auto button = std::make_shared<Button>();
    button->setLabel(QStringLiteral("Buy"));
    row->addChild(button);
    auto iconButton = std::make_shared<Button>();
    iconButton->setLabel(QStringLiteral("Cart"));
    auto icon = std::make_shared<ImageLoader>();
    icon->setSource(DravikTheme::getTexture(QStringLiteral("cart.png")));
    icon->setSize(DravikTheme::controlSize, DravikTheme::controlSize);
    iconButton->setDefaultIcon(icon);
    row->addChild(iconButton);
    auto disabled = std::make_shared<Button>();
    disabled->setLabel(QStringLiteral("Off"));
    disabled->setIsEnabled(false);
    row->addChild(disabled);
    auto toggle = std::make_shared<ToggleButton>();
    // The two skins differ, so the picture shows whether the selected state picks its own one.
    toggle->setUpSkin(std::make_shared<display::Image>(DravikTheme::getTexture(QStringLiteral("grid_button_blue.png"))));
    toggle->setSelectedUpSkin(
        std::make_shared<display::Image>(DravikTheme::getTexture(QStringLiteral("grid_button_blue_normal.png"))));
    toggle->setIsSelected(true);
    row->addChild(toggle);
    page->addChild(row);

    auto check = std::make_shared<Check>();
    check->setLabel(QStringLiteral("Is this a gift?"));
    check->defaultLabelProperties().elementFormat = theme.labelScreenElementFormat();
    check->setGap(DravikTheme::smallGutterSize);
    check->setDefaultIcon(std::make_shared<display::Image>(DravikTheme::getTexture(QStringLiteral("checkBoxDefault.png"))));
    check->setDefaultSelectedIcon(
        std::make_shared<display::Image>(DravikTheme::getTexture(QStringLiteral("checkBoxSelected.png"))));
    check->setIsSelected(true);
    page->addChild(check);

    auto label = std::make_shared<Label>();
    label->setText(QStringLiteral("A label in the default look, wrapped over the width it is given."));
    label->setWidth(600);
    page->addChild(label);

    auto block = std::make_shared<TextBlockTextRenderer>();
    block->setWidth(900);
    // The theme's format reaches the renderer during validate. Reading elementFormat earlier would
    // build the runs below on a format that has not been styled yet.
    block->validate();
    const auto base = block->elementFormat();
    // The middle run keeps the base font and size and changes only the colour, so the three runs
    // should read as one line of text.
    block->setRuns({ { QStringLiteral("Special "), base },
        { QStringLiteral("offers "), platform::ui::ElementFormat(base.fontName, base.fontSize, DravikTheme::COLOR_TURQUOISE) },
        { QStringLiteral("in a rich text block"), base } });
    page->addChild(block);

    auto input = std::make_shared<TextInput>();
    input->setPrompt(QStringLiteral("Write a message"));
    input->setSize(934 * dsf, 130 * dsf);
    page->addChild(input);

    auto list = std::make_shared<List>();
    std::vector<ListItem> rows;
    for (const char* t : { "Rings", "Earrings", "Pendants", "Bangles" })
        rows.push_back(ListItem::fromMap({ { QStringLiteral("label"), QString::fromLatin1(t) } }));
    list->setDataProvider(std::make_shared<ListCollection>(rows));
    // The static_cast is unchecked, so this relies on the list's item renderers being Buttons. The
    // skin is made inside the initializer so that each renderer gets its own.
    list->setItemRendererInitializer([](Control& r) {
        static_cast<Button&>(r).setDefaultSkin(quad(10, 10, 0xFFFFFF));
        static_cast<Button&>(r).defaultLabelProperties().elementFormat
            = platform::ui::ElementFormat(DravikTheme::PROXIMA_LIGHT_FONT_NAME, 40, 0x404040);
    });
    list->setSize(600, 300);
    // Indexes start at zero, so this selects "Earrings".
    list->setSelectedIndex(1);
    page->addChild(list);

    auto picker = std::make_shared<PickerList>();
    picker->setPrompt(QStringLiteral("Please pick ring size"));
    picker->setDataProvider(std::make_shared<ListCollection>(rows));
    page->addChild(picker);

    auto slider = std::make_shared<Slider>();
    slider->setMinimum(0);
    slider->setMaximum(100);
    slider->setValue(30);
    slider->setWidth(600);
    slider->setMinimumTrackSkin(quad(10, 10, 0x019EB1));
    slider->setMaximumTrackSkin(quad(10, 10, 0xCCCCCC));
    page->addChild(slider);
    // Keep this ahead of the next statement, which fetches the thumb and dereferences it without a
    // null check.
    slider->validate();
    slider->thumb()->setDefaultSkin(
        std::make_shared<display::Image>(DravikTheme::getTexture(QStringLiteral("price_slider_thumb.png"))));

    auto indicator = std::make_shared<PageIndicator>();
    indicator->setGap(5);
    indicator->setPageCount(4);
    // Each call builds a new Image, so symbols can share a texture without sharing a display
    // object.
    indicator->setSelectedSymbolFactory(
        [] { return std::make_shared<display::Image>(DravikTheme::getTexture(QStringLiteral("selected_page_indicator.png"))); });
    indicator->setNormalSymbolFactory(
        [] { return std::make_shared<display::Image>(DravikTheme::getTexture(QStringLiteral("unselected_page_indicator.png"))); });
    page->addChild(indicator);

    auto logo = std::make_shared<ImageLoader>();
    logo->setSource(DravikTheme::getTexture(QStringLiteral("header_logo.png")));
    page->addChild(logo);

    screen.stage()->addChild(page);
    // Opened after the page is on the stage, so that the overlay and the alert lie above the page.
    auto alert = Alert::show(QStringLiteral("Your order has been placed. We will call you soon."), QStringLiteral("Thank you"));
    screen.render();
    screen.render();
    const QString path = screen.save(QStringLiteral("toolkit_controls_android_phone"));
    // Saving is checked only when an output directory is set; without one the returned path is
    // ignored.
    if (!test::testOutputDir().isEmpty()) {
        EXPECT_FALSE(path.isEmpty());
    }

    // The theme's colours reach the screen: the modal overlay (0x29241E at 0.8) over the stage's 0xF2F2F2.
    auto over = [](int fg, int bg) { return static_cast<int>(fg * 0.8 + bg * 0.2); };
    const QColor dimmed(over(0x29, 0xF2), over(0x24, 0xF2), over(0x1E, 0xF2));
    // Five pixels in from the bottom right corner, a spot where only the overlay and the stage's
    // colour are expected.
    EXPECT_TRUE(test::colorNear(screen.pixel(profile.screenWidth - 5, profile.screenHeight - 5), dimmed, 4));
    // Taken just inside the alert's left edge at half its height, then converted to stage
    // coordinates for the pixel lookup.
    const QPointF alertInside = alert->localToGlobal(QPointF(5, alert->height() / 2));
    EXPECT_TRUE(test::colorNear(screen.pixel(alertInside), QColor(0xFBFBFB)));
    // The extra 1 allows for rounding of the theme's pop-up size. At 480 dpi, for instance, 552 *
    // scale is 812.76 while the rounded size is 813.
    EXPECT_LE(alert->width(), 552 * DravikTheme::scale + 1);
    // Both calls clear static state that would otherwise carry over into later tests in the same
    // process.
    PopUpManager::removeAllPopUps(true);
    ToolkitGlobals::reset();
}

} // namespace
