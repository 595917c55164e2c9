// Turning a catalogue reply into item records, beside parsing the same bytes alone.
#include "dravik/model/vo/ItemVO.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>

using namespace dravik;

namespace {

// A reply as the shop sends it: every item with its eight picture addresses in the text form.
QByteArray itemsReply(int count)
{
    QJsonArray items;
    for (int i = 0; i < count; ++i) {
        // Padding to four digits keeps the ids equally long up to 1,000 items: 7 becomes R0007 and
        // 999 becomes R0999.
        const QString id = QStringLiteral("R%1").arg(i, 4, 10, QLatin1Char('0'));
        const QString base = QStringLiteral("http://127.0.0.1:8080/pictures/") + id + QLatin1Char('/');
        QJsonObject pictures;
        // Seven sizes here and the original below make up the eight addresses, each built from the
        // same base.
        for (const char* size : { "100", "240", "480", "600", "800", "1080", "2048" })
            pictures.insert(QLatin1StringView(size), base + QLatin1StringView(size) + QStringLiteral(".jpg"));
        pictures.insert(QStringLiteral("original"), base + QStringLiteral("original.jpg"));
        QJsonObject item {
            { "id", id },
            { "title", i % 3 ? QStringLiteral("Band") : QStringLiteral("Diamond ring") },
            { "description", QStringLiteral("18 carat yellow gold band with a brushed finish, hand-made, item %1").arg(i) },
            { "enabled", i % 7 ? QStringLiteral("1") : QStringLiteral("0") },
            { "pictures", pictures },
        };
        // Prices come as numbers and as numeric texts.
        if (i % 2)
            item.insert(QStringLiteral("price"), 4000 + 137 * i);
        else
            item.insert(QStringLiteral("price"), QString::number(4000 + 137 * i) + QStringLiteral(".50"));
        // The operators group from the left, so the discount runs 0, 5, 10, 15 and starts again:
        // item 6 gets 6 % 4 * 5 = 10.
        item.insert(QStringLiteral("discount"), i % 4 * 5);
        // The other four of five items lack the key altogether, so the reader also meets an absent
        // value and not just a false one.
        if (i % 5 == 0)
            item.insert(QStringLiteral("liked"), true);
        items.append(item);
    }
    return QJsonDocument(QJsonObject { { "items", items }, { "count", count } }).toJson(QJsonDocument::Compact);
}

// Serves two sizes: 10 gives the small reply and any other count the one of 1,000 items. A new Arg
// below needs its own reply here, because the callers take their item count from the Arg and not
// from the bytes.
const QByteArray& reply(int count)
{
    // Both replies are made on the first call, whichever is asked for. The callers fetch theirs
    // before the loop, so making them is not timed, and the returned reference stays valid while
    // the benchmarks run.
    static const QByteArray page = itemsReply(10);
    static const QByteArray large = itemsReply(1000);
    return count == 10 ? page : large;
}

ItemVOListPtr records(const QJsonDocument& document)
{
    return ItemVO::listFromJson(document.object().value(QLatin1StringView("items")));
}

// What each loop builds is dropped outside the timing: freeing is not part of reading a reply.
template <class T>
void dropUntimed(benchmark::State& state, T& value)
{
    // The clock has to stop before the assignment, which releases the old value. T must be default
    // constructible, as its empty value takes the place of the built one.
    state.PauseTiming();
    value = T();
    state.ResumeTiming();
}

void ParseJsonOnly(benchmark::State& state)
{
    const QByteArray& bytes = reply(int(state.range(0)));
    for (auto _ : state) {
        QJsonDocument document = QJsonDocument::fromJson(bytes);
        // Keeps the compiler from dropping a parse whose result is otherwise unused.
        benchmark::DoNotOptimize(document);
        dropUntimed(state, document);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

void RecordsFromParsedReply(benchmark::State& state)
{
    // Parsed once ahead of the loop and shared by all iterations, so the loop times the building
    // of records alone.
    const QJsonDocument document = QJsonDocument::fromJson(reply(int(state.range(0))));
    for (auto _ : state) {
        ItemVOListPtr built = records(document);
        benchmark::DoNotOptimize(built);
        dropUntimed(state, built);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

void ReplyToRecords(benchmark::State& state)
{
    const QByteArray& bytes = reply(int(state.range(0)));
    for (auto _ : state) {
        // The parsed document is a temporary that lives to the end of this statement, so its
        // release counts in the time here, while the records are dropped untimed on the way out.
        ItemVOListPtr built = records(QJsonDocument::fromJson(bytes));
        benchmark::DoNotOptimize(built);
        dropUntimed(state, built);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

// Both phases of the same run, timed one after the other, and how they compare.
void ParseThenBuild(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const QByteArray& bytes = reply(int(state.range(0)));
    double parseNs = 0;
    double buildNs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const QJsonDocument document = QJsonDocument::fromJson(bytes);
        // One stamp ends the parse and starts the build, so no time falls between the two phases.
        const auto parsed = Clock::now();
        ItemVOListPtr list = records(document);
        benchmark::DoNotOptimize(list);
        // Taken before the list and the document go out of scope, which keeps their release out of
        // both sums.
        const auto built = Clock::now();
        parseNs += std::chrono::duration<double, std::nano>(parsed - start).count();
        buildNs += std::chrono::duration<double, std::nano>(built - parsed).count();
    }
    // The sum is in nanoseconds over all iterations; dividing by 1000 gives microseconds, and
    // kAvgIterations then divides by the number of iterations.
    state.counters["parse_us"] = benchmark::Counter(parseNs / 1000, benchmark::Counter::kAvgIterations);
    state.counters["build_us"] = benchmark::Counter(buildNs / 1000, benchmark::Counter::kAvgIterations);
    // Taken from the two totals, so long iterations weigh more than they would in a mean of single
    // ratios. A zero parse time gives 0 instead of a division by zero.
    state.counters["build_per_parse"] = parseNs > 0 ? buildNs / parseNs : 0;
}

} // namespace

BENCHMARK(ParseJsonOnly)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RecordsFromParsedReply)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReplyToRecords)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParseThenBuild)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
