#include "Vantrel.h"

#include "dravik/config/DravikContext.h"
#include "dravik/service/GAnalyticsService.h"
#include "dravik/theme/ThemeColors.h"
#include "dravik/view/components/RootPanel.h"
#include "dravik/view/components/splash/SplashScreen.h"
#include "dravik/view/consts/ScreensNames.h"

#include "platform/animation/Animator.h"
#include "platform/animation/Tween.h"
#include "platform/runtime/ApplicationDirectory.h"
#include "platform/runtime/Capabilities.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/RuntimeEvent.h"

using namespace platform;

namespace {
// The launch image and its dots, reached through the class by hideSplash().
std::shared_ptr<dravik::SplashScreen> s_splash;
std::shared_ptr<dravik::SplashAnimation> s_dots;
constexpr double SPLASH_FADE_TIME = 1;
// How far the launch image has faded towards the background, whether or not its picture is in yet.
const animation::NumberProperty<dravik::SplashScreen> splashFade { QStringLiteral("tintAmount"),
    [](const dravik::SplashScreen& s) { return s.tintAmount(); },
    [](dravik::SplashScreen& s, double v) { s.setTintAmount(v); } };
}

Vantrel::Vantrel(runtime::Runtime& runtime)
    : _runtime(runtime)
{
    // The launch image and the dots never take touches; the stage below gets them all.
    _runtime.classicStage()->setTouchable(false);
    showLaunchImage();
    initGpuLayer();
}

Vantrel::~Vantrel()
{
    _runtimeListeners.clear();
    removeSplash();
    _runtime.stage()->removeChildren(true);
    _rootPanel.reset();
    _context.reset();
}

Vantrel::LaunchImage Vantrel::launchImageFor(bool iOS, int w, int h, bool portrait)
{
    if (!iOS)
        return { QStringLiteral("Default-Portrait@2x.png"), false };
    auto pick = [portrait](const char* upright, const char* sideways) {
        return LaunchImage { QString::fromLatin1(portrait ? upright : sideways), false };
    };
    if (w == 1242 && h == 2208)
        return pick("Default-414w-736h@3x.png", "Default-414w-736h-Landscape@3x.png");
    if (w == 1536 && h == 2048)
        return pick("Default-Portrait@2x.png", "Default-Landscape@2x.png");
    if (w == 768 && h == 1024)
        return pick("Default-Portrait.png", "Default-Landscape.png");
    if (w == 750)
        return { QStringLiteral("Default-375w-667h@2x.png"), true };
    if (w == 640 && h == 1136)
        return { QStringLiteral("Default-568h@2x.png"), true };
    if (w == 640)
        return { QStringLiteral("Default@2x.png"), true };
    if (w == 320)
        return { QStringLiteral("Default.png"), true };
    return {};
}

void Vantrel::showLaunchImage()
{
    dravik::GAnalyticsService::trackScreenView(dravik::ScreensNames::LAUNCH_IMAGE);
    const bool iOS = runtime::Capabilities::manufacturer().contains(QStringLiteral("iOS"));
    const auto& stage = *_runtime.stage();
    const bool portrait = stage.stageHeight() >= stage.stageWidth();
    const LaunchImage chosen = launchImageFor(
        iOS, runtime::Capabilities::screenResolutionX(), runtime::Capabilities::screenResolutionY(), portrait);
    if (chosen.fileName.isEmpty() || !runtime::ApplicationDirectory::exists(chosen.fileName))
        return;
    s_splash = std::make_shared<dravik::SplashScreen>(chosen.fileName);
    s_splash->addEventListener(dravik::SplashScreen::SPLASH_IMAGE_LOADED, [this](const mvc::EventPtr&) { addSplashAnimation(); });
    _runtime.classicStage()->addChild(s_splash);
    _autoOrientsOff = true;
    _forcedPortrait = chosen.forcesPortrait;
}

void Vantrel::addSplashAnimation()
{
    if (!s_splash || s_dots)
        return;
    s_dots = std::make_shared<dravik::SplashAnimation>();
    auto& classic = *_runtime.classicStage();
    classic.addChild(s_dots);
    s_dots->setPosition(static_cast<double>(static_cast<qint32>(classic.stageWidth() - dravik::SplashAnimation::ROW_WIDTH) >> 1),
                        classic.stageHeight() * 0.55);
}

void Vantrel::initGpuLayer()
{
    _rootPanel = std::make_shared<dravik::RootPanel>();
    _runtime.stage()->addChild(_rootPanel);
    _runtimeListeners.setDispatcher(_runtime.events());
    _runtimeListeners.add(runtime::RuntimeEvent::DEACTIVATE, [this](const mvc::EventPtr&) {
        // Nothing is drawn in the background.
        _runtime.stop();
    });
    _runtimeListeners.add(runtime::RuntimeEvent::ACTIVATE, [this](const mvc::EventPtr&) { _runtime.start(); });
    // The raster display list has its graphics context at once.
    gpuContextCreatedHandler();
}

void Vantrel::gpuContextCreatedHandler()
{
    if (_context)
        return;
    _context = std::make_unique<dravik::DravikContext>(_runtime.stage().get());
}

void Vantrel::hideSplash()
{
    if (!s_splash)
        return;
    // A second call while the fade runs leaves it running: the image goes with the first fade that
    // completes, and both fade towards the same colour.
    auto& animator = animation::Animator::shared();
    if (animator.isTweening(s_splash))
        return;
    // The image fades from the moment it is made, its picture decoded or not.
    s_splash->setTintColor(dravik::ThemeColors::PRIMARY_BACKGROUND_COLOR);
    animator.tween(s_splash, SPLASH_FADE_TIME).to(splashFade, 1).onComplete([] { removeSplash(); }).start();
}

void Vantrel::removeSplash()
{
    if (s_splash) {
        animation::Animator::shared().removeTweens(s_splash);
        s_splash->setVisible(false);
        s_splash->removeFromParent(true);
        s_splash.reset();
    }
    if (s_dots) {
        s_dots->removeFromParent(true);
        s_dots.reset();
    }
}

std::shared_ptr<dravik::SplashScreen> Vantrel::splash()
{
    return s_splash;
}

std::shared_ptr<dravik::SplashAnimation> Vantrel::dots()
{
    return s_dots;
}
