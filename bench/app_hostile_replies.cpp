// The app's HTTP path against a hostile server on 127.0.0.1: an endless chunked reply, one with
// neither length nor chunks, and one trickled a byte at a time. Each must fail alone; after them
// the process's resident memory must be back within 1.2 times its level before, and the next
// request must go through within its deadline.
#include "support/LoopbackResponder.h"

#include "platform/net/HttpLoader.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>

#include <unistd.h>

using platform::net::HttpFailure;
using platform::net::HttpLoader;
using platform::net::HttpRequest;
using Behaviour = LoopbackResponder::Behaviour;

namespace {

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

// Loads one request and pumps until it ends (or 10 s pass); true when it completed.
bool load(HttpLoader& loader, const HttpRequest& request)
{
    int completed = 0;
    int failed = 0;
    loader.setHandlers([&] { ++completed; }, [&](const HttpFailure&) { ++failed; });
    loader.load(request);
    QDeadlineTimer deadline(10000);
    while (completed + failed == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    loader.clearHandlers();
    return completed == 1;
}

void BM_HostileRepliesGiveTheMemoryBack(benchmark::State& state)
{
    LoopbackResponder server;
    server.setReply("/chunked", { Behaviour::EndlessChunked });
    server.setReply("/unframed", { Behaviour::EndlessUnframed });
    server.setReply("/trickle", { Behaviour::Trickle, 200, QByteArray(100000, 'x'), 50 });
    server.setReply("/next", { Behaviour::Answer, 200, QByteArray(4096, 'n') });
    HttpLoader loader;
    load(loader, HttpRequest(server.url("/next")));

    const qint64 before = residentBytes();
    qint64 after = 0;
    double nextMs = 0;
    bool hostileFailed = true;
    bool nextCompleted = true;
    for (auto _ : state) {
        for (const char* target : { "/chunked", "/unframed", "/trickle" }) {
            HttpRequest hostile(server.url(QString::fromLatin1(target)));
            hostile.setIdleTimeout(5000);
            hostile.setDeadline(2000);
            hostileFailed = !load(loader, hostile) && hostileFailed;
        }
        QElapsedTimer clock;
        clock.start();
        HttpRequest next(server.url("/next"));
        nextCompleted = load(loader, next) && nextCompleted;
        nextMs = double(clock.elapsed());
        // Let the loader's deferred deletions run before measuring.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        after = residentBytes();
    }
    state.counters["rss_before_MiB"] = double(before) / (1 << 20);
    state.counters["rss_after_MiB"] = double(after) / (1 << 20);
    state.counters["rss_ratio"] = before > 0 ? double(after) / double(before) : 0;
    state.counters["next_ms"] = nextMs;
    if (!hostileFailed)
        state.SkipWithError("a hostile reply completed");
    else if (!nextCompleted || nextMs > HttpRequest::DefaultDeadline)
        state.SkipWithError("the next request did not go through within its deadline");
    else if (before > 0 && after > before * 12 / 10)
        state.SkipWithError(QStringLiteral("resident memory %1 MiB, before %2 MiB: not within 1.2 times").arg(after >> 20).arg(before >> 20).toStdString().c_str());
}

} // namespace

BENCHMARK(BM_HostileRepliesGiveTheMemoryBack)->Iterations(3)->Unit(benchmark::kMillisecond);
