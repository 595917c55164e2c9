// The items screen on the Android phone profile (1080 x 1920) with the stand-in shop's pictures:
//  - a frame while a card swipe animates, pictures loaded: the median frame takes at most 4 ms;
//  - the same with each new card's picture arriving during its swipe, at the pace of a 60 Hz
//    display: the median frame takes at most 4 ms and the 99th percentile at most 16 ms;
//  - a frame of the grid scrolling through 1,000 items costs at most 1.2 times one through 20;
//  - the whole app's resident memory after 200 cards is at most 1.4 times that after its launch.
// Each target is one ratio or bound within one run; a miss is reported as the benchmark's error.
#include "AppRun.h"
#include "CardCatalogue.h"
#include "StandinProcess.h"

#include "Vantrel.h"
#include "dravik/model/InventoryModel.h"
#include "dravik/model/vo/ItemVO.h"
#include "dravik/view/components/RootPanel.h"
#include "dravik/view/consts/ScreensNames.h"
#include "dravik/theme/DravikTheme.h"
#include "dravik/view/components/CachedImageLoader.h"
#include "dravik/view/components/ItemsScreen.h"
#include "dravik/view/components/itemRenderer/ItemRenderer.h"
#include "dravik/view/components/itemsGridView/GridItemRenderer.h"
#include "dravik/view/components/itemsGridView/GridView.h"
#include "support/EventLoopWait.h"
#include "support/StandinFixture.h"
#include "support/StandinHttp.h"

#include "platform/animation/Animator.h"
#include "platform/animation/ManualClock.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/ui/StackScreenNavigator.h"

#include <QApplication>
#include <QThread>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace platform;

namespace {

// The items screen alone on a themed stage of the phone, its animations on a manual clock.
class Bench {
public:
    Bench()
        : profile(*runtime::DeviceProfile::byName(QStringLiteral("androidphone")))
        , stage(std::make_shared<display::Stage>(profile.screenWidth, profile.screenHeight, QColor(0xF2F2F2)))
        , clock(std::make_shared<animation::ManualClock>())
        , previous(animation::Animator::setShared(std::make_shared<animation::Animator>(clock)))
        , image(profile.screenWidth, profile.screenHeight, QImage::Format_ARGB32_Premultiplied)
    {
        profile.apply();
        dravik::ThemeEnvironment env;
        env.deviceDpi = profile.dpi;
        env.runtimeVersion = profile.version;
        env.stage = stage;
        theme = std::make_unique<dravik::DravikTheme>(env);
        dravik::ItemRenderer::HINT_ARROW = false;
        dravik::TextureCache::shared().clear();
    }
    ~Bench()
    {
        stage->removeChildren(true);
        dravik::TextureCache::shared().clear();
        animation::Animator::setShared(previous);
        runtime::DeviceProfile::desktopDefault().apply();
    }

    // The shop's enabled items with pictures it serves, repeated to count (the same addresses).
    dravik::ItemVOListPtr items(int count)
    {
        const auto reply = standinHttp("GET", standin.restBaseUrl() + QStringLiteral("items?v=2&user_id=u1&skip=0&limit=40"));
        auto out = std::make_shared<dravik::ItemVOList>();
        QList<QJsonValue> records;
        for (const QJsonValue record : reply.json().object().value(QStringLiteral("items")).toArray()) {
            const dravik::ItemVO item(record);
            if (item.enabled() && !QJsonDocument(record.toObject()).toJson().contains("/missing/"))
                records << record;
        }
        for (int i = 0; i < count && !records.isEmpty(); ++i)
            out->append(std::make_shared<dravik::ItemVO>(records.at(i % records.size())));
        return out;
    }

    std::shared_ptr<dravik::ItemsScreen> screen(const dravik::ItemVOListPtr& list, bool grid)
    {
        auto s = std::make_shared<dravik::ItemsScreen>();
        s->setSize(profile.screenWidth, profile.screenHeight);
        stage->addChild(s);
        s->setViewState(grid);
        s->updateItemsList(list);
        for (int i = 0; i < 30; ++i)
            frame();
        return s;
    }

