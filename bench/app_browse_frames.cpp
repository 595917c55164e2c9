// Frame times along the browsing road on the Android phone profile (1080 x 1920): home page, side
// menu, a category's grid, a tile's card, its details by a swipe up, the zoom, back to the grid,
// the cards swiped on to the next page. Every frame that the app draws on the road is timed, those
// inside a tap or a swipe too, from the frame's start to the end of the window's own paint, with
// no picture of the harness inside it. The stand-in runs as its own process, so that its work
// (drawing and encoding pictures) is not timed as the app's. Frames in which a picture arrived (the
// texture cache grew) are left out, as the budget excludes frames that decode a picture. Reported:
// the median and the 99th percentile, in ms (budgets 4 ms and 16 ms), and the 99th percentile
// over the median, at most 4, with "met" or "MISSED"; beside them one whole repaint of the screen
// where the road ends, and both figures as multiples of it.
#include "AppRun.h"
#include "StandinProcess.h"

#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/view/components/CachedImageLoader.h"
#include "dravik/view/components/itemRenderer/ItemRenderer.h"
#include "dravik/view/components/itemRenderer/ZoomPanel.h"
#include "dravik/view/consts/ScreensNames.h"

#include "platform/display/TouchProcessor.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/StageHost.h"
#include "platform/ui/ListItemRenderer.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

namespace {

using namespace dravik;

class TimedRoad {
public:
    explicit TimedRoad(e2e::AppRun& app)
        : _app(app)
    {
    }
    // One step of the road, then frames until it is done, each timed.
    bool step(const std::function<void()>& act, const std::function<bool()>& done, int settleFrames = 30)
    {
        act();
        for (int i = 0; i < 900 && !done(); ++i)
            timedFrame();
        for (int i = 0; i < settleFrames; ++i)
            timedFrame();
        return done();
    }
    // A tap and a swipe as AppRun makes them, with each of their frames timed.
    void tap(const QPointF& p)
    {
        auto& touches = _app.stage()->touchProcessor();
        timedFrame();
        touches.begin(0, p);
        timedFrame();
        touches.end(0, p);
    }
    void tap(const platform::display::DisplayObject* object)
    {
        if (object)
            tap(e2e::AppRun::boundsOf(*object).center());
    }
    void swipe(const QPointF& from, const QPointF& to, int moves)
    {
        auto& touches = _app.stage()->touchProcessor();
        timedFrame();
        touches.begin(0, from);
        for (int i = 1; i <= moves; ++i) {
            timedFrame();
            touches.move(0, from + (to - from) * (double(i) / moves));
        }
        timedFrame();
        touches.end(0, to);
    }
    std::vector<double> times;

private:
    void timedFrame()
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        const int pictures = TextureCache::shared().size();
        QElapsedTimer t;
        t.start();
        const bool drawn = _app.drawnFrame();
        const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        if (drawn && TextureCache::shared().size() == pictures)
            times.push_back(ms);
    }
    e2e::AppRun& _app;
};

platform::ui::LayoutGroupListItemRenderer* tile(e2e::AppRun& a, int index)
{
    std::vector<platform::ui::LayoutGroupListItemRenderer*> rows;
    for (auto* r : a.visible<platform::ui::LayoutGroupListItemRenderer>())
        if (r->data().as<ItemVO>() && !dynamic_cast<ItemRenderer*>(r))
            rows.push_back(r);
    return index < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(index)] : nullptr;
}

