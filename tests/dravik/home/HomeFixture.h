#pragma once

// The home and content screens on an offscreen stage of a device, with the app's own wiring
// (models, services, commands, mediators) against the stand-in shop and backend, and time on a
// manual clock. Screens are put on the stage as the navigator would put them; their mediators come
// from the app's mediator map.

#include "dravik/account/AppFixture.h"

#include "support/ThemedStage.h"

#include "dravik/config/MediatorsConfig.h"
#include "dravik/model/vo/ItemVO.h"
#include "dravik/theme/DravikTheme.h"
#include "dravik/view/components/CachedImageLoader.h"

#include "platform/display/Stage.h"
#include "platform/mvc/MediatorMap.h"
#include "platform/ui/Control.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

class HomeFixture : public AppFixture {
protected:
    ~HomeFixture() override
    {
        if (context)
            get<platform::mvc::MediatorMap>()->unwatch();
        themed.reset();
        dravik::TextureCache::shared().clear();
    }

    // A device's stage with the theme built for it, and the app wired and watching the stage.
    void start(const QString& device = "androidphone")
    {
        dravik::TextureCache::shared().clear();
        // The stage before goes first: it hands back the animator it replaced.
        if (context)
            get<platform::mvc::MediatorMap>()->unwatch();
        themed.reset();
        themed = std::make_unique<test::ThemedStage>(device);
        stage = themed->stage();
        touch = &themed->touch;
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

    // Runs frames until `done` holds; replies arrive meanwhile.
    bool settle(const std::function<bool()>& done, int timeoutMs = 5000)
    {
        return standinWaitUntil([&] {
            step();
            return done();
        }, timeoutMs);
    }
    // Runs frames until every picture asked for has come and nothing new is asked for a while:
    // twenty frames and a quarter of a second, so that on a loaded machine a reply the stand-in
    // has sent has also been taken in and any request it leads to has been made.
    bool settlePictures(int timeoutMs = 10000)
    {
        int stable = 0;
        qsizetype last = -1;
        QElapsedTimer quiet;
        quiet.start();
        return standinWaitUntil([&] {
            step();
            const auto asked = standin.requestsTo("/img/");
            const bool pending = std::any_of(asked.begin(), asked.end(), [](const auto& r) { return r.status == 0; });
            if (pending || asked.size() != last) {
                stable = 0;
                quiet.restart();
            } else {
                ++stable;
            }
            last = asked.size();
            return stable >= 20 && quiet.elapsed() >= 250;
        }, timeoutMs);
    }
    // Display frames: tweens and delayed calls move on, the stage validates and draws.
    void step(int frames = 1) { themed->frames(frames); }
    void seconds(double s) { themed->seconds(s); }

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

    // The pictures the stand-in was asked for under a folder of /img/, as "<name>/<key>".
    QStringList picturesAsked(const QString& folder = "items") const
    {
        const QString prefix = "/img/" + folder + "/";
        QStringList out;
        for (const auto& r : standin.requestsTo(prefix))
            out << QString::fromUtf8(r.path).mid(prefix.size()).chopped(4);
        return out;
    }
    QStringList itemPicturesAsked() const { return picturesAsked("items"); }

    QString save(const QString& name) { return themed->screen.save(name + "-" + themed->profile.name); }
    const platform::runtime::DeviceProfile& profile() const { return themed->profile; }

    std::unique_ptr<test::ThemedStage> themed;
    std::shared_ptr<platform::display::Stage> stage;
    test::TouchDriver* touch = nullptr;
};
