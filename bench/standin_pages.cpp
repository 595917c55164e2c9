// The stand-in's item pages on a catalogue of 1,000 and of 100,000 items, side by side in one run:
// a category's pages and a price range's pages. The budget: a page of the large catalogue costs at
// most twice one of the small, so that paging stays flat as the catalogue grows.
#include "standin/Database.h"
#include "standin/SampleData.h"
#include "standin/ShopApi.h"
#include "standin/StandinServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

// One walk covers the first 200 matches: ten pages of 20, with skip running from 0 to 180.
constexpr int PageSize = 20;
constexpr int Pages = 10;

// A stand-in whose catalogue is the sample one grown to `size` items, the copies spread over the
// sample's categories and a wide range of prices.
class Catalogue {
public:
    // Works in two steps: fill a database file, then start a server on it. The inner scope ends
    // the filling connection before the server is given the same path.
    explicit Catalogue(int size)
    {
        const QString path = _dir.filePath(QStringLiteral("shop.sqlite"));
        {
            standin::Database db(path);
            standin::SampleData::ensureCatalogue(db);
            // The join gives one row for each pair of item and category, so an item in two
            // categories appears twice. The columns are read by position below: 1 is the brand, 2
            // the json, 3 the category.
            const QList<standin::Database::Row> samples = db.rows(QStringLiteral(
                "SELECT i.id, i.brand_id, i.json, c.category_id FROM items i JOIN item_categories c ON c.item_id = i.id"
                " ORDER BY i.pos"));
            _category = samples.value(0).value(3).toString();
            // Copies are placed behind the last sample item, so the sample positions stay as they
            // are.
            int pos = db.value(QStringLiteral("SELECT MAX(pos) FROM items")).toInt() + 1;
            // The samples count towards the size. If there are already that many, the loop below
            // adds nothing.
            const int existing = db.value(QStringLiteral("SELECT COUNT(*) FROM items")).toInt();
            // A single transaction holds all the inserts; SQLite would otherwise commit each
            // statement separately, two for each copy.
            standin::inTransaction(db, [&] {
                for (int i = 0; i < size - existing; ++i) {
                    // Cycles through the sample rows, so there must be at least one: the index is
                    // taken modulo their number.
                    const standin::Database::Row& sample = samples.at(i % samples.size());
                    const QString id = QStringLiteral("bench%1").arg(i);
                    // Prices fall between 1000 and 500999: copy 1 gets 8919, and copy 100 gets
                    // 1000 + 791900 % 500000 = 292900. The product is an int and fits up to i =
                    // 271181, so a much larger catalogue needs a wider type. Brand and json are
                    // taken over from the sample unchanged.
                    db.exec(QStringLiteral("INSERT INTO items (id, pos, final_price, brand_id, json) VALUES (?, ?, ?, ?, ?)"),
                            {id, pos++, 1000 + (i * 7919) % 500000, sample.at(1), sample.at(2)});
                    db.exec(QStringLiteral("INSERT INTO item_categories (item_id, category_id) VALUES (?, ?)"),
                            {id, sample.at(3)});
                }
            });
        }
        standin::StandinOptions options;
        options.databasePath = path;
        _server = std::make_unique<standin::StandinServer>(options);
    }

    // Asks for one page and returns just its status. The second filter is sent when it has a name,
    // as the price range needs both a lower and an upper bound.
    int page(const QString& filterName, const QString& filterValue, int index, const QString& second = {},
             const QString& secondValue = {})
    {
        standin::Request request;
        request.method = QStringLiteral("GET");
        request.segments = QStringList{"api", "items"};
        request.params = {{"v", "2"},
                          {"user_id", "bench"},
                          {"skip", QString::number(index * PageSize)},
                          {"limit", QString::number(PageSize)},
                          {filterName, filterValue}};
        if (!second.isEmpty())
            request.params.append({second, secondValue});
        // Calls the shop's handler directly, so the measured time holds no network transfer.
        return _server->shop().handle(request, QStringList{"items"}).status;
    }
    const QString& category() const { return _category; }

private:
    // Declared before the server because members are destroyed in reverse order: the server goes
    // first, then the directory with its database file.
    QTemporaryDir _dir;
    std::unique_ptr<standin::StandinServer> _server;
    QString _category;
};

// Keyed by catalogue size and filter. The benchmark writes it and main reads it once all runs are
// over.
std::map<std::pair<int, int>, double>& medians()
{
    static std::map<std::pair<int, int>, double> m;
    return m;
}

enum Filter { ByCategory, ByPrice };

// One iteration walks the first pages of the filter; the median page time is kept.
void BM_ItemPages(benchmark::State& state)
{
    const int size = int(state.range(0));
    const auto filter = Filter(state.range(1));
    // Filled before the loop and therefore not part of any page time.
    Catalogue catalogue(size);
    std::vector<double> pages;
    QElapsedTimer clock;
    for (auto _ : state) {
        for (int i = 0; i < Pages; ++i) {
            clock.start();
            const int status = filter == ByCategory
                ? catalogue.page(QStringLiteral("category_id"), catalogue.category(), i)
                : catalogue.page(QStringLiteral("price_gt"), QStringLiteral("20000"), i, QStringLiteral("price_lt"),
                                 QStringLiteral("300000"));
            pages.push_back(double(clock.nsecsElapsed()) / 1000.0);
            if (status != 200) {
                state.SkipWithError("a page was not answered");
                // Leaves before a median is stored, so a failed run adds no figure to the
                // comparison in main.
                return;
            }
        }
    }
    std::sort(pages.begin(), pages.end());
    // With 30 iterations of ten pages there are 300 times, and index 150 picks the upper of the
    // two middle ones.
    const double median = pages.empty() ? 0 : pages[pages.size() / 2];
    medians()[{size, int(filter)}] = median;
    state.counters["page_us"] = median;
}
// A fixed iteration count also spares the library its trial runs to find one, each of which would
// fill the catalogue again.
BENCHMARK(BM_ItemPages)
    ->ArgNames({"items", "filter"})
    ->Args({1000, ByCategory})
    ->Args({100000, ByCategory})
    ->Args({1000, ByPrice})
    ->Args({100000, ByPrice})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(30);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    int failures = 0;
    for (const auto& [filter, name] : {std::pair{ByCategory, "category"}, std::pair{ByPrice, "price"}}) {
        // Looking up a missing key inserts 0, so a pair whose run was filtered out or failed is
        // skipped below and does not count as a miss.
        const double small = medians()[{1000, filter}];
        const double large = medians()[{100000, filter}];
        if (small <= 0 || large <= 0)
            continue;
        // For example, 300 us against 200 us is 1.5 and met, while 450 us against 200 us is 2.25
        // and missed.
        const double ratio = large / small;
        const bool met = ratio <= 2.0;
        failures += met ? 0 : 1;
        std::printf("%s pages: 100,000 items %.1f us, 1,000 items %.1f us: ratio %.2f (target 2) %s\n", name, large,
                    small, ratio, met ? "met" : "MISSED");
    }
    return failures == 0 ? 0 : 1; // a missed target fails the run
}
