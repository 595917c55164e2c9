// Swiping through 200 item cards, each with a picture of its own, on the Android phone profile
// (1080 x 1920), against the stand-in shop running as its own process (so that what is measured
// is this process alone). The textures held after every swipe stay within the cards in view plus
// the shared cache's 30 released pictures, and the resident memory after 200 cards is at most 1.3
// times the memory after 20.
#include "PumpUntil.h"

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
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QProcess>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <functional>
#include <memory>

using namespace platform;

namespace {

constexpr int Cards = 200;
constexpr int Early = 20;

// Resident memory of this process in bytes: what it holds, without the freed heap the allocator
// has not handed back yet.
double residentBytes()
{
    malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) : 0;
}

// The stand-in shop as a process of its own on a free port.
class StandinProcess {
public:
    StandinProcess()
    {
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../standin/parvel-standin");
        _process.start(program, { QStringLiteral("--port"), QStringLiteral("0") });
        if (!_process.waitForStarted(5000) || !_process.waitForReadyRead(10000))
            return;
        _restBase = QString::fromUtf8(_process.readLine()).trimmed();
    }
    ~StandinProcess()
    {
        _process.terminate();
        _process.waitForFinished(3000);
    }
    const QString& restBase() const { return _restBase; }
    QString origin() const { return _restBase.left(_restBase.indexOf(QStringLiteral("/api/"))); }

private:
    QProcess _process;
    QString _restBase;
};

// The shop's first catalogue items, repeated as 200 cards whose pictures all have their own
// addresses (the stand-in draws the item's picture whatever the query).
dravik::ItemVOList catalogue(const StandinProcess& shop)
{
    QNetworkAccessManager net;
    std::unique_ptr<QNetworkReply> reply(
        net.get(QNetworkRequest(QUrl(shop.restBase() + QStringLiteral("items?v=2&user_id=u1&skip=0&limit=40")))));
    pumpUntil([&] { return reply->isFinished(); });
    QJsonArray records;
    // The shop's enabled items whose pictures it serves (a few point at missing ones on purpose).
    for (const auto& record : QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("items")).toArray()) {
        const dravik::ItemVO item(record);
        if (item.enabled() && !QJsonDocument(record.toObject()).toJson().contains("/missing/"))
            records.append(record);
    }
    dravik::ItemVOList items;
    for (int i = 0; i < Cards && !records.isEmpty(); ++i) {
        QJsonObject record = records.at(i % records.size()).toObject();
        QJsonObject pictures = record.value(QStringLiteral("pictures")).toObject();
        const QString mark = QStringLiteral("?card=%1").arg(i);
        for (auto it = pictures.begin(); it != pictures.end(); ++it) {
            // Entries come as addresses or as objects with one.
            if (it.value().isObject()) {
                QJsonObject entry = it.value().toObject();
                entry.insert(QStringLiteral("url"), entry.value(QStringLiteral("url")).toString() + mark);
                it.value() = entry;
            } else {
                it.value() = it.value().toString() + mark;
            }
        }
        record.insert(QStringLiteral("pictures"), pictures);
        items.append(std::make_shared<dravik::ItemVO>(record));
    }
    return items;
}

void BM_SwipeThroughCards(benchmark::State& state)
{
    StandinProcess shop;
    if (shop.restBase().isEmpty()) {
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
    auto previous = animation::Animator::setShared(std::make_shared<animation::Animator>(clock));

    const dravik::ItemVOList items = catalogue(shop);
    auto list = std::make_shared<ui::List>();
    list->setItemRendererFactory([] { return std::make_shared<dravik::ItemRenderer>(); });
    auto layout = std::make_shared<ui::HorizontalLayout>();
    layout->setVerticalAlign(ui::VerticalAlign::Justify);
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
    auto frame = [&] {
        clock->advanceFrames(1);
        stage->advanceTime(1.0 / 60);
        QPainter qp(&image);
        display::QPainterBackend painter(qp);
        stage->drawFrame(painter);
    };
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
    int worstOver = 0;
    int mostHeld = 0;
    for (auto _ : state) {
        for (int page = 0; page < Cards; ++page) {
            list->scrollToPageIndex(page, 0, 0.3);
            for (int f = 0; f < 24; ++f)
                frame();
            auto card = current();
            if (!card || !pumpUntil([&] {
                    frame();
                    return card->picture()->isLoaded();
                })) {
                const std::string why = QStringLiteral("card %1's picture did not arrive (%2)")
                                            .arg(page)
                                            .arg(card ? card->picture()->source().toString() : QStringLiteral("no card"))
                                            .toStdString();
                state.SkipWithError(why.c_str());
                break;
            }
            // Held: every texture the cache keeps, shown or released.
            const int held = cache.size();
            mostHeld = std::max(mostHeld, held);
            worstOver = std::max(worstOver, held - (list->activeRendererCount() + dravik::TextureCache::MAX_RELEASED));
            if (page + 1 == Early)
                rssEarly = residentBytes();
            if (page + 1 == Cards / 2)
                rssHalfway = residentBytes();
        }
    }
    const double rssLate = residentBytes();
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
    qInfo("textures most %d, over the limit by %d, rss %.0f MB after %d, %.0f MB after %d and %.0f MB after %d (ratio %.3f)",
        mostHeld, worstOver, rssEarly / 1e6, Early, rssHalfway / 1e6, Cards / 2, rssLate / 1e6, Cards, ratio);
    if (worstOver > 0)
        state.SkipWithError("more textures held than the cards in view and the 30 released ones");
    else if (ratio > 1.3)
        state.SkipWithError("resident memory after 200 cards is more than 1.3 times that after 20");
}
BENCHMARK(BM_SwipeThroughCards)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
