// Launch to the home page's first complete frame, against the in-process stand-in, on the Android
// phone profile (1080 x 1920), beside a bare window that shows one picture. The fades and the
// start-up delays run on a manual clock, so what is measured is the work: the wiring, the
// requests, the pictures and the frames, without the specified waits.
//
// "Complete" is the last frame that still changed the picture before it stood still for twenty
// frames; the time reported ends at that frame.
#include "AppRun.h"

#include "Vantrel.h"
#include "dravik/view/components/RootPanel.h"

#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Runtime.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>


#include <benchmark/benchmark.h>

namespace {

void LaunchToHomePage(benchmark::State& state)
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
        QImage last = app.picture();
        qint64 complete = clock.nsecsElapsed();
        int quiet = 0;
        for (int frame = 0; frame < 3000 && quiet < 20; ++frame) {
            app.frames(1);
            const QImage now = app.picture();
            if (now == last) {
                ++quiet;
            } else {
                quiet = 0;
                complete = clock.nsecsElapsed();
                last = now;
            }
        }
        state.SetIterationTime(static_cast<double>(complete) / 1e9);
        state.counters["home_page_requests"] = static_cast<double>(standin.requestsTo("/api/homepage").size());
    }
}
BENCHMARK(LaunchToHomePage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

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