void BrowseRoadFrames(benchmark::State& state)
{
    const auto options = e2e::AppRun::standinOptions();
    StandinProcess standin({ options.appId, options.clientKey, false, true });
    if (standin.restBaseUrl().isEmpty()) {
        state.SkipWithError("the stand-in did not start");
        return;
    }
    for (auto _ : state) {
        TextureCache::shared().clear();
        e2e::AppRun a(standin.restBaseUrl(), standin.backendBaseUrl(), QStringLiteral("androidphone"));
        if (!a.launch() || !a.until([&] { return a.screenId() == ScreensNames::HOME_SCREEN; })) {
            state.SkipWithError("no home page");
            return;
        }
        a.settle();
        TimedRoad road(a);
        const double w = a.width();
        const double h = a.height();
        const auto styled = [&](const QString& name) {
            const auto controls = a.styled(name);
            return controls.empty() ? nullptr : static_cast<platform::display::DisplayObject*>(controls.back());
        };
        bool ok = road.step([&] { road.tap(styled(QStringLiteral("MENU_BUTTON_STYLE_NAME"))); },
            [&] { return a.get<NavigationAndScreensModel>()->isSideMenu; });
        ok = ok && road.step([&] { road.tap(a.findText(QStringLiteral("Rings"))); },
            [&] { return a.screenId() == ScreensNames::CATEGORY_SCREEN && tile(a, 3); }, 120);
        ok = ok && road.step([&] { road.tap(tile(a, 1)); }, [&] {
            // The zoom opens on a card whose picture is in.
            const auto cards = a.visible<ItemRenderer>();
            return a.screenId() == ScreensNames::SPECIFIC_ITEM_SCREEN && !cards.empty()
                && cards.front()->picture()->isLoaded();
        }, 120);
        ok = ok && road.step([&] { road.swipe({ w / 2, h * 0.8 }, { w / 2, h * 0.3 }, 6); }, [] { return true; }, 60);
        ok = ok && road.step([&] { road.tap({ w / 2, h * 0.3 }); }, [&] { return !a.visible<ZoomPanel>().empty(); }, 60);
        ok = ok && road.step([&] { road.tap(styled(ZoomPanel::CLOSE_BUTTON_STYLE_NAME)); },
            [&] { return a.visible<ZoomPanel>().empty(); }, 30);
        ok = ok && road.step([&] { road.tap(styled(ItemRenderer::ITEM_RENDERER_CLOSE_BUTTON)); },
            [&] { return a.screenId() == ScreensNames::CATEGORY_SCREEN; }, 60);
        ok = ok && road.step([&] { road.tap(styled(QStringLiteral("ITEM_SCREEN_TOGGLE_BUTTON"))); },
            [&] { return !a.visible<ItemRenderer>().empty(); }, 60);
        for (int i = 0; ok && i < 8; ++i)
            ok = road.step([&] { road.swipe({ w * 0.85, h * 0.45 }, { w * 0.15, h * 0.45 }, 6); }, [] { return true; }, 40);
        if (!ok || road.times.empty()) {
            state.SkipWithError("the road did not get through");
            return;
        }
        // The yardstick beside it: the card at rest where the road ends, painted whole.
        std::vector<double> whole;
        for (int i = 0; i < 30; ++i) {
            QElapsedTimer t;
            t.start();
            a.runtime().host().repaint();
            whole.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        }
        std::sort(whole.begin(), whole.end());
        const double wholeMs = whole[whole.size() / 2];
        std::sort(road.times.begin(), road.times.end());
        const auto at = [&](double q) { return road.times[static_cast<size_t>(q * (road.times.size() - 1))]; };
        state.counters["median_ms"] = at(0.5);
        state.counters["p99_ms"] = at(0.99);
        state.counters["frames"] = static_cast<double>(road.times.size());
        const double ratio = at(0.5) > 0 ? at(0.99) / at(0.5) : 0;
        state.counters["p99_per_median"] = ratio;
        state.counters["whole_repaint_ms"] = wholeMs;
        std::fprintf(stderr, "browse road: median %.2f ms, p99 %.2f ms, p99 / median %.2f (target <= 4) %s; "
                             "a whole repaint %.2f ms, the median %.2f and the p99 %.2f of it\n",
            at(0.5), at(0.99), ratio, ratio <= 4 ? "met" : "MISSED", wholeMs, at(0.5) / wholeMs, at(0.99) / wholeMs);
        state.SetIterationTime(at(0.5) / 1000);
    }
}
BENCHMARK(BrowseRoadFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