    // One display frame: the clock, the stage and its drawing. Returns its time in ms.
    double frame()
    {
        QElapsedTimer t;
        t.start();
        clock->advanceFrames(1);
        stage->advanceTime(1.0 / 60);
        QPainter qp(&image);
        display::QPainterBackend painter(qp);
        stage->drawFrame(painter);
        return t.nsecsElapsed() / 1e6;
    }
    bool picturesLoaded(const ui::ListPtr& list)
    {
        for (const auto& r : list->activeRenderers()) {
            if (auto card = std::dynamic_pointer_cast<dravik::ItemRenderer>(r); card && card->item() && card->preloader())
                return false;
            if (auto tile = std::dynamic_pointer_cast<dravik::GridItemRenderer>(r); tile && tile->preloader())
                return false;
        }
        return true;
    }
    bool waitForPictures(const ui::ListPtr& list)
    {
        return eventloop::waitUntil([&] {
            frame();
            return picturesLoaded(list);
        }, 20000);
    }

    static double median(std::vector<double> v) { return percentile(std::move(v), 0.5); }
    static double percentile(std::vector<double> v, double share)
    {
        if (v.empty())
            return 0;
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, static_cast<size_t>(share * static_cast<double>(v.size())))];
    }

    StandinFixture standin;
    runtime::DeviceProfile profile;
    std::shared_ptr<display::Stage> stage;
    std::shared_ptr<animation::ManualClock> clock;
    std::shared_ptr<animation::Animator> previous;
    std::unique_ptr<dravik::DravikTheme> theme;
    QImage image;
};

void BM_CardSwipeFrame(benchmark::State& state)
{
    Bench bench;
    auto screen = bench.screen(bench.items(10), false);
    const auto& list = screen->itemsList();
    // Every card's picture once, so each swipe shows cached pictures.
    for (int page = 0; page < 10; ++page) {
        list->scrollToPageIndex(page, 0);
        if (!bench.waitForPictures(list)) {
            state.SkipWithError("the cards' pictures did not arrive");
            return;
        }
    }
    std::vector<double> times;
    int page = 9;
    int step = -1;
    for (auto _ : state) {
        if (page + step < 0 || page + step > 9)
            step = -step;
        page += step;
        list->scrollToPageIndex(page, 0, 0.3);
        for (int f = 0; f < 18; ++f) {
            const double ms = bench.frame();
            if (list->isScrolling())
                times.push_back(ms);
        }
    }
    const double m = Bench::median(times);
    state.counters["median_frame_ms"] = m;
    qInfo("card swipe: %zu frames while scrolling, median %.2f ms", times.size(), m);
    if (m > 4)
        state.SkipWithError("a frame of a card swipe takes more than 4 ms at the median");
}
BENCHMARK(BM_CardSwipeFrame)->Iterations(40)->Unit(benchmark::kMillisecond);

