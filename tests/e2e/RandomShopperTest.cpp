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

constexpr int CiSteps = 1500;

// Faults of the app being fixed elsewhere, walked around by name until their fixes are in.
void avoidKnownFaults(RandomShopper& shopper)
{
    shopper.avoidAll();
}

void report(const RandomShopper& shopper, qint64 ms)
{
    std::printf("shopper %s seed %llu: %lld steps (with the shop's), %lld checks, %.1f s\n",
        shopper.failure().isEmpty() ? "passed" : "failed", static_cast<unsigned long long>(shopper.seed()),
        static_cast<long long>(shopper.steps().size()), static_cast<long long>(shopper.checks()), ms / 1000.0);
    std::printf("  screens: %s; orders sent: %d\n", qPrintable(shopper.screensSeen().join(QStringLiteral(", "))), shopper.ordersSent());
    for (const QString& met : shopper.knownFaultsMet())
        std::printf("  known fault walked around: %s\n", qPrintable(met));
}

class RandomShopperRun : public ::testing::TestWithParam<ShopperCase> {};

// Three seeds on each device profile, each a run of 1,500 steps with the invariants after every
// one and the back key out at the end.
TEST_P(RandomShopperRun, KeepsTheInvariants)
{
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
    ::testing::Values(ShopperCase { "androidphone_1", "androidphone", 1 }, ShopperCase { "androidphone_2", "androidphone", 2 },
        ShopperCase { "androidphone_3", "androidphone", 3 }, ShopperCase { "iphone4_1", "iphone4", 1 },
        ShopperCase { "iphone4_2", "iphone4", 2 }, ShopperCase { "iphone4_3", "iphone4", 3 },
        ShopperCase { "ipad_1", "ipad", 1 }, ShopperCase { "ipad_2", "ipad", 2 }, ShopperCase { "ipad_3", "ipad", 3 }),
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

} // namespace
} // namespace e2e
