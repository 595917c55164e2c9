// The home screen on the Android phone profile (1080 x 1920) against the stand-in shop, in one run:
// - building it from the stand-in's largest home page, from the reply's bytes to the first complete
//   frame, may cost at most 1.5 times parsing the reply and building its records;
// - a scroll frame of the home page, with its pictures in, may take at most 4 ms at the median.
#include "PumpUntil.h"

#include "dravik/model/vo/homepage/HomePageVO.h"
#include "dravik/theme/DravikTheme.h"
#include "dravik/view/components/CachedImageLoader.h"
#include "dravik/view/components/homescreen/HomeScreen.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ManualClock.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"
#include "platform/runtime/DeviceProfile.h"

#include "standin/ShopApi.h"
#include "standin/StandinServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace platform;

namespace {

// The stand-in in this process, the theme of the phone and a manual clock.
class Shop {
public:
    Shop()
        : _profile(*runtime::DeviceProfile::byName(QStringLiteral("androidphone")))
        , _stage(std::make_shared<display::Stage>(_profile.screenWidth, _profile.screenHeight))
        , _image(_profile.screenWidth, _profile.screenHeight, QImage::Format_ARGB32_Premultiplied)
    {
        _profile.apply();
        animation::Animator::setShared(std::make_shared<animation::Animator>(_clock));
        dravik::ThemeEnvironment env;
        env.deviceDpi = _profile.dpi;
        env.isTablet = _profile.tablet;
        env.runtimeVersion = _profile.version;
        env.stage = _stage;
        _theme = std::make_unique<dravik::DravikTheme>(env);
        _server.start();
        // The largest of the stand-in's readable home pages.
        for (const QString& variant : { QStringLiteral("default"), QStringLiteral("links") }) {
            _server.shop().setHomePageVariant(variant);
            const QByteArray body = get(QStringLiteral("homepage"));
            if (body.size() > _reply.size())
                _reply = body;
        }
    }

    QByteArray get(const QString& path)
    {
        std::unique_ptr<QNetworkReply> reply(_net.get(QNetworkRequest(QUrl(_server.restBaseUrl() + path))));
        pumpUntil([&] { return reply->isFinished(); });
        return reply->readAll();
    }
    void frame()
    {
        _clock->advance(animation::ManualClock::FrameMs);
        _stage->advanceTime(1.0 / 60);
        QPainter qp(&_image);
        display::QPainterBackend painter(qp);
        _stage->drawFrame(painter);
    }
    const QByteArray& reply() const { return _reply; }
    const std::shared_ptr<display::Stage>& stage() const { return _stage; }

private:
    runtime::DeviceProfile _profile;
    std::shared_ptr<animation::ManualClock> _clock = std::make_shared<animation::ManualClock>();
    std::shared_ptr<display::Stage> _stage;
    QImage _image;
    std::unique_ptr<dravik::DravikTheme> _theme;
    standin::StandinServer _server;
    QNetworkAccessManager _net;
    QByteArray _reply;
};

Shop& shop()
{
    static Shop instance;
    return instance;
}

std::shared_ptr<dravik::HomeScreen> build(const dravik::HomePageVOPtr& page)
{
    auto home = std::make_shared<dravik::HomeScreen>();
    home->setSize(shop().stage()->stageWidth(), shop().stage()->stageHeight());
    shop().stage()->addChild(home);
    home->setData(page);
    return home;
}

// Parsing alone against parsing, building and drawing the first frame, interleaved.
void BM_HomeScreenBuildRatio(benchmark::State& state)
{
    auto& s = shop();
    qint64 parseNs = 0;
    qint64 buildNs = 0;
    QElapsedTimer t;
    // The process's first text layout loads the font database and glyph caches; the launch
    // benchmark counts that. Here a home screen is built as the app builds every later one.
    {
        auto warm = build(dravik::HomePageVO::fromReply(s.reply()));
        s.frame();
        s.stage()->removeChild(warm, true);
    }
    for (auto _ : state) {
        t.start();
        auto parsed = dravik::HomePageVO::fromReply(s.reply());
        benchmark::DoNotOptimize(parsed);
        parseNs += t.nsecsElapsed();

        t.start();
        auto home = build(dravik::HomePageVO::fromReply(s.reply()));
        s.frame();
        buildNs += t.nsecsElapsed();

        state.PauseTiming();
        s.stage()->removeChild(home, true);
        home.reset();
        state.ResumeTiming();
    }
    const double ratio = parseNs > 0 ? double(buildNs) / double(parseNs) : 0;
    state.counters["bytes"] = double(s.reply().size());
    state.counters["ratio"] = ratio;
    std::fprintf(stderr, "home build: parse %.1f us, build %.1f us, ratio %.2f\n", parseNs / 1e3 / double(state.iterations()),
                 buildNs / 1e3 / double(state.iterations()), ratio);
    if (ratio > 1.5)
        state.SkipWithError("building the home screen to its first frame costs more than 1.5 times parsing the page");
}
BENCHMARK(BM_HomeScreenBuildRatio)->Unit(benchmark::kMicrosecond);

// Scroll frames over the whole page, with the pictures loaded; the median frame time is checked.
void BM_HomeScreenScrollFrame(benchmark::State& state)
{
    auto& s = shop();
    dravik::TextureCache::shared().clear();
    auto home = build(dravik::HomePageVO::fromReply(s.reply()));
    // Every picture in: frames until nothing more arrives for a while.
    for (double y = 0; y <= home->maxVerticalScrollPosition(); y += 400) {
        home->setVerticalScrollPosition(y);
        for (int i = 0; i < 20; ++i)
            s.frame();
        pumpUntil([] { return false; }, 60);
    }
    std::vector<double> frames;
    QElapsedTimer t;
    double offset = 0;
    for (auto _ : state) {
        offset += 23;
        if (offset > home->maxVerticalScrollPosition())
            offset = 0;
        t.start();
        home->setVerticalScrollPosition(offset);
        s.frame();
        frames.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(frames.begin(), frames.end());
    const double median = frames.empty() ? 0 : frames[frames.size() / 2];
    state.counters["median_ms"] = median;
    s.stage()->removeChild(home, true);
    std::fprintf(stderr, "home scroll: median %.2f ms over %zu frames\n", median, frames.size());
    if (median > 4)
        state.SkipWithError("a scroll frame of the home screen takes more than 4 ms at the median");
}
BENCHMARK(BM_HomeScreenScrollFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace
