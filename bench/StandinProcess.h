#pragma once

// The stand-in shop as a process of its own on a free port, as scripts/run.sh starts it, so that
// what a benchmark measures is its own process alone.
//
//   StandinProcess shop;                                   // the stand-in's own defaults
//   StandinProcess shop({ appId, clientKey, true, true }); // the app's backend id and key
//                                                          // (e2e::AppRun::standinOptions()),
//                                                          // a request log, the test hooks
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

class StandinProcess {
public:
    struct Options {
        QString appId;
        QString clientKey;
        bool requestLog = false;
        bool adminHooks = false;
    };

    StandinProcess()
        : StandinProcess(Options {})
    {
    }
    explicit StandinProcess(const Options& options)
    {
        QStringList arguments { QStringLiteral("--port"), QStringLiteral("0") };
        if (!options.appId.isEmpty())
            arguments << QStringLiteral("--app-id") << options.appId;
        if (options.requestLog)
            arguments << QStringLiteral("--log") << logPath();
        if (options.adminHooks)
            arguments << QStringLiteral("--admin-hooks");
        if (!options.clientKey.isEmpty()) {
            auto env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("PARVEL_STANDIN_CLIENT_KEY"), options.clientKey);
            _process.setProcessEnvironment(env);
        }
        _process.setStandardErrorFile(_dir.filePath(QStringLiteral("standin.err")));
        // Its later output is read and dropped, so it never blocks on a full pipe.
        QObject::connect(&_process, &QProcess::readyReadStandardOutput, [this] {
            if (!_rest.isEmpty())
                _process.readAllStandardOutput();
        });
        _process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../standin/parvel-standin"), arguments);
        if (!_process.waitForStarted(5000))
            return;
        QElapsedTimer t;
        t.start();
        while (!_process.canReadLine() && t.elapsed() < 30000)
            _process.waitForReadyRead(100);
        // Its first output line is its REST base URL.
        const QString line = QString::fromUtf8(_process.readLine()).trimmed();
        if (line.startsWith(QStringLiteral("http")) && line.endsWith(QStringLiteral("/api/")))
            _rest = line;
    }
    ~StandinProcess()
    {
        _process.terminate();
        if (!_process.waitForFinished(3000))
            _process.kill();
    }
    // Empty when it did not start.
    const QString& restBaseUrl() const { return _rest; }
    QString backendBaseUrl() const { return _rest.chopped(4) + QStringLiteral("backend/"); }
    // The answered requests, oldest first (with the request log).
    std::vector<QJsonObject> requests() const
    {
        std::vector<QJsonObject> out;
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly))
            return out;
        while (!file.atEnd()) {
            const QJsonObject line = QJsonDocument::fromJson(file.readLine()).object();
            if (!line.isEmpty())
                out.push_back(line);
        }
        return out;
    }

private:
    QString logPath() const { return _dir.filePath(QStringLiteral("requests.log")); }

    QTemporaryDir _dir;
    QProcess _process;
    QString _rest;
};