// Swipes forward through cards whose pictures are not cached: the next card's picture is asked
// for as the swipe starts and arrives while it runs. Each frame also takes in what arrived since
// the last one (the replies, the decoded pictures), as the display's thread does, and frames come
// no faster than 60 a second, so that the replies land inside the swipe.
void BM_CardSwipeFrameWhilePicturesArrive(benchmark::State& state)
{
    Bench bench;
    const auto items = bench.items(30);
    // The stand-in runs on this thread: it makes each picture once before, so that the frames
    // carry the app's work with a reply, not the shop's drawing of the picture.
    for (const auto& item : *items)
        standinHttp("GET", item->getPictureURLBasedOnScreenWidth(1.5 * bench.profile.screenWidth));
    auto screen = bench.screen(items, false);
    const auto& list = screen->itemsList();
    std::vector<double> times;
    int page = 0;
    int heldFrames = 0;
    for (auto _ : state) {
        if (page + 1 >= items->size()) {
            state.SkipWithError("ran out of cards");
            break;
        }
        list->scrollToPageIndex(++page, 0, 0.3);
        for (int f = 0; f < 24; ++f) {
            QElapsedTimer t;
            t.start();
            QCoreApplication::processEvents();
            const double ms = t.nsecsElapsed() / 1e6 + bench.frame();
            if (list->isScrolling()) {
                times.push_back(ms);
                for (const auto& r : list->activeRenderers())
                    if (auto card = std::dynamic_pointer_cast<dravik::ItemRenderer>(r); card && card->picture()->hasHeldPicture()) {
                        ++heldFrames;
                        break;
                    }
            }
            QThread::usleep(static_cast<unsigned long>(std::max(0.0, 1000.0 / 60 - ms) * 1000));
        }
    }
    const double m = Bench::median(times);
    const double p99 = Bench::percentile(times, 0.99);
    state.counters["median_frame_ms"] = m;
    state.counters["p99_frame_ms"] = p99;
    state.counters["frames_holding_a_picture"] = heldFrames;
    qInfo("card swipe with pictures arriving: %zu frames while scrolling (%d holding an arrived picture), median %.2f ms, "
          "p99 %.2f ms",
        times.size(), heldFrames, m, p99);
    if (heldFrames == 0)
        state.SkipWithError("no picture arrived during a swipe");
    else if (m > 4)
        state.SkipWithError("a frame of a card swipe with pictures arriving takes more than 4 ms at the median");
    else if (p99 > 16)
        state.SkipWithError("a frame of a card swipe with pictures arriving takes more than 16 ms at the 99th percentile");
}
BENCHMARK(BM_CardSwipeFrameWhilePicturesArrive)->Iterations(20)->Unit(benchmark::kMillisecond);

// The median frame of the grid scrolling down and up through its first rows.
double gridScrollFrame(Bench& bench, int count, bool& ok)
{
    auto screen = bench.screen(bench.items(count), true);
    const auto& grid = screen->grid();
    ok = bench.waitForPictures(grid);
    std::vector<double> times;
    const double row = 0.4 * bench.profile.screenHeight;
    for (int sweep = 0; sweep < 6; ++sweep) {
        for (int f = 0; f <= 60; ++f) {
            const double f01 = (sweep % 2 == 0 ? f : 60 - f) / 60.0;
            grid->setVerticalScrollPosition(f01 * 4 * row);
            times.push_back(bench.frame());
        }
        ok = ok && bench.waitForPictures(grid);
    }
    ok = ok && grid->createdRendererCount() < 20;
    screen->removeFromParent(true);
    return Bench::median(times);
}

