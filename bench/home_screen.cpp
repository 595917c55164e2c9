// The home screen on the Android phone profile (1080 x 1920) against the stand-in shop, in one run,
// each figure a ratio of two things measured side by side:
// - building the stand-in's largest home page, from the reply's bytes (parsed once) to its first
//   complete frame, against one steady full frame of the same content: at most 2.0;
// - a page of 60 widgets against one of 5, made from that page by repeating or cutting its
//   widgets: the build at most 1.5, the steady frame at most 1.1;
// - a scroll frame of the home page, with its pictures in, at most 4 ms at the median.
// Each prints its ratio and "met" or "MISSED"; a missed target is reported, not stopped at.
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
#include <QJsonArray>
#include <QJsonDocument>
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

// The stand-in's page with its widgets repeated, or cut, to `count`.
QByteArray pageOf(int count)
{
    const QJsonArray widgets = QJsonDocument::fromJson(shop().reply()).array();
    QJsonArray out;
    for (int i = 0; i < count && !widgets.isEmpty(); ++i)
        out.append(widgets.at(i % widgets.size()));
    return QJsonDocument(out).toJson(QJsonDocument::Compact);
}

// Prints and records a ratio against its target.
void report(benchmark::State& state, const char* name, double ratio, double target)
{
    const bool met = ratio <= target;
    state.counters[name] = ratio;
    std::fprintf(stderr, "%s: %.2f (target <= %.1f) %s\n", name, ratio, target, met ? "met" : "MISSED");
}

struct HomeTimes {
    double buildNs = 0;
    double steadyNs = 0;
};

// One home page built from its bytes to its first frame, then one steady full frame of it.
HomeTimes buildThenSteady(const QByteArray& reply)
{
    auto& s = shop();
    HomeTimes out;
    QElapsedTimer t;
    t.start();
    auto home = build(dravik::HomePageVO::fromReply(reply));
    s.frame();
    out.buildNs = double(t.nsecsElapsed());
    // The same content drawn whole once more.
    t.start();
    s.frame();
    out.steadyNs = double(t.nsecsElapsed());
    s.stage()->removeChild(home, true);
    // Replies of the pictures it asked for land outside the timed part.
    pumpUntil([] { return false; }, 5);
    return out;
}

// Warms the font database, the glyph caches and the pictures: a home page is measured as the
// app builds every one after its first.
void warm(const QByteArray& reply)
{
    for (int i = 0; i < 3; ++i) {
        buildThenSteady(reply);
        pumpUntil([] { return false; }, 60);
    }
}

void BM_HomeScreenBuildRatio(benchmark::State& state)
{
    const QByteArray& reply = shop().reply();
    warm(reply);
    HomeTimes sum;
    for (auto _ : state) {
        const HomeTimes one = buildThenSteady(reply);
        sum.buildNs += one.buildNs;
        sum.steadyNs += one.steadyNs;
    }
    const double n = double(state.iterations());
    state.counters["bytes"] = double(reply.size());
    state.counters["build_ms"] = sum.buildNs / n / 1e6;
    state.counters["steady_ms"] = sum.steadyNs / n / 1e6;
    report(state, "build_to_first_frame_per_steady_frame", sum.steadyNs > 0 ? sum.buildNs / sum.steadyNs : 0, 2.0);
}
BENCHMARK(BM_HomeScreenBuildRatio)->Unit(benchmark::kMillisecond)->Iterations(30);

// A page of 60 widgets against one of 5, interleaved.
void BM_HomeScreenGrowth(benchmark::State& state)
{
    const QByteArray small = pageOf(5);
    const QByteArray large = pageOf(60);
    warm(small);
    warm(large);
    HomeTimes five;
    HomeTimes sixty;
    for (auto _ : state) {
        const HomeTimes a = buildThenSteady(small);
        const HomeTimes b = buildThenSteady(large);
        five.buildNs += a.buildNs;
        five.steadyNs += a.steadyNs;
        sixty.buildNs += b.buildNs;
        sixty.steadyNs += b.steadyNs;
    }
    const double n = double(state.iterations());
    state.counters["build5_ms"] = five.buildNs / n / 1e6;
    state.counters["build60_ms"] = sixty.buildNs / n / 1e6;
    state.counters["steady5_ms"] = five.steadyNs / n / 1e6;
    state.counters["steady60_ms"] = sixty.steadyNs / n / 1e6;
    report(state, "build_60_per_5", five.buildNs > 0 ? sixty.buildNs / five.buildNs : 0, 1.5);
    report(state, "steady_frame_60_per_5", five.steadyNs > 0 ? sixty.steadyNs / five.steadyNs : 0, 1.1);
}
BENCHMARK(BM_HomeScreenGrowth)->Unit(benchmark::kMillisecond)->Iterations(30);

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
    std::fprintf(stderr, "home scroll: median %.2f ms over %zu frames (target <= 4 ms) %s\n", median, frames.size(),
        median <= 4 ? "met" : "MISSED");
}
BENCHMARK(BM_HomeScreenScrollFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace
