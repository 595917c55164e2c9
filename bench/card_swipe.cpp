// Swiping through 200 item cards, each with a picture of its own, on the Android phone profile
// (1080 x 1920), against the stand-in shop running as its own process (so that what is measured
// is this process alone). The textures held after every swipe stay within the cards in view plus
// the shared cache's 30 released pictures, and the resident memory after 200 cards is at most 1.3
// times the memory after 20.
#include "CardCatalogue.h"
#include "StandinProcess.h"

#include "dravik/model/vo/ItemVO.h"
#include "dravik/theme/DravikTheme.h"
#include "dravik/view/components/CachedImageLoader.h"
#include "dravik/view/components/itemRenderer/ItemRenderer.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ManualClock.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/ui/LinearLayout.h"
#include "platform/ui/List.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

using namespace platform;

namespace {

// Early has to stay at or below Cards: if no page reaches it, rssEarly keeps its 0 and the ratio
// comes out as 0. The counter names rss_20_MB, rss_100_MB and rss_200_MB spell these figures out,
// so they have to change along with them.
constexpr int Cards = 200;
constexpr int Early = 20;

void BM_SwipeThroughCards(benchmark::State& state)
{
    StandinProcess shop;
    if (shop.restBaseUrl().isEmpty()) {
        state.SkipWithError("the stand-in shop did not start");
        return;
    }
    const auto profile = *runtime::DeviceProfile::byName(QStringLiteral("androidphone"));
    auto stage = std::make_shared<display::Stage>(profile.screenWidth, profile.screenHeight, QColor(0xF2F2F2));
    dravik::ThemeEnvironment env;
    env.deviceDpi = profile.dpi;
    env.runtimeVersion = profile.version;
    env.stage = stage;
    dravik::DravikTheme theme(env);
    auto clock = std::make_shared<animation::ManualClock>();
    // The tweens now move only when frame() advances this clock. The animator that was in place is
    // kept and put back at the end; the early return above comes before the swap, so it has
    // nothing to restore.
    auto previous = animation::Animator::setShared(std::make_shared<animation::Animator>(clock));

    const dravik::ItemVOList items = distinctCards(shop.restBaseUrl(), Cards);
    auto list = std::make_shared<ui::List>();
    list->setItemRendererFactory([] { return std::make_shared<dravik::ItemRenderer>(); });
    auto layout = std::make_shared<ui::HorizontalLayout>();
    layout->setVerticalAlign(ui::VerticalAlign::Justify);
    // The texture limit below grows with the number of active renderers. Were all 200 cards given
    // one, the limit would be 230 and the check could hardly fail.
    layout->setUseVirtualLayout(true);
    list->setLayout(layout);
    list->setSnapToPages(true);
    list->setVerticalScrollPolicy(ui::Scroller::ScrollPolicy::Off);
    list->setScrollBarDisplayMode(ui::Scroller::ScrollBarDisplayMode::None);
    list->setSize(profile.screenWidth, profile.screenHeight);
    std::vector<ui::ListItem> rows;
    for (const auto& item : items)
        rows.push_back(ui::ListItem::of(item));
    list->setDataProvider(std::make_shared<ui::ListCollection>(rows));
    stage->addChild(list);

    QImage image(profile.screenWidth, profile.screenHeight, QImage::Format_ARGB32_Premultiplied);
    // Time moves first, then the result is painted, always into the same image, so the frames
    // themselves add no memory to the readings.
    auto frame = [&] {
        clock->advanceFrames(1);
        stage->advanceTime(1.0 / 60);
        QPainter qp(&image);
        display::QPainterBackend painter(qp);
        stage->drawFrame(painter);
    };
    // Looks the card up afresh on each call, as the list's set of renderers changes while it
    // scrolls. Null when no active renderer is on the current page.
    auto current = [&]() -> std::shared_ptr<dravik::ItemRenderer> {
        for (const auto& r : list->activeRenderers())
            if (auto card = std::dynamic_pointer_cast<dravik::ItemRenderer>(r); card && card->isCurrentPage())
                return card;
        return nullptr;
    };
    auto &cache = dravik::TextureCache::shared();
    cache.clear();
    double rssEarly = 0;
    // Halfway, to tell a plateau from a steady climb.
    double rssHalfway = 0;
    // Starts at 0 and is only ever raised, so a run that stays under the limit reports 0 and not a
    // negative margin.
    int worstOver = 0;
    int mostHeld = 0;
    for (auto _ : state) {
        for (int page = 0; page < Cards; ++page) {
            // At 60 frames a second the 0.3 s scroll takes 18 frames; 24 are drawn, which leaves 6
            // for the list to settle before the current card is looked up.
            list->scrollToPageIndex(page, 0, 0.3);
            for (int f = 0; f < 24; ++f)
                frame();
            auto card = current();
            // The null test has to come first because the wait reads through card. Each check
            // draws a frame, so the stage keeps running while the picture is on its way.
            if (!card || !pumpUntil([&] {
                    frame();
                    return card->picture()->isLoaded();
                })) {
                const std::string why = QStringLiteral("card %1's picture did not arrive (%2)")
                                            .arg(page)
                                            .arg(card ? card->picture()->source().toString() : QStringLiteral("no card"))
                                            .toStdString();
                state.SkipWithError(why.c_str());
                // Leaves the page loop without returning, so the clean-up below still takes the
                // list down and puts the animator back.
                break;
            }
            // Held: every texture the cache keeps, shown or released.
            const int held = cache.size();
            mostHeld = std::max(mostHeld, held);
            // With 3 active renderers the limit is 3 + 30 = 33, so 35 held textures count as 2
            // over.
            worstOver = std::max(worstOver, held - (list->activeRendererCount() + dravik::TextureCache::MAX_RELEASED));
            // Pages count from 0, so the reading falls on page 19, once the twentieth picture has
            // loaded.
            if (page + 1 == Early)
                rssEarly = residentBytes();
            if (page + 1 == Cards / 2)
                rssHalfway = residentBytes();
        }
    }
    // Read before the list and the cache are emptied, so that the held textures count as they did
    // in the earlier readings.
    const double rssLate = residentBytes();
    // A ratio of 0 means that the run ended before the early reading. The line printed below then
    // says "MISSED", and the skip message already set stays as it is.
    const double ratio = rssEarly > 0 ? rssLate / rssEarly : 0;
    state.counters["textures_most"] = mostHeld;
    state.counters["over_limit"] = worstOver;
    state.counters["rss_20_MB"] = rssEarly / 1e6;
    state.counters["rss_100_MB"] = rssHalfway / 1e6;
    state.counters["rss_200_MB"] = rssLate / 1e6;
    state.counters["rss_ratio"] = ratio;
    list->removeFromParent(true);
    cache.clear();
    animation::Animator::setShared(previous);
    qInfo("textures most %d, over the limit by %d, rss %.0f MB after %d, %.0f MB after %d and %.0f MB after %d (ratio %.3f, target 1.3) %s",
        mostHeld, worstOver, rssEarly / 1e6, Early, rssHalfway / 1e6, Cards / 2, rssLate / 1e6, Cards, ratio,
        ratio > 0 && ratio <= 1.3 ? "met" : "MISSED");
    if (worstOver > 0)
        state.SkipWithError("more textures held than the cards in view and the 30 released ones");
    else if (ratio > 1.3)
        state.SkipWithError("resident memory after 200 cards is more than 1.3 times that after 20");
}
// One pass only: a second would overwrite rssEarly with a reading from a process that has already
// been through all the cards, and the ratio would no longer show the growth.
BENCHMARK(BM_SwipeThroughCards)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
