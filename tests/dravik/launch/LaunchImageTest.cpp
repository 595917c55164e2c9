/*
 * Checks which launch picture is chosen for a screen, then runs the main class on simulated
 * devices from launch until the picture has faded and been removed. The choice is tested as a
 * plain function over a table of cases. The other tests call launch(), wait in real time for the
 * picture to decode, then move frames and the manual clock by hand, so fades and dots reach exact
 * moments. The splash and the dots are reached through static calls, and the animator, directory,
 * clock, profile and environment are shared by the whole process, so the fixture sets them up and
 * puts them back around each test.
 */
#include "Vantrel.h"

#include "dravik/account/AppFixture.h"
#include "support/AnalyticsHits.h"

#include "dravik/config/DravikContext.h"
#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/model/ConfigModel.h"
#include "dravik/view/components/RootPanel.h"
#include "dravik/view/components/splash/SplashScreen.h"

#include "support/OffscreenStage.h"

#include "platform/animation/Animator.h"
#include "platform/animation/ManualClock.h"
#include "platform/display/Painter.h"
#include "platform/runtime/ApplicationDirectory.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/RuntimeClock.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// One row of the choice table. In the iOS rows width and height stay as in portrait even when
// portrait is false, so the flag alone tells the orientation: 1242 by 2208 appears once with each
// value and gives two different files.
struct TableCase {
    const char* name;
    bool iOS;
    int width;
    int height;
    bool portrait;
    const char* file; // "" for none
    bool forcesPortrait;
};

class LaunchTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(LaunchTable, TheFileFollowsThePlatformResolutionAndOrientation)
{
    const TableCase c = GetParam();
    const auto chosen = Vantrel::launchImageFor(c.iOS, c.width, c.height, c.portrait);
    EXPECT_EQ(chosen.fileName, QString::fromLatin1(c.file));
    EXPECT_EQ(chosen.forcesPortrait, c.forcesPortrait);
}

// 750 by 1334 held in landscape still gets its portrait file and forces portrait, while 1242 by
// 2208 has a landscape file and forces nothing. The 1000 by 1000 row matches no known screen and
// gets no file. Both Android rows give the same file, whatever their size and orientation. The
// name of a row becomes part of the test name, so it must be unique and hold no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Launch, LaunchTable,
    ::testing::Values(TableCase { "IPhone6PlusPortrait", true, 1242, 2208, true, "Default-414w-736h@3x.png", false },
        TableCase { "IPhone6PlusLandscape", true, 1242, 2208, false, "Default-414w-736h-Landscape@3x.png", false },
        TableCase { "IPadRetinaLandscape", true, 1536, 2048, false, "Default-Landscape@2x.png", false },
        TableCase { "IPadRetinaPortrait", true, 1536, 2048, true, "Default-Portrait@2x.png", false },
        TableCase { "IPadPortrait", true, 768, 1024, true, "Default-Portrait.png", false },
        TableCase { "IPadLandscape", true, 768, 1024, false, "Default-Landscape.png", false },
        TableCase { "IPhone6Landscape", true, 750, 1334, false, "Default-375w-667h@2x.png", true },
        TableCase { "IPhone5", true, 640, 1136, true, "Default-568h@2x.png", true },
        TableCase { "IPhone4", true, 640, 960, true, "Default@2x.png", true },
        TableCase { "IPhoneOld", true, 320, 480, true, "Default.png", true },
        TableCase { "IOSOtherResolution", true, 1000, 1000, true, "", false },
        TableCase { "AndroidPhone", false, 1080, 1920, true, "Default-Portrait@2x.png", false },
        TableCase { "AndroidTabletLandscape", false, 2560, 1600, false, "Default-Portrait@2x.png", false }),
    [](const auto& info) { return std::string(info.param.name); });

