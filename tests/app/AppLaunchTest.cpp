#include "support/StandinFixture.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The built app, started as a user would through scripts/run.sh: its own process, pointed at the
// stand-in by environment, on the offscreen platform.
class AppLaunchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(_home.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("PARVEL_BASE_URL"), _standin.restBaseUrl());
        env.insert(QStringLiteral("PARVEL_BACKEND_URL"), _standin.backendBaseUrl());
        env.insert(QStringLiteral("PARVEL_ANALYTICS_FILE"), analyticsFile());
        // The kept player goes to a settings folder of this test, never the user's own.
        env.insert(QStringLiteral("HOME"), _home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), _home.path());
        _app.setProcessEnvironment(env);
        _app.setProcessChannelMode(QProcess::MergedChannels);
    }

    void TearDown() override
    {
        if (_app.state() != QProcess::NotRunning) {
            _app.kill();
            _app.waitForFinished(5000);
        }
    }

    QString analyticsFile() const { return _home.filePath(QStringLiteral("analytics.jsonl")); }

    bool sawRequest(const QString& prefix) const { return !_standin.requestsTo(prefix).isEmpty(); }

    QTemporaryDir _home;
    StandinFixture _standin;
    QProcess _app;
};

TEST_F(AppLaunchTest, StartsAgainstTheStandinAndLoadsTheCatalogueAndTheBackend)
{
    _app.start(QStringLiteral(PARVEL_APP_PATH), { QStringLiteral("--device"), QStringLiteral("androidphone") });
    ASSERT_TRUE(_app.waitForStarted(10000)) << _app.errorString().toStdString();

    // Start-up asks for the brands and the home page; the home page brings the first screen, and
    // the backend starts two seconds after it and loads the remote configuration.
    EXPECT_TRUE(standinWaitUntil([&] { return sawRequest(QStringLiteral("/api/brands")); }, 20000));
    EXPECT_TRUE(standinWaitUntil([&] { return sawRequest(QStringLiteral("/api/homepage")); }, 20000));
    EXPECT_TRUE(standinWaitUntil([&] { return sawRequest(QStringLiteral("/backend/records/FloxConfig")); }, 30000));

    EXPECT_EQ(_app.state(), QProcess::Running) << _app.readAll().toStdString();

    QFile analytics(analyticsFile());
    ASSERT_TRUE(analytics.open(QIODevice::ReadOnly));
    const QByteArray lines = analytics.readAll();
    EXPECT_TRUE(lines.contains("startup_command_fired"));
    EXPECT_TRUE(lines.contains("secondary_services_initiated"));
}

} // namespace
