// The launch on the Android phone profile (1080 x 1920). The fades and the start-up delays run on
// a manual clock, so what is measured is the work.
//
// LaunchRatios launches the app three times against the stand-in running as its own process, as
// scripts/run.sh starts it, each time with a cold texture cache; every frame is one paint of the
// app's window and nothing else. Reported, each with "met" or "MISSED":
// - a frame of the root panel's fade against one steady frame of the screen it ends on (<= 1.5);
// - when the first start-up request (brands or home page) reaches the stand-in, as a share of the
//   start phase: the app's start(), which makes the theme, the context and start-up, until the
//   theme's atlases are in (their pictures are decoded aside while start-up goes on) (<= 0.3);
// - picture requests of the launch against the distinct addresses asked for (1.0);
// - home screens built at launch (1).
#include "AppRun.h"
#include "StandinProcess.h"

#include "Vantrel.h"
#include "dravik/theme/DravikTheme.h"
#include "dravik/view/components/CachedImageLoader.h"
#include "dravik/view/components/RootPanel.h"
#include "dravik/view/components/homescreen/HomeScreen.h"

#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/StageHost.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <vector>

namespace {

qint64 nowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void report(benchmark::State& state, const char* name, double value, bool met, const char* target)
{
    state.counters[name] = value;
    std::fprintf(stderr, "%s: %.2f (target %s) %s\n", name, value, target, met ? "met" : "MISSED");
}

void LaunchRatios(benchmark::State& state)
{
    const auto options = e2e::AppRun::standinOptions();
    StandinProcess standin({ options.appId, options.clientKey, true, true });
    if (standin.restBaseUrl().isEmpty()) {
        state.SkipWithError("the stand-in did not start");
        return;
    }
    std::vector<double> fadeRatios;
    std::vector<double> firstRequestShares;
    std::vector<double> pictureRatios;
    std::vector<double> homeBuilds;
    for (auto _ : state) {
        dravik::TextureCache::shared().clear();
        const size_t before = standin.requests().size();
        e2e::AppRun app(standin.restBaseUrl(), standin.backendBaseUrl(), QStringLiteral("androidphone"));
        app.runtime().show();
        const qint64 startUs = nowUs();
        if (!app.app().start()) {
            state.SkipWithError("the app did not start");
            return;
        }
        const qint64 startedUs = nowUs();
        const auto atlasesIn = [] {
            return !dravik::DravikTheme::mainAtlas()->texture()->root()->isPending()
                && !dravik::DravikTheme::PRELOADER_ATLAS->texture()->root()->isPending();
        };
        qint64 atlasesInUs = atlasesIn() ? startedUs : 0;
        const auto panel = app.app().main()->rootPanel();
        std::set<const void*> homes;
        std::vector<double> fade;
        int after = 0;
        for (int frame = 0; frame < 1200 && after < 60; ++frame) {
            const int pictures = dravik::TextureCache::shared().size();
            QElapsedTimer t;
            t.start();
            const bool drawn = app.drawnFrame();
            const double ms = double(t.nsecsElapsed()) / 1e6;
            if (atlasesInUs == 0 && atlasesIn())
                atlasesInUs = nowUs();
            // Frames that took in a picture decode it; they are left out.
            if (drawn && panel->alpha() > 0 && panel->alpha() < 1 && pictures == dravik::TextureCache::shared().size())
                fade.push_back(ms);
            if (auto home = std::dynamic_pointer_cast<dravik::HomeScreen>(panel->navigator()->activeScreen()))
                homes.insert(home.get());
            if (panel->isRevealed() && panel->alpha() >= 1)
                ++after;
        }
        // One steady frame: the screen the fade ended on, painted whole.
        std::vector<double> steady;
        for (int i = 0; i < 30; ++i) {
            QElapsedTimer t;
            t.start();
            app.runtime().host().repaint();
            steady.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        state.PauseTiming();
        const qint64 startPhaseUs = std::max(startedUs, atlasesInUs) - startUs;
        const auto requests = standin.requests();
        qint64 firstUs = 0;
        QStringList pictures;
        for (size_t i = before; i < requests.size(); ++i) {
            const qint64 at = qint64(requests[i].value(QStringLiteral("receivedAtUs")).toDouble());
            const QString path = requests[i].value(QStringLiteral("path")).toString();
            // A picture of the launch before may still come in: only this launch's start-up counts.
            const bool startUp = path.startsWith(QStringLiteral("/api/brands")) || path.startsWith(QStringLiteral("/api/homepage"));
            if (startUp && at >= startUs && (firstUs == 0 || at < firstUs))
                firstUs = at;
            if (path.startsWith(QStringLiteral("/img/")))
                pictures << path;
        }
        const qsizetype distinct = QSet<QString>(pictures.begin(), pictures.end()).size();
        fadeRatios.push_back(median(steady) > 0 ? median(fade) / median(steady) : 0);
        firstRequestShares.push_back(startPhaseUs > 0 && firstUs > 0 ? double(firstUs - startUs) / double(startPhaseUs) : 0);
        pictureRatios.push_back(distinct > 0 ? double(pictures.size()) / double(distinct) : 0);
        homeBuilds.push_back(double(homes.size()));
        std::fprintf(stderr, "launch: start() %.1f ms, atlases in at %.1f ms, first start-up request at %.1f ms, fade frame %.2f ms (%zu), steady %.2f ms, "
                             "%lld picture requests for %lld addresses, %zu home screens\n",
            (startedUs - startUs) / 1e3, (atlasesInUs - startUs) / 1e3, (firstUs - startUs) / 1e3, median(fade), fade.size(), median(steady),
            static_cast<long long>(pictures.size()), static_cast<long long>(distinct), homes.size());
        state.ResumeTiming();
    }
    const double fadeRatio = median(fadeRatios);
    const double share = median(firstRequestShares);
    const double pictureRatio = median(pictureRatios);
    const double builds = median(homeBuilds);
    report(state, "fade_frame_per_steady_frame", fadeRatio, fadeRatio <= 1.5, "<= 1.5");
    report(state, "first_request_share_of_start", share, share <= 0.3, "<= 0.3");
    report(state, "picture_requests_per_address", pictureRatio, pictureRatio <= 1.0, "1.0");
    report(state, "home_builds", builds, builds == 1, "1");
}
BENCHMARK(LaunchRatios)->Unit(benchmark::kMillisecond)->Iterations(3);

// Launch to the first frame drawn after "HIDE_SPLASH": the root panel over the first screen, the
// launch image going. Its target is a median of at most 300 ms.
void LaunchToFirstFrameAfterHideSplash(benchmark::State& state)
{
    for (auto _ : state) {
        StandinFixture standin(e2e::AppRun::standinOptions());
        QElapsedTimer clock;
        clock.start();
        e2e::AppRun app(standin, QStringLiteral("androidphone"));
        if (!app.launch()) {
            state.SkipWithError("the app did not start");
            return;
        }
        // The root panel starts to fade in on "HIDE_SPLASH".
        const auto panel = app.app().main()->rootPanel();
        if (!app.until([&] { return panel->isRevealed(); })) {
            state.SkipWithError("no first screen");
            return;
        }
        app.frames(1);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(LaunchToFirstFrameAfterHideSplash)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The floor: a window of the same device that shows one full-screen picture in its first frame.
void BareWindowWithOnePicture(benchmark::State& state)
{
    QImage picture(1080, 1920, QImage::Format_RGB32);
    {
        QPainter p(&picture);
        QLinearGradient g(0, 0, 1080, 1920);
        g.setColorAt(0, QColor(0x40205F));
        g.setColorAt(1, QColor(0xF2F2F2));
        p.fillRect(picture.rect(), g);
    }
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        platform::runtime::Runtime runtime(*platform::runtime::DeviceProfile::byName(QStringLiteral("androidphone")));
        runtime.show();
        runtime.stage()->addChild(
            std::make_shared<platform::display::Image>(platform::display::Texture::fromImage(picture)));
        benchmark::DoNotOptimize(runtime.stage()->drawToImage());
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BareWindowWithOnePicture)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