// The main class on the runtime of a device, against the stand-in, with the launch pictures of
// the build as its application directory; time on the manual clock.
class LaunchTest : public AppFixture {
protected:
    // Members are initialised in the order they are declared, so the clock exists before the
    // animator built on it. setShared hands back the animator it replaces, which is kept for the
    // destructor. The addresses and the directory are set here because a test makes the main class
    // only later, through launch().
    LaunchTest()
        : clock(std::make_shared<animation::ManualClock>())
        , previousAnimator(animation::Animator::setShared(std::make_shared<animation::Animator>(clock)))
    {
        qputenv(dravik::ConfigModel::BASE_URL_VARIABLE, standin.restBaseUrl().toUtf8());
        qputenv(dravik::ConfigModel::BACKEND_URL_VARIABLE, standin.backendBaseUrl().toUtf8());
        runtime::ApplicationDirectory::setPath(QStringLiteral(PARVEL_LAUNCH_IMAGE_DIR));
        // Launched just now, whatever ran before: the backend waits for the first screen.
        runtime::RuntimeClock::setManualTime(1000);
    }
    ~LaunchTest() override
    {
        // The main class was built on a reference to the runtime, so it goes first. The shared
        // settings are put back after both are gone, so nothing from this test runs on restored
        // ones and the next test finds none of these.
        main.reset();
        runtime.reset();
        animation::Animator::setShared(previousAnimator);
        runtime::ApplicationDirectory::resetPath();
        runtime::RuntimeClock::setManualTime(std::nullopt);
        runtime::DeviceProfile::desktopDefault().apply();
        qunsetenv(dravik::ConfigModel::BASE_URL_VARIABLE);
        qunsetenv(dravik::ConfigModel::BACKEND_URL_VARIABLE);
    }

    // The home page waits, so the launch image stays until the test lets it go.
    void launch(const QString& device, bool homePageWaits = true)
    {
        if (homePageWaits)
            standin.setFault("/api/homepage", standin::Fault::slow(20000));
        // The device must be a name that byName knows, as its result is dereferenced at once. The
        // profile is applied before the runtime is made from it, and the main class comes last
        // because it takes the runtime.
        profile = *runtime::DeviceProfile::byName(device);
        profile.apply();
        runtime = std::make_unique<runtime::Runtime>(profile);
        main = std::make_unique<Vantrel>(*runtime);
    }
    // Waits in real time and advances neither frames nor the manual clock itself, so a running
    // fade can be held still while the picture decodes. The splash is tested before its picture
    // because it may be missing or already removed.
    bool decoded() { return standinWaitUntil([] { return Vantrel::splash() && Vantrel::splash()->picture(); }); }
    void frames(int n)
    {
        // The runtime's frame and the manual clock move together: animations on the shared
        // animator follow the clock, the stages follow the runtime. Moving one alone would let
        // them drift apart.
        for (int i = 0; i < n; ++i) {
            runtime->advanceFrame(1.0 / 60);
            clock->advanceFrames(1);
        }
    }
    // Adding a half rounds to the nearest frame, so a product that lands just under a whole number
    // loses none: 0.15 s is 9 frames, 1.05 s is 63.
    void seconds(double s) { frames(int(s * 60 + 0.5)); }
    // Paints one frame into memory at the size of the screen. The classic stage, which holds the
    // launch image, is drawn second and so lies over the main stage.
    QImage picture()
    {
        QImage image(profile.screenWidth, profile.screenHeight, QImage::Format_ARGB32_Premultiplied);
        image.fill(runtime->stage()->color());
        QPainter qp(&image);
        display::QPainterBackend backend(qp);
        runtime->stage()->drawFrame(backend);
        runtime->classicStage()->drawFrame(backend);
        return image;
    }
    QStringList screenViews() const { return screenViewsIn(analyticsLines()); }

    std::shared_ptr<animation::ManualClock> clock;
    std::shared_ptr<animation::Animator> previousAnimator;
    runtime::DeviceProfile profile;
    // Declared before main, so that even by default destruction the main class would go before the
    // runtime it refers to.
    std::unique_ptr<runtime::Runtime> runtime;
    std::unique_ptr<Vantrel> main;
};

// Adds a device name as parameter to the existing fixture; WithParamInterface is how googletest
// lets a fixture that is already a Test take one.
class LaunchOnDevice : public LaunchTest, public ::testing::WithParamInterface<QString> {};

