#pragma once

// The home and content screens on an offscreen stage of a device, with the app's own wiring
// (models, services, commands, mediators) against the stand-in shop and backend, and time on a
// manual clock. Screens are put on the stage as the navigator would put them; their mediators come
// from the app's mediator map.

#include "dravik/account/AppFixture.h"

#include "support/OffscreenStage.h"
#include "support/TouchDriver.h"

#include "dravik/config/MediatorsConfig.h"
#include "dravik/model/vo/ItemVO.h"
#include "dravik/theme/DravikTheme.h"

#include "platform/animation/Animator.h"
#include "platform/animation/ManualClock.h"
#include "platform/display/Stage.h"
#include "platform/mvc/MediatorMap.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/ui/Control.h"
#include "platform/ui/PopUpManager.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

class HomeFixture : public AppFixture {
protected:
    // Devices the pictures are taken on.
    static QStringList pictureDevices() { return { "androidphone", "iphone4", "ipad" }; }

    ~HomeFixture() override
    {
        if (context)
            get<platform::mvc::MediatorMap>()->unwatch();
        if (stage)
            stage->removeChildren(true);
        platform::animation::Animator::setShared(previousAnimator);
    }

    // A device's stage with the theme built for it, and the app wired and watching the stage.
    void start(const QString& device = "androidphone")
    {
        profile = *platform::runtime::DeviceProfile::byName(device);
        previousAnimator = platform::animation::Animator::setShared(std::make_shared<platform::animation::Animator>(clock));
        screen = std::make_unique<test::OffscreenStage>(profile.screenWidth, profile.screenHeight);
        stage = screen->stage();
        touch = std::make_unique<test::TouchDriver>(stage);
        dravik::ThemeEnvironment env;
        env.deviceDpi = profile.dpi;
        env.isTablet = profile.tablet;
        env.runtimeVersion = profile.version;
        env.stage = stage;
        theme = std::make_unique<dravik::DravikTheme>(env);
        platform::ui::PopUpManager::setRoot(stage);
        run();
        context->configure<dravik::MediatorsConfig>();
        get<platform::mvc::MediatorMap>()->watch(*stage);
    }

    // A view that fills the stage, as the navigator shows screens.
    template <class View>
    std::shared_ptr<View> show(std::shared_ptr<View> view = std::make_shared<View>())
    {
        view->setSize(stage->stageWidth(), stage->stageHeight());
        stage->addChild(view);
        view->validate();
        return view;
    }

    // Runs frames and the manual clock together until `done` holds (replies arrive meanwhile).
    bool settle(const std::function<bool()>& done, int timeoutMs = 5000)
    {
        return standinWaitUntil([&] {
            step();
            return done();
        }, timeoutMs);
    }
    // One display frame: tweens and delayed calls move on, the stage validates and draws.
    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            clock->advance(platform::animation::ManualClock::FrameMs);
            screen->advanceFrames(1);
        }
        screen->render();
    }
    void seconds(double s) { step(int(s * 60 + 0.5)); }

    // An item of the catalogue with the stand-in's pictures of every size (or those given).
    dravik::ItemVOPtr item(const QString& id, int price, int discount, const QString& description,
                           const QStringList& sizes = { "100", "240", "480", "600", "800", "1080", "2048", "original" })
    {
        QJsonObject pictures;
        for (const auto& size : sizes)
            pictures[size] = standin.origin() + "/img/items/" + id + "/" + size + ".jpg";
        QJsonObject o { { "id", id }, { "title", "Ring" }, { "description", description }, { "price", price },
            { "discount", discount }, { "enabled", "1" }, { "pictures", pictures } };
        return std::make_shared<dravik::ItemVO>(o);
    }

    // The item pictures the stand-in was asked for, as "<id>/<key>".
    QStringList itemPicturesAsked() const
    {
        QStringList out;
        for (const auto& r : standin.requestsTo("/img/items/"))
            out << QString::fromUtf8(r.path).mid(QStringLiteral("/img/items/").size()).chopped(4);
        return out;
    }

    QString save(const QString& name) { return screen->save(name + "-" + profile.name); }

    std::shared_ptr<platform::animation::ManualClock> clock = std::make_shared<platform::animation::ManualClock>();
    std::shared_ptr<platform::animation::Animator> previousAnimator;
    platform::runtime::DeviceProfile profile;
    std::unique_ptr<test::OffscreenStage> screen;
    std::shared_ptr<platform::display::Stage> stage;
    std::unique_ptr<test::TouchDriver> touch;
    std::unique_ptr<dravik::DravikTheme> theme;
};