void BM_GridScrollFrame(benchmark::State& state)
{
    Bench bench;
    double few = 0;
    double many = 0;
    bool ok = true;
    // Turn about, the quickest of three runs each, so that a busy moment of the machine weighs on
    // neither side alone.
    for (auto _ : state) {
        few = many = 1e9;
        for (int round = 0; round < 3; ++round) {
            bool loaded = true;
            few = std::min(few, gridScrollFrame(bench, 20, loaded));
            ok = ok && loaded;
            many = std::min(many, gridScrollFrame(bench, 1000, loaded));
            ok = ok && loaded;
        }
    }
    const double ratio = few > 0 ? many / few : 0;
    state.counters["frame_20_ms"] = few;
    state.counters["frame_1000_ms"] = many;
    state.counters["ratio"] = ratio;
    qInfo("grid scroll frame: %.2f ms with 20 items, %.2f ms with 1000 (ratio %.3f)", few, many, ratio);
    if (!ok)
        state.SkipWithError("the grid's pictures did not arrive, or it made tiles for items out of view");
    else if (ratio > 1.2)
        state.SkipWithError("a grid frame through 1,000 items costs more than 1.2 times one through 20");
}
BENCHMARK(BM_GridScrollFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// The whole app against the stand-in as its own process, each frame one paint of its window as
// on a device and no picture of the harness: launched to its home page, then the shopper opens a
// category and swipes through 200 cards whose pictures all have addresses of their own. What
// the pictures hold after 200 cards against what the launch holds.
void BM_MemoryLaunchThen200Cards(benchmark::State& state)
{
    constexpr int Cards = 200;
    const auto options = e2e::AppRun::standinOptions();
    StandinProcess standin({ options.appId, options.clientKey });
    if (standin.restBaseUrl().isEmpty()) {
        state.SkipWithError("the stand-in did not start");
        return;
    }
    const dravik::ItemVOList cards = distinctCards(standin.restBaseUrl(), Cards);
    double launched = 0;
    double swiped = 0;
    for (auto _ : state) {
        dravik::TextureCache::shared().clear();
        e2e::AppRun app(standin.restBaseUrl(), standin.backendBaseUrl(), QStringLiteral("androidphone"));
        // Frames with the replies that came in between them, until done() holds.
        const auto until = [&](const std::function<bool()>& done, int maxFrames = 1800) {
            for (int i = 0; i < maxFrames; ++i) {
                if (done())
                    return true;
                QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
                app.drawnFrame();
                if (i > 600)
                    QThread::msleep(2);
            }
            return done();
        };
        const auto frames = [&](int count) { until([] { return false; }, count); };
        const auto panel = [&] { return app.app().main() ? app.app().main()->rootPanel() : nullptr; };
        app.runtime().show();
        if (!app.app().start() || !until([&] { return panel() && panel()->isRevealed() && panel()->alpha() >= 1; })) {
            state.SkipWithError("the app did not reach its home page");
            return;
        }
        frames(120);
        launched = residentBytes();

        // A category as the shopper opens it, from the side menu.
        const auto screen = [&] {
            return std::dynamic_pointer_cast<dravik::ItemsScreen>(panel()->navigator()->activeScreen());
        };
        if (!app.tapStyled(QStringLiteral("MENU_BUTTON_STYLE_NAME")) || !until([&] { return app.shows(QStringLiteral("Rings")); })) {
            state.SkipWithError("no side menu with the category");
            return;
        }
        frames(30);
        app.tapText(QStringLiteral("Rings"));
        if (!until([&] { return app.screenId() == dravik::ScreensNames::CATEGORY_SCREEN && screen(); })) {
            state.SkipWithError("the category did not open");
            return;
        }
        frames(60);
        // Its list grown to 200 cards, each picture at an address of its own.
        app.get<dravik::InventoryModel>()->setItems(std::make_shared<dravik::ItemVOList>(cards));
        screen()->setViewState(false);
        frames(10);
        const auto& list = screen()->itemsList();
        const auto current = [&]() -> std::shared_ptr<dravik::ItemRenderer> {
            for (const auto& r : list->activeRenderers())
                if (auto card = std::dynamic_pointer_cast<dravik::ItemRenderer>(r); card && card->isCurrentPage())
                    return card;
            return nullptr;
        };
        for (int page = 0; page < Cards; ++page) {
            list->scrollToPageIndex(page, 0, 0.3);
            frames(24);
            auto card = current();
            if (!card || !until([&] { return card->picture()->isLoaded(); })) {
                const std::string why = QStringLiteral("card %1's picture did not arrive").arg(page).toStdString();
                state.SkipWithError(why.c_str());
                return;
            }
        }
        frames(60);
        swiped = residentBytes();
        screen()->removeFromParent(true);
    }
    dravik::TextureCache::shared().clear();
    const double ratio = launched > 0 ? swiped / launched : 0;
    state.counters["rss_launch_MB"] = launched / 1e6;
    state.counters["rss_200_cards_MB"] = swiped / 1e6;
    state.counters["rss_ratio"] = ratio;
    std::fprintf(stderr, "memory: %.0f MB after launch, %.0f MB after %d cards: ratio %.3f (target 1.4) %s\n",
        launched / 1e6, swiped / 1e6, Cards, ratio, ratio > 0 && ratio <= 1.4 ? "met" : "MISSED");
    if (ratio > 1.4)
        state.SkipWithError("resident memory after 200 cards is more than 1.4 times that after the launch");
}
BENCHMARK(BM_MemoryLaunchThen200Cards)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