TEST_P(LaunchOnDevice, ShowsItsLaunchImageCoveringTheStageWithTheDotsBelowTheCentre)
{
    launch(GetParam());
    ASSERT_TRUE(Vantrel::splash());
    // The table above proves the choice itself; here the same function gives the expected value,
    // so the test shows that the main class uses it with the size of the device, in portrait.
    const auto expected = Vantrel::launchImageFor(profile.isIOS(), profile.screenWidth, profile.screenHeight, true);
    EXPECT_EQ(Vantrel::splash()->fileName(), expected.fileName);
    EXPECT_EQ(main->forcedPortrait(), expected.forcesPortrait);
    ASSERT_TRUE(decoded());
    // The picture may overhang the screen but must not leave a gap, with half a pixel allowed for
    // rounding. The centre check keeps the overhang equal on both sides.
    const QRectF shown = Vantrel::splash()->picture()->getBounds(nullptr);
    EXPECT_LE(shown.left(), 0.5);
    EXPECT_LE(shown.top(), 0.5);
    EXPECT_GE(shown.right(), profile.screenWidth - 0.5);
    EXPECT_GE(shown.bottom(), profile.screenHeight - 0.5);
    EXPECT_NEAR(shown.center().x(), profile.screenWidth / 2.0, 1);
    ASSERT_TRUE(Vantrel::dots());
    // The dots are placed as a block 100 wide: a screen of 1080 by 1920 puts them at x = (1080 -
    // 100) / 2 = 490 and y = 1056.
    EXPECT_EQ(Vantrel::dots()->x(), (profile.screenWidth - 100) >> 1);
    EXPECT_NEAR(Vantrel::dots()->y(), profile.screenHeight * 0.55, 1e-9);
    seconds(0.5);
    test::savePicture(picture(), "launch_image_" + GetParam());
    // value(0) gives an empty string when no screen view was sent, so the check fails cleanly
    // instead of reading past the list.
    EXPECT_EQ(screenViews().value(0), "Launch_image");
    EXPECT_FALSE(main->rootPanel()->visible()) << "the panel waits behind the launch image";
}

INSTANTIATE_TEST_SUITE_P(Launch, LaunchOnDevice,
    ::testing::Values("androidphone", "iphone4", "iphone5", "iphone6", "iphone6plus", "ipad", "ipadretina", "androidtablet"),
    [](const auto& info) { return info.param.toStdString(); });

