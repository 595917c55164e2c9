// The catalogue's client path against the in-process stand-in: from "LOAD_MORE_ITEMS" on the bus
// to "ITEMS_ADDED_NEXT", through the command, the request queue, the loader, the reply's records
// and the model. Beside it, in the same run, a plain QNetworkAccessManager GET of the same address
// parsed with QJsonDocument. The budget: the client path costs at most 25 % more.
#include "standin/StandinServer.h"

#include "dravik/controller/InventoryLoadMoreItems.h"
#include "dravik/controller/ItemsLoadedCommand.h"
#include "dravik/controller/event/InventoryEvent.h"
#include "dravik/controller/event/ItemsLoadedEvent.h"
#include "dravik/model/ConfigModel.h"
#include "dravik/model/InventoryModel.h"
#include "dravik/model/UserDataModel.h"
#include "dravik/service/InventoryService.h"

#include "platform/mvc/Context.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace dravik;

namespace {

constexpr int PageOffset = 10;

std::unique_ptr<standin::StandinServer> theServer;

standin::StandinServer& server()
{
    return *theServer;
}

// Pumps until done() holds, for at most ten seconds.
template <class F>
bool waitFor(F done)
{
    QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    return done();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The app's wiring for one next page: the command, the catalogue client and the model.
class ClientPath {
public:
    ClientPath()
    {
        auto& injector = _context.injector();
        injector.mapSingleton<ConfigModel>();
        injector.mapSingleton<UserDataModel>();
        injector.mapSingleton<InventoryModel>();
        injector.mapSingletonOf<IInventoryService, InventoryService>();
        injector.getInstance<ConfigModel>()->setBaseURL(server().restBaseUrl());
        _context.commandMap().mapEvent<InventoryLoadMoreItems>(InventoryEvent::LOAD_MORE_ITEMS);
        _context.commandMap().mapEvent<ItemsLoadedCommand>(ItemsLoadedEvent::NEXT_ITEMS_LOADED);
        _inventory = injector.getInstance<InventoryModel>();
        _context.bus()->addEventListener(InventoryEvent::ITEMS_ADDED_NEXT,
                                         [this](const platform::mvc::EventPtr&) { _added = true; });
        // A first page of ten held items, so every round asks for the same next page.
        for (int i = 0; i < 10; ++i)
            _firstPage->append(std::make_shared<ItemVO>(QJsonObject { { "id", QString::number(i) } }));
    }

    void reset()
    {
        _inventory->setItems(_firstPage);
        _inventory->setOffset(0);
        _added = false;
    }
    // From "LOAD_MORE_ITEMS" to "ITEMS_ADDED_NEXT".
    bool run()
    {
        _context.bus()->dispatchEvent(
            std::make_shared<InventoryEvent>(InventoryEvent::LOAD_MORE_ITEMS, CategoryVOListPtr {}, PageOffset));
        return waitFor([&] { return _added; });
    }
    qsizetype added() const { return _inventory->items()->size() - _firstPage->size(); }

private:
    platform::mvc::Context _context;
    std::shared_ptr<InventoryModel> _inventory;
    ItemVOListPtr _firstPage = std::make_shared<ItemVOList>();
    bool _added = false;
};

// The same address fetched and parsed the plain way.
class PlainGet {
public:
    PlainGet()
        : _url(server().restBaseUrl() + QStringLiteral("items?v=2&user_id=null&skip=%1&limit=10").arg(PageOffset))
    {
    }
    // The number of items read, or -1 when no reply came.
    qsizetype run()
    {
        QNetworkReply* reply = _manager.get(QNetworkRequest(_url));
        const bool ended = waitFor([&] { return reply->isFinished(); });
        const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll());
        reply->deleteLater();
        return ended ? doc.object().value(QLatin1String("items")).toArray().size() : -1;
    }

private:
    QNetworkAccessManager _manager;
    QUrl _url;
};

struct Figures {
    double client = 0;
    double plain = 0;
};

Figures& figures()
{
    static Figures f;
    return f;
}

// The two run in turn, round by round, so a busy machine slows both alike.
void BM_ClientPathBesidePlainGet(benchmark::State& state)
{
    ClientPath client;
    PlainGet plain;
    std::vector<double> clientRounds;
    std::vector<double> plainRounds;
    qsizetype items = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        client.reset();
        clock.start();
        const bool loaded = client.run();
        clientRounds.push_back(double(clock.nsecsElapsed()) / 1000.0);
        clock.start();
        items = plain.run();
        plainRounds.push_back(double(clock.nsecsElapsed()) / 1000.0);
        if (!loaded || items < 0) {
            state.SkipWithError("the stand-in did not answer");
            break;
        }
    }
    figures() = { median(clientRounds), median(plainRounds) };
    state.counters["client_us"] = figures().client;
    state.counters["plain_us"] = figures().plain;
    state.counters["client_items"] = double(client.added());
    state.counters["plain_items"] = double(items);
}
BENCHMARK(BM_ClientPathBesidePlainGet)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    theServer = std::make_unique<standin::StandinServer>();
    if (!theServer->start()) {
        std::fprintf(stderr, "the stand-in cannot listen on 127.0.0.1\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const Figures& f = figures();
    if (f.plain > 0) {
        const double extra = (f.client / f.plain - 1.0) * 100.0;
        std::printf("median round: client path %.1f us, plain GET and parse %.1f us: %+.1f %% (budget +25 %%) %s\n",
                    f.client, f.plain, extra, extra <= 25.0 ? "within budget" : "OVER BUDGET");
    }
    theServer.reset();
    return 0;
}
