// A failed e-mail login at the stand-in backend for a known address (wrong password) beside one
// for an unknown address (the re-check), round by round, so that a busy machine slows both alike.
// The budget: the two medians differ by at most 25 %, so the answer's time tells nobody whether
// an address has an account.
#include "standin/Backend.h"
#include "standin/StandinServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<standin::StandinServer> theServer;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

standin::Request login(const QString& email, bool recheck)
{
    const standin::StandinOptions& options = theServer->options();
    standin::Request request;
    request.method = QStringLiteral("POST");
    request.rawPath = "/backend/login/email";
    request.segments = QStringList{"backend", "login", "email"};
    request.headers = {{"X-App-Id", options.appId.toUtf8()},
                       {"X-Client-Key", options.clientKey.toUtf8()},
                       {"Content-Type", "application/json"}};
    request.body = QJsonDocument(QJsonObject{{"email", email}, {"password", "not-the-password"}, {"recheck", recheck},
                                             {"guestId", "bench01"}, {"guest", QJsonObject{}}})
                       .toJson(QJsonDocument::Compact);
    return request;
}

struct Figures {
    double known = 0;
    double unknown = 0;
};

Figures& figures()
{
    static Figures f;
    return f;
}

void BM_FailedLoginKnownBesideUnknownAddress(benchmark::State& state)
{
    const QStringList path{"login", "email"};
    const standin::Request known = login(QStringLiteral("asha@example.test"), false);
    const standin::Request unknown = login(QStringLiteral("nobody@example.test"), true);
    std::vector<double> knownRounds;
    std::vector<double> unknownRounds;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        const int knownStatus = theServer->backend().handle(known, path).status;
        knownRounds.push_back(double(clock.nsecsElapsed()) / 1000.0);
        clock.start();
        const int unknownStatus = theServer->backend().handle(unknown, path).status;
        unknownRounds.push_back(double(clock.nsecsElapsed()) / 1000.0);
        if (knownStatus != 401 || unknownStatus != 401) {
            state.SkipWithError("a login did not fail as it should");
            break;
        }
    }
    figures() = {median(knownRounds), median(unknownRounds)};
    state.counters["known_us"] = figures().known;
    state.counters["unknown_us"] = figures().unknown;
}
BENCHMARK(BM_FailedLoginKnownBesideUnknownAddress)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    standin::StandinOptions options;
    // Every round fails on purpose; here the slowing of repeated failures would only hide the hashing.
    options.loginFailuresPerMinute = INT_MAX;
    options.loginHashesPerMinute = INT_MAX;
    theServer = std::make_unique<standin::StandinServer>(options);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const Figures& f = figures();
    if (f.known > 0 && f.unknown > 0) {
        const double apart = std::abs(f.known / f.unknown - 1.0) * 100.0;
        std::printf("median failed login: known address %.1f us, unknown address %.1f us: %.1f %% apart (budget 25 %%) %s\n",
                    f.known, f.unknown, apart, apart <= 25.0 ? "within budget" : "OVER BUDGET");
    }
    theServer.reset();
    return 0;
}