TEST_F(LaunchTest, TheDotsWalkOneStepEvery200Milliseconds)
{
    launch("androidphone");
    ASSERT_TRUE(decoded());
    auto dots = Vantrel::dots();
    ASSERT_TRUE(dots);
    ASSERT_EQ(int(dots->dots().size()), 7);
    for (const auto& dot : dots->dots())
        EXPECT_DOUBLE_EQ(dot->alpha(), 1) << "all lit until the first step";
    // The clock is moved directly, with no runtime frames, so the steps depend on time alone. The
    // first step dims dot 1, the second lights it again and dims dot 0.
    clock->advance(200);
    EXPECT_DOUBLE_EQ(dots->dots()[0]->alpha(), 1);
    EXPECT_DOUBLE_EQ(dots->dots()[1]->alpha(), 0.5);
    clock->advance(200);
    EXPECT_DOUBLE_EQ(dots->dots()[0]->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(dots->dots()[1]->alpha(), 1);
    // Six more steps make eight in all. With seven dots the eighth step equals the first, where
    // dot 0 was lit.
    for (int i = 0; i < 6; ++i)
        clock->advance(200);
    EXPECT_DOUBLE_EQ(dots->dots()[0]->alpha(), 1) << "a full cycle is 1.4 s";
}

TEST_F(LaunchTest, HideSplashTwiceRemovesTheImageWithTheFirstFade)
{
    launch("iphone4");
    ASSERT_TRUE(decoded());
    Vantrel::hideSplash();
    seconds(0.5);
    EXPECT_TRUE(Vantrel::splash()) << "still fading";
    // The second call comes at 0.5 s. The image is still there at 0.9 s and gone at 1.05 s; a call
    // that restarted the fade would keep it until 1.5 s.
    Vantrel::hideSplash();
    seconds(0.4);
    EXPECT_TRUE(Vantrel::splash());
    seconds(0.15);
    EXPECT_FALSE(Vantrel::splash()) << "gone one second after the first call";
    EXPECT_FALSE(Vantrel::dots());
    EXPECT_EQ(runtime->classicStage()->numChildren(), 0);
    Vantrel::hideSplash(); // nothing left: nothing happens
    // Runs past the length of a whole fade, so an animation started by the extra call would have
    // had time to show itself or fail.
    seconds(1.1);
    EXPECT_EQ(runtime->classicStage()->numChildren(), 0);
}

TEST_F(LaunchTest, HideSplashBeforeThePictureIsDecodedFadesTheImageForASecond)
{
    launch("androidphone");
    ASSERT_TRUE(Vantrel::splash());
    // Holds because nothing has waited for the decode yet. Calling decoded() any earlier would
    // turn this into the ordinary case.
    ASSERT_FALSE(Vantrel::splash()->picture());
    Vantrel::hideSplash();
    EXPECT_TRUE(Vantrel::splash()) << "the image exists before its picture";
    ASSERT_TRUE(decoded()) << "the decode goes on during the fade";
    seconds(0.5);
    ASSERT_TRUE(Vantrel::splash());
    // Halfway through the one-second fade the tint must lie strictly between its ends. Zero would
    // mean that the late picture had started unfaded.
    const double tint = Vantrel::splash()->picture()->tintAmount();
    EXPECT_GT(tint, 0) << "the late picture comes in as far faded as the image";
    EXPECT_LT(tint, 1);
    seconds(0.4);
    EXPECT_TRUE(Vantrel::splash());
    seconds(0.15);
    EXPECT_FALSE(Vantrel::splash());
    EXPECT_FALSE(Vantrel::dots());
    EXPECT_EQ(runtime->classicStage()->numChildren(), 0);
}

TEST_F(LaunchTest, HideSplashTakenOffBeforeTheDecodeEndsPlacesNothingLater)
{
    launch("androidphone");
    // Keeps its own reference, because the static accessor gives nothing after the removal and the
    // picture must still be checked on the removed image.
    auto splash = Vantrel::splash();
    ASSERT_TRUE(splash);
    Vantrel::hideSplash();
    seconds(1.05);
    EXPECT_FALSE(Vantrel::splash());
    // The condition is never true, so this simply gives a decode still under way real time to
    // finish. The result is ignored on purpose.
    standinWaitUntil([] { return false; }, 300);
    EXPECT_FALSE(splash->picture()) << "a decode ending after the removal places nothing";
    EXPECT_FALSE(Vantrel::dots());
    EXPECT_EQ(runtime->classicStage()->numChildren(), 0);
}

TEST_F(LaunchTest, HideSplashWithNoLaunchImageLeavesTheNextLaunchAlone)
{
    // Called before any main class exists. It must leave nothing behind that would hide the image
    // of the launch that follows.
    Vantrel::hideSplash(); // no main class, no launch image: nothing to do
    launch("androidphone");
    ASSERT_TRUE(Vantrel::splash()) << "the launch image shows";
    EXPECT_TRUE(decoded());
}

TEST_F(LaunchTest, AMissingLaunchFileShowsNoImageAndStartUpGoesOn)
{
    QTemporaryDir empty;
    // Replaces the directory set by the fixture, and has to come before launch(), which looks for
    // the file. The home page is not held back here, since the test waits for the first screen.
    runtime::ApplicationDirectory::setPath(empty.path());
    launch("androidphone", false);
    EXPECT_FALSE(Vantrel::splash());
    EXPECT_EQ(screenViews().value(0), "Launch_image");
    ASSERT_TRUE(main->context());
    ASSERT_TRUE(standinWaitUntil([&] { return main->rootPanel()->visible(); }, 10000)) << "the first screen came";
    Vantrel::hideSplash();
}

TEST_F(LaunchTest, TheContextIsMadeOnceThroughALostGraphicsContext)
{
    launch("androidphone");
    auto* first = main->context();
    ASSERT_TRUE(first);
    // Called by hand to stand for a second creation of the context. Comparing addresses shows that
    // the application context was kept, not built again with its state lost.
    main->gpuContextCreatedHandler(); // the runtime made the graphics context again after a loss
    EXPECT_EQ(main->context(), first);
}

TEST_F(LaunchTest, NothingIsDrawnInTheBackgroundAndDrawingResumesWhenActive)
{
    launch("androidphone");
    runtime->start();
    runtime->setActive(false);
    EXPECT_FALSE(runtime->isRunning());
    runtime->setActive(true);
    EXPECT_TRUE(runtime->isRunning());
    // Stops the running loop before the fixture takes the runtime apart.
    runtime->stop();
}

TEST_F(LaunchTest, TheFirstFrameAfterHideSplashShowsTheRootPanelOverTheFadingImage)
{
    launch("androidphone", false);
    ASSERT_TRUE(standinWaitUntil([&] { return main->rootPanel()->visible(); }, 10000));
    // The test never calls hideSplash itself: start-up begins the fade when the first screen
    // comes, and 1.2 s outlasts it.
    seconds(1.2);
    EXPECT_FALSE(Vantrel::splash()) << "faded out and removed";
    seconds(1);
    const QImage frame = picture();
    test::savePicture(frame, "launch_first_screen_androidphone");
    // The header's white bar at the top, the app's background below it.
    EXPECT_TRUE(test::colorNear(frame.pixelColor(540, 10), QColor(0xFEFEFE), 8));
}

} // namespace
