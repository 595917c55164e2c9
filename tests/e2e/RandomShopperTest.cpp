#include "RandomShopper.h"

#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

namespace e2e {
namespace {

struct ShopperCase {
    const char* name;
    const char* device;
    quint64 seed;
};

// Under the address sanitizer every step costs several times as much: a shorter run there keeps
// the sanitizer build's run of the suite within its time.
#if defined(__SANITIZE_ADDRESS__)
constexpr int CiSteps = 300;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int CiSteps = 300;
#else
constexpr int CiSteps = 1500;
#endif
#else
constexpr int CiSteps = 1500;
#endif

// Faults of the app being fixed elsewhere, walked around by name until their fixes are in: drop a
// line once its fix is merged and the seeds pass without it.
void avoidKnownFaults(RandomShopper& shopper)
{
    // None at present.
    (void)shopper;
}

void report(const RandomShopper& shopper, qint64 ms)
{
    std::printf("shopper %s seed %llu: %lld steps (with the shop's), %lld checks, %.1f s\n",
        shopper.failure().isEmpty() ? "passed" : "failed", static_cast<unsigned long long>(shopper.seed()),
        static_cast<long long>(shopper.steps().size()), static_cast<long long>(shopper.checks()), ms / 1000.0);
    std::printf("  screens: %s; orders sent: %d, placed: %d\n", qPrintable(shopper.screensSeen().join(QStringLiteral(", "))),
        shopper.ordersSent(), shopper.ordersPlaced());
    for (const QString& met : shopper.knownFaultsMet())
        std::printf("  known fault walked around: %s\n", qPrintable(met));
}

class RandomShopperRun : public ::testing::TestWithParam<ShopperCase> {};

// Three seeds on each device profile, each a run of 1,500 steps with the invariants after every
// one and the back key out at the end.
TEST_P(RandomShopperRun, KeepsTheInvariants)
{
    if (AppRun::realTimeRequested())
        GTEST_SKIP() << "the shopper runs on the manual clock: its waits and time limits are counted in frames";
    StandinFixture standin(AppRun::standinOptions());
    RandomShopper shopper(standin, QString::fromUtf8(GetParam().device), GetParam().seed);
    avoidKnownFaults(shopper);
    QElapsedTimer took;
    took.start();
    const bool ok = shopper.run(CiSteps);
    report(shopper, took.elapsed());
    EXPECT_TRUE(ok) << shopper.failure().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomShopperRun,
    // Seed 1 of each device is named by the device alone, as the roads' cases are.
    ::testing::Values(ShopperCase { "androidphone", "androidphone", 1 }, ShopperCase { "androidphone_2", "androidphone", 2 },
        ShopperCase { "androidphone_3", "androidphone", 3 }, ShopperCase { "iphone4", "iphone4", 1 },
        ShopperCase { "iphone4_2", "iphone4", 2 }, ShopperCase { "iphone4_3", "iphone4", 3 },
        ShopperCase { "ipad", "ipad", 1 }, ShopperCase { "ipad_2", "ipad", 2 }, ShopperCase { "ipad_3", "ipad", 3 }),
    [](const auto& info) { return std::string(info.param.name); });

// A run again, from its seed (PARVEL_SHOPPER_SEED, PARVEL_SHOPPER_DEVICE, PARVEL_SHOPPER_STEPS_COUNT)
// or from the step list a failed run wrote (PARVEL_SHOPPER_STEPS=<file>); skipped without either.
// PARVEL_SHOPPER_KNOWN=0 leaves the known faults in the way.
TEST(RandomShopperReplay, Replays)
{
    const QString device = qEnvironmentVariable("PARVEL_SHOPPER_DEVICE", QStringLiteral("androidphone"));
    const QString stepsFile = qEnvironmentVariable("PARVEL_SHOPPER_STEPS");
    if (stepsFile.isEmpty() && !qEnvironmentVariableIsSet("PARVEL_SHOPPER_SEED"))
        GTEST_SKIP() << "no PARVEL_SHOPPER_SEED or PARVEL_SHOPPER_STEPS to replay";
    StandinFixture standin(AppRun::standinOptions());
    RandomShopper shopper(standin, device, qEnvironmentVariable("PARVEL_SHOPPER_SEED").toULongLong());
    if (qEnvironmentVariable("PARVEL_SHOPPER_KNOWN") != QLatin1String("0"))
        avoidKnownFaults(shopper);
    QElapsedTimer took;
    took.start();
    bool ok = false;
    if (!stepsFile.isEmpty()) {
        QFile f(stepsFile);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << stepsFile.toStdString();
        ok = shopper.replay(QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')));
    } else {
        ok = shopper.run(qEnvironmentVariableIntValue("PARVEL_SHOPPER_STEPS_COUNT") > 0
                ? qEnvironmentVariableIntValue("PARVEL_SHOPPER_STEPS_COUNT")
                : CiSteps);
    }
    report(shopper, took.elapsed());
    EXPECT_TRUE(ok) << shopper.failure().toStdString();
}

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The long run behind scripts/soak.sh: PARVEL_SHOPPER_SOAK_STEPS steps over the three profiles in
// runs of 1,000, each with its own seed counted up from PARVEL_SHOPPER_SOAK_SEED (the clock when
// unset); prints steps per second, checks and resident memory every 5,000 steps, and each
// failure with its device and seed. Skipped without PARVEL_SHOPPER_SOAK_STEPS.
TEST(RandomShopperSoak, Soaks)
{
    const int total = qEnvironmentVariableIntValue("PARVEL_SHOPPER_SOAK_STEPS");
    if (total <= 0)
        GTEST_SKIP() << "no PARVEL_SHOPPER_SOAK_STEPS";
    constexpr int RunSteps = 1000;
    constexpr int MemoryEvery = 5000;
    const quint64 base = qEnvironmentVariableIsSet("PARVEL_SHOPPER_SOAK_SEED")
        ? qEnvironmentVariable("PARVEL_SHOPPER_SOAK_SEED").toULongLong()
        : quint64(std::chrono::system_clock::now().time_since_epoch().count() / 1000000);
    std::printf("soak: %d steps, seeds from %llu\n", total, static_cast<unsigned long long>(base));
    std::printf("soak: resident %ld KiB at the start\n", residentKiB());
    std::fflush(stdout);
    StandinFixture standin(AppRun::standinOptions());
    QElapsedTimer took;
    took.start();
    qint64 checks = 0;
    int done = 0;
    int failures = 0;
    long atFirstMark = -1;
    long last = -1;
    QStringList known;
    for (int run = 0; done < total; ++run) {
        const QString device = roadDevices().at(run % roadDevices().size());
        const quint64 seed = base + run;
        const int steps = std::min(RunSteps, total - done);
        {
            RandomShopper shopper(standin, device, seed);
            avoidKnownFaults(shopper);
            if (!shopper.run(steps)) {
                ++failures;
                std::printf("soak: FAILED on %s, seed %llu: %s\n", qPrintable(device),
                    static_cast<unsigned long long>(seed), qPrintable(shopper.failure().section(QLatin1Char('\n'), 0, 2)));
            }
            checks += shopper.checks();
            for (const QString& met : shopper.knownFaultsMet())
                known << met.section(QLatin1Char(' '), 0, 0);
        }
        const int before = done;
        done += steps;
        if (done / MemoryEvery != before / MemoryEvery) {
            last = residentKiB();
            if (atFirstMark < 0)
                atFirstMark = last;
            std::printf("soak: %d steps, %.1f steps/s, %lld checks, resident %ld KiB\n", done,
                done / (took.elapsed() / 1000.0), static_cast<long long>(checks), last);
            std::fflush(stdout);
        }
    }
    known.removeDuplicates();
    std::printf("soak: done: %d steps in %.0f s, %.1f steps/s, %lld checks, %d failures; resident %ld KiB at %d steps, "
                "%ld KiB at the end (%.2f times); known faults walked around: %s\n",
        done, took.elapsed() / 1000.0, done / (took.elapsed() / 1000.0), static_cast<long long>(checks), failures,
        atFirstMark, MemoryEvery, last, atFirstMark > 0 ? double(last) / atFirstMark : 0.0,
        qPrintable(known.join(QStringLiteral(", "))));
    EXPECT_EQ(failures, 0);
    if (atFirstMark > 0) {
        EXPECT_LE(double(last), 1.3 * atFirstMark) << "resident memory grew";
    }
}

} // namespace
} // namespace e2e
