/*
 * Turns the command line and the environment into server options, raises the descriptor limit,
 * starts the server and runs the event loop. The exit code is 2 for a bad port and 1 when the
 * server cannot listen or the database fails.
 */
#include "standin/Database.h"
#include "standin/StandinServer.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <cstdio>
#include <sys/resource.h>

// Starts the stand-in and prints its REST base URL as the first line of its output, so that a
// script can start it on a free port and read where it listens.
int main(int argc, char** argv)
{
    // Has to come before the application object, which picks its platform plugin when constructed.
    // Offscreen needs no display; a value set by the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("parvel-standin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in of the shop's server and the player backend"));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port to listen on (0: a free one)."),
                                  QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption db(QStringLiteral("db"), QStringLiteral("SQLite database (default: a fresh temporary one)."),
                                QStringLiteral("FILE"));
    const QCommandLineOption log(QStringLiteral("log"), QStringLiteral("Append one JSON line per request to FILE."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption appId(QStringLiteral("app-id"), QStringLiteral("Backend application id the clients must send."),
                                   QStringLiteral("ID"));
    const QCommandLineOption clientKey(QStringLiteral("client-key"),
                                       QStringLiteral("Backend client key the clients must send (default: env PARVEL_STANDIN_CLIENT_KEY)."),
                                       QStringLiteral("KEY"));
    const QCommandLineOption keySecret(QStringLiteral("key-secret"),
                                       QStringLiteral("Secret the key-login tokens are made with (default: env "
                                                      "PARVEL_STANDIN_KEY_SECRET, else a random one per start)."),
                                       QStringLiteral("SECRET"));
    const QCommandLineOption adminHooks(QStringLiteral("admin-hooks"),
                                        QStringLiteral("Answer the test hooks under /__admin (for tests and scripts only)."));
    parser.addOptions({port, db, log, appId, clientKey, keySecret, adminHooks});
    // Ends the process itself for --help and for unknown options.
    parser.process(app);

    standin::StandinOptions options;
    bool ok = false;
    const uint portNumber = parser.value(port).toUInt(&ok);
    // Tested before the narrowing to 16 bits: 65536 would otherwise turn into 0, which asks for a
    // free port.
    if (!ok || portNumber > 65535) {
        std::fprintf(stderr, "parvel-standin: --port takes a number from 0 to 65535\n");
        return 2;
    }
    options.port = static_cast<quint16>(portNumber);
    options.databasePath = parser.value(db);
    options.logPath = parser.value(log);
    options.adminHooks = parser.isSet(adminHooks);
    // Assigned only when given, so that the default in the options stands otherwise.
    if (parser.isSet(appId))
        options.appId = parser.value(appId);
    // The command line wins over the environment, and an empty variable counts as unset. The
    // secret below follows the same order.
    if (parser.isSet(clientKey))
        options.clientKey = parser.value(clientKey);
    else if (!qEnvironmentVariableIsEmpty("PARVEL_STANDIN_CLIENT_KEY"))
        options.clientKey = qEnvironmentVariable("PARVEL_STANDIN_CLIENT_KEY");
    if (parser.isSet(keySecret))
        options.facebookSecret = parser.value(keySecret).toUtf8();
    else if (!qEnvironmentVariableIsEmpty("PARVEL_STANDIN_KEY_SECRET"))
        options.facebookSecret = qgetenv("PARVEL_STANDIN_KEY_SECRET");

    // Every idle client holds a descriptor; as many as the system lets this process have.
    rlimit files{};
    // Raising the soft limit up to the hard one needs no privilege. If it fails, the program goes
    // on with the limit it had.
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    try {
        // Constructed inside the try block, so a database error thrown here or in start ends in
        // the message below.
        standin::StandinServer server(options);
        if (!server.start()) {
            std::fprintf(stderr, "parvel-standin: cannot listen on 127.0.0.1:%u\n", portNumber);
            return 1;
        }
        std::printf("%s\n", qPrintable(server.restBaseUrl()));
        std::printf("backend: %s\n", qPrintable(server.backendBaseUrl()));
        // Output to a pipe is buffered in blocks; without the flush a waiting script would not see
        // the address while the event loop runs.
        std::fflush(stdout);
        return app.exec();
    } catch (const standin::DatabaseError& e) {
        std::fprintf(stderr, "parvel-standin: %s\n", e.what());
        return 1;
    }
}
