/*
 * Drives four widgets on an offscreen stage, or without one for the image loader, and checks what
 * a user would see. The interactive tests share a pattern: build the widget, give its parts plain
 * quads as skins so that sizes are known, add it to the stage and render, then send touches at
 * stage coordinates worked out from those sizes. Rendering comes before the first tap or bounds
 * check because layout happens there. Listeners are attached just before the step whose events are
 * counted.
 */
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/PageIndicator.h"
#include "platform/ui/PickerList.h"
#include "platform/ui/PopUpManager.h"
#include "platform/ui/Slider.h"
#include "support/EventLoopWait.h"
#include "support/OffscreenStage.h"
#include "support/TouchDriver.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::ui;

namespace {

TEST(PickerList, DropDownOpensBelowItAndAChoiceClosesIt)
{
    test::OffscreenStage screen(400, 800);
    test::TouchDriver touch(screen.stage());
    PopUpManager::setRoot(screen.stage());
    auto picker = std::make_shared<PickerList>();
    std::vector<ListItem> sizes;
    // The titles run from 10 to 19, so the row at index 2 carries "12", the label expected after
    // the choice.
    for (int i = 10; i < 20; ++i)
        sizes.push_back(ListItem::fromMap({ { QStringLiteral("title"), QString::number(i) } }));
    picker->setDataProvider(std::make_shared<ListCollection>(sizes));
    picker->setLabelField(QStringLiteral("title"));
    picker->setPrompt(QStringLiteral("Please pick ring size"));
    picker->setButtonFactory([] {
        auto b = std::make_shared<Button>();
        // This skin sets the picker's size: at (50, 100) it covers x 50 to 350 and y 100 to 160,
        // which is where the list's left edge, top and width come from.
        b->setDefaultSkin(std::make_shared<display::Quad>(300, 60, 0xDDDDDD));
        return b;
    });
    picker->setListItemRendererInitializer([](Control& row) {
        // A fixed row height lets the test work out where a row lies; the third one spans y 240 to
        // 280.
        row.setHeight(40);
        static_cast<Button&>(row).setDefaultSkin(std::make_shared<display::Quad>(10, 10, 0xFFFFFF));
    });
    picker->setPosition(50, 100);
    int changes = 0;
    picker->addEventListener(display::Event::CHANGE, [&](const mvc::EventPtr&) { ++changes; });
    screen.stage()->addChild(picker);
    screen.render();
    // With nothing selected, index -1, the button shows the prompt in place of an item's title.
    EXPECT_EQ(picker->button()->label(), QStringLiteral("Please pick ring size"));
    EXPECT_EQ(picker->selectedIndex(), -1);

    touch.tap({ 200, 130 });
    ASSERT_TRUE(picker->isOpen());
    auto list = picker->list();
    EXPECT_TRUE(PopUpManager::isPopUp(list.get()));
    EXPECT_FALSE(PopUpManager::overlayFor(list.get())); // a drop-down, not a modal pop-up
    const QRectF listBounds = list->getBounds(nullptr);
    EXPECT_DOUBLE_EQ(listBounds.left(), 50);
    EXPECT_DOUBLE_EQ(listBounds.top(), 160);
    EXPECT_DOUBLE_EQ(list->width(), 300);
    // The open list follows the picker when it moves, and stays there.
    picker->setPosition(70, 120);
    // The list is moved during a frame, not inside setPosition, so one frame has to pass before
    // its bounds are read.
    screen.advanceFrames(1);
    EXPECT_EQ(list->getBounds(nullptr).topLeft(), QPointF(70, 180));
    picker->setPosition(50, 100);
    screen.advanceFrames(1);
    EXPECT_EQ(list->getBounds(nullptr).topLeft(), QPointF(50, 160));
    screen.render();

    touch.tap({ 200, 160 + 2 * 40 + 20 }); // the third row
    EXPECT_FALSE(picker->isOpen());
    EXPECT_EQ(picker->selectedIndex(), 2);
    EXPECT_EQ(changes, 1);
    screen.render();
    EXPECT_EQ(picker->button()->label(), QStringLiteral("12"));
    EXPECT_EQ(PopUpManager::popUpCount(), 0);
}

TEST(Slider, ValueFollowsADragAndASet)
{
    test::OffscreenStage screen(400, 200);
    test::TouchDriver touch(screen.stage());
    auto slider = std::make_shared<Slider>();
    slider->setMinimum(0);
    slider->setMaximum(100);
    slider->setWidth(340);
    slider->setPosition(30, 50);
    slider->setMinimumTrackSkin(std::make_shared<display::Quad>(10, 10, 0x019EB1));
    slider->setMaximumTrackSkin(std::make_shared<display::Quad>(10, 10, 0x019EB1));
    screen.stage()->addChild(slider);
    screen.render();
    // The thumb gets its skin after a first render, and the second render lays it out 40 wide. Its
    // left edge can then travel 340 - 40 = 300 px, so a value of 50 puts it at x 150.
    slider->thumb()->setDefaultSkin(std::make_shared<display::Quad>(40, 40, 0x333333));
    screen.render();
    std::vector<double> values;
    slider->addEventListener(display::Event::CHANGE, [&](const mvc::EventPtr&) { values.push_back(slider->value()); });

    slider->setValue(150);
    EXPECT_EQ(slider->value(), 100); // clamped
    screen.render();
    EXPECT_DOUBLE_EQ(slider->thumb()->x(), 300);

    // Drag the thumb from its centre to the middle of the track.
    touch.drag({ 30 + 300 + 20, 70 }, { 30 + 150 + 20, 70 }, 5);
    EXPECT_NEAR(slider->value(), 50, 1e-9);
    // The drag has to report values on its way, not just at the end: even if setValue(150) raised
    // one change, two more must come from the five steps.
    EXPECT_GE(values.size(), 3u);

    // With the track hidden only the thumb takes touches.
    slider->setTrackVisible(false);
    screen.render();
    // x 40 is on the track, which spans 30 to 370, but clear of the thumb, now at 180 to 220, so
    // the touch falls through to the stage.
    EXPECT_EQ(screen.stage()->hitTest({ 40, 70 }), screen.stage().get());
    EXPECT_NE(screen.stage()->hitTest({ 30 + 150 + 20, 70 }), screen.stage().get());
}

TEST(PageIndicator, TapsBesideTheSelectedSymbolTurnThePage)
{
    test::OffscreenStage screen(300, 100);
    test::TouchDriver touch(screen.stage());
    auto indicator = std::make_shared<PageIndicator>();
    int made = 0;
    indicator->setNormalSymbolFactory([&] { ++made; return std::make_shared<display::Quad>(10, 10, 0xAAAAAA); });
    indicator->setSelectedSymbolFactory([&] { ++made; return std::make_shared<display::Quad>(10, 10, 0x333333); });
    indicator->setGap(5);
    indicator->setPageCount(3);
    screen.stage()->addChild(indicator);
    screen.render();
    // Three symbols of 10 and two gaps of 5 make 40. One factory call is expected for each page,
    // whichever of the two factories serves it.
    EXPECT_DOUBLE_EQ(indicator->width(), 40);
    EXPECT_EQ(made, 3);
    // x 35 lies on the third symbol, yet the index moves from 0 to 1: a tap to the right of the
    // selected symbol advances one page and does not jump to the symbol touched.
    touch.tap({ 35, 5 });
    EXPECT_EQ(indicator->selectedIndex(), 1);
    touch.tap({ 2, 5 });
    EXPECT_EQ(indicator->selectedIndex(), 0);
}

TEST(ImageLoader, TextureSourceCompletesAndKeepsItsProportions)
{
    auto loader = std::make_shared<ImageLoader>();
    int completes = 0;
    // Attached before the source is set, since a ready texture completes inside setSource.
    loader->addEventListener(display::Event::COMPLETE, [&](const mvc::EventPtr&) { ++completes; });
    loader->setSource(display::Texture::fromColor(200, 100, Qt::red));
    EXPECT_EQ(completes, 1);
    loader->setWidth(100);
    loader->validate();
    EXPECT_DOUBLE_EQ(loader->height(), 50);
    // The loader is now 100 by 100, but the 2:1 picture keeps its shape inside it at 100 by 50,
    // until the ratio is released and it fills the height.
    loader->setHeight(100);
    loader->validate();
    EXPECT_DOUBLE_EQ(loader->image()->width(), 100);
    EXPECT_DOUBLE_EQ(loader->image()->height(), 50);
    loader->setMaintainAspectRatio(false);
    loader->validate();
    EXPECT_DOUBLE_EQ(loader->image()->height(), 100);
}

TEST(ImageLoader, UnreachableUrlRaisesAnError)
{
    auto loader = std::make_shared<ImageLoader>();
    bool failed = false;
    loader->addEventListener(display::Event::IO_ERROR, [&](const mvc::EventPtr&) { failed = true; });
    loader->setSource(QUrl(QStringLiteral("http://127.0.0.1:1/missing.png")));
    // The failure arrives through the event loop, so the test has to keep the loop running until
    // the flag is set.
    EXPECT_TRUE(eventloop::waitUntil([&] { return failed; }));
    EXPECT_FALSE(loader->isLoaded());
}

} // namespace
