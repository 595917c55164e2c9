#pragma once

// The real root panel on the stage of a device profile, with the app's wiring (models,
// services, commands, mediators) against the stand-in, and time on the manual clock. Screens
// are made by the panel's navigator from the view catalogue, so a screen test shows its screen
// inside the real shell:
//
//   class MyScreenTest : public ShellFixture {};
//   TEST_F(MyScreenTest, Shows) {
//       start("androidphone");                        // panel, context, mediators; first screen "Home"
//       show("Category", "Rings");                    // a "SHOW" on the bus, then the slide
//       auto screen = activeScreen<ItemsScreen>();     // the navigator's current screen
//       tap(screen->someButton());                    // a touch at its centre, through the stage
//       save("items_rings_android");                  // $PARVEL_TEST_OUTPUT/items_rings_android.png
//   }
//
// Header only: the helper library does not link the app.

#include "dravik/account/AppFixture.h"
#include "support/AnalyticsHits.h"

#include "dravik/config/MediatorsConfig.h"
#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/view/components/Preloader.h"
#include "dravik/view/components/RootPanel.h"

#include "support/OffscreenStage.h"
#include "support/QtPrinters.h"
#include "support/TouchDriver.h"

#include "platform/animation/Animator.h"
#include "platform/animation/ManualClock.h"
#include "platform/display/Painter.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/PopUpManager.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

#include <cmath>
#include <functional>
#include <memory>

class ShellFixture : public AppFixture {
protected:
    ShellFixture()
        : clock(std::make_shared<platform::animation::ManualClock>())
        , previousAnimator(
              platform::animation::Animator::setShared(std::make_shared<platform::animation::Animator>(clock)))
    {
    }

    ~ShellFixture() override
    {
        // Views and their mediators go before the context that made them.
        if (runtime) {
            platform::ui::PopUpManager::removeAllPopUps(true);
            runtime->stage()->removeChildren(true);
            runtime->classicStage()->removeChildren(true);
        }
        panel.reset();
        platform::ui::PopUpManager::setRoot(nullptr);
        if (context)
            context->mediatorMap().unwatch();
        context.reset();
        runtime.reset();
        platform::animation::Animator::setShared(previousAnimator);
        platform::runtime::DeviceProfile::desktopDefault().apply();
    }

    // The runtime of the device, the app wired against the stand-in, the root panel on the stage
    // with its mediators. The panel shows at once unless `hidden` (it waits for "HIDE_SPLASH").
    void start(const QString& device = QStringLiteral("androidphone"), bool hidden = false)
    {
        profile = platform::runtime::DeviceProfile::byName(device).value_or(
            platform::runtime::DeviceProfile::desktopDefault());
        profile.apply();
        runtime = std::make_unique<platform::runtime::Runtime>(profile);
        run();
        platform::ui::PopUpManager::setRoot(runtime->stage());
        panel = std::make_shared<dravik::RootPanel>();
        runtime->stage()->addChild(panel);
        context->configure<dravik::MediatorsConfig>();
        context->mediatorMap().watch(*runtime->stage());
        touch = std::make_unique<test::TouchDriver>(runtime->stage());
        if (!hidden) {
            panel->fadeIn();
            seconds(dravik::RootPanel::FADE_IN_TIME);
        }
        frames(1);
    }

    // Display frames of 1/60 s: the stages' and the animation clock's; the last one is drawn.
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            runtime->advanceFrame(1.0 / 60);
            clock->advanceFrames(1);
        }
        render();
    }
    void seconds(double s) { frames(std::max(1, static_cast<int>(std::ceil(s * 60 - 1e-9)))); }
    // No spinner on the stage turns (a hidden one stands still).
    bool spinnersStill() const
    {
        std::function<bool(const platform::display::DisplayObjectPtr&)> still = [&](const auto& o) {
            if (auto spinner = std::dynamic_pointer_cast<dravik::Preloader>(o); spinner && spinner->isAnimating())
                return false;
            if (auto c = std::dynamic_pointer_cast<platform::display::DisplayObjectContainer>(o))
                for (int i = 0; i < c->numChildren(); ++i)
                    if (!still(c->getChildAt(i)))
                        return false;
            return true;
        };
        return still(runtime->stage());
    }
    // Frames, with replies arriving meanwhile, until no spinner turns.
    bool untilSpinnersStill(int timeoutMs = 30000)
    {
        return standinWaitUntil([&] {
            frames(1);
            return spinnersStill();
        }, timeoutMs);
    }
    // Of `count` frames, those in which something asked for the window to be drawn again: none
    // for a screen at rest.
    int redrawsIn(int count)
    {
        int asked = 0;
        for (int i = 0; i < count; ++i) {
            runtime->advanceFrame(1.0 / 60);
            clock->advanceFrames(1);
            if (runtime->stage()->requiresRedraw() || runtime->classicStage()->requiresRedraw())
                ++asked;
            render();
        }
        return asked;
    }

    // A "SHOW" request on the bus, then the slide to its end.
    std::shared_ptr<dravik::ShowScreenEvent> show(const QString& id, const QString& title = {})
    {
        auto request = std::make_shared<dravik::ShowScreenEvent>(dravik::ShowScreenEvent::SHOW, id, title);
        dispatch(request);
        seconds(0.5);
        return request;
    }

    template <class Screen> std::shared_ptr<Screen> activeScreen() const
    {
        return std::dynamic_pointer_cast<Screen>(panel->navigator()->activeScreen());
    }

    // A tap at the centre of an object on the stage (or at a stage point), then a frame.
    void tap(const platform::display::DisplayObject& object)
    {
        const QRectF r = object.getBounds(nullptr);
        tap(r.center());
    }
    void tap(const QPointF& stagePoint)
    {
        touch->tap(stagePoint);
        frames(1);
    }

    // The window as the user sees it: the stage with the classic layer (the launch image) above.
    const QImage& render()
    {
        const int w = profile.screenWidth;
        const int h = profile.screenHeight;
        if (picture.width() != w || picture.height() != h)
            picture = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
        picture.fill(runtime->stage()->color());
        QPainter qp(&picture);
        platform::display::QPainterBackend backend(qp);
        runtime->stage()->drawFrame(backend);
        runtime->classicStage()->drawFrame(backend);
        return picture;
    }
    QColor pixel(int x, int y) const { return picture.pixelColor(x, y); }
    QString save(const QString& name) { return test::savePicture(render(), name); }

    // The screen views sent to analytics, in order.
    QStringList screenViews() const { return screenViewsIn(analyticsLines()); }

    platform::runtime::DeviceProfile profile;
    std::unique_ptr<platform::runtime::Runtime> runtime;
    std::shared_ptr<platform::animation::ManualClock> clock;
    std::shared_ptr<platform::animation::Animator> previousAnimator;
    std::shared_ptr<dravik::RootPanel> panel;
    std::unique_ptr<test::TouchDriver> touch;
    QImage picture;
};
