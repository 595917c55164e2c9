#pragma once

// The stand-in shop and backend, started in-process on a free port for one test.
//
//   StandinFixture standin;                    // fresh temporary database, port 0
//   standin.restBaseUrl()                      // "http://127.0.0.1:PORT/api/"
//   standin.backendBaseUrl()                   // "http://127.0.0.1:PORT/backend/"
//   standin.paymentUrl(), paymentSuccessUrl(), paymentErrorUrl()
//   standin.requests(), requestsTo("/api/items"), clearRequests(), waitForRequests(n)
//                                             // the request log (secrets already replaced)
//   standin.setFault("/api/homepage", standin::Fault::failing(500)); clearFaults()
//                                             // also dropped(), droppedMidReply(), notJson(), slow(ms)
//   standin.setHomePageVariant("links")        // default, links, cats-second, no-cats, empty-cats,
//                                             // empty, unknown-type, not-array, invalid-json, lenient, fail
//   standin.setConfigVariant("forced")         // "flox_config": default, optional, forced, empty-force,
//                                             // sparse, no-force, and fail, missing, unreadable, unreachable, slow
//   standin.setFaqVariant("fail")              // "faq_config": default, and the same failing ones
//   standin.confirmEmail("pending@example.test")
//   standin.facebookToken("100000000000001")   // the token the Facebook test double issues for an id
//   standin.appId(), clientKey(), backendHeaders()  // what every backend call must carry
//   standin.stop(); standin.restart()          // down (connections refused) and up again on the same
//                                             // port with the same database; the log keeps what it had
//   standin.server()                           // the whole server (shop(), backend(), faults(), ...)
//
// Everything runs on the test's thread: replies arrive while the test pumps the event loop
// (standinWaitUntil, or the waits of the helpers).
#include "standin/Faults.h"
#include "standin/Options.h"
#include "standin/RequestLog.h"
#include "standin/StandinServer.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>

// Pumps the event loop until `done` holds or `timeoutMs` has passed; true when it holds. The cap
// is generous: beside the other suites under the sanitizers one round trip can take seconds, and a
// condition that holds returns at once.
bool standinWaitUntil(const std::function<bool()>& done, int timeoutMs = 30000);

class StandinFixture {
public:
    // The default options with the test hooks under "/__admin" switched on.
    static standin::StandinOptions testOptions();

    // Throws std::runtime_error when the server cannot start. Without a database path the
    // fixture keeps a temporary database of its own, so that a restart finds it again.
    explicit StandinFixture(standin::StandinOptions options = testOptions());
    ~StandinFixture();

    // The server while it runs (between stop() and restart() there is none).
    standin::StandinServer& server() { return *_server; }
    const standin::StandinOptions& options() const { return _options; }
    bool isRunning() const { return _server != nullptr; }
    void stop();
    void restart(); // throws std::runtime_error when the port cannot be taken again

    QString origin() const { return _origin; }
    QString restBaseUrl() const { return _origin + QStringLiteral("/api/"); }
    QString backendBaseUrl() const { return _origin + QStringLiteral("/backend/"); }
    QString paymentUrl() const { return restBaseUrl() + QStringLiteral("transaction?"); }
    QString paymentSuccessUrl() const { return restBaseUrl() + QStringLiteral("transaction/success"); }
    QString paymentErrorUrl() const { return restBaseUrl() + QStringLiteral("transaction/error?responseDescription"); }

    // The requests of this fixture's servers, the earlier ones before a restart first.
    QList<standin::LoggedRequest> requests() const;
    // Requests whose path, with a double slash read as one, starts with `pathPrefix`.
    QList<standin::LoggedRequest> requestsTo(const QString& pathPrefix) const;
    void clearRequests();
    // Waits until the log holds at least `count` requests (answered or not).
    bool waitForRequests(int count, int timeoutMs = 5000) const;

    void setFault(const QString& path, const standin::Fault& fault) { _server->faults().set(path, fault); }
    void clearFault(const QString& path) { _server->faults().clear(path); }
    void clearFaults() { _server->faults().clearAll(); }

    bool setHomePageVariant(const QString& variant);

    bool setConfigVariant(const QString& variant);
    bool setFaqVariant(const QString& variant);
    // A test variant of the items: "markup" (R07's description in HTML).
    bool setItemsVariant(const QString& variant) { return _server->setItemsVariant(variant); }
    bool confirmEmail(const QString& email);
    QString facebookToken(const QString& facebookId) const;
    QString appId() const { return options().appId; }
    QString clientKey() const { return options().clientKey; }
    QList<QPair<QByteArray, QByteArray>> backendHeaders() const;

private:
    void startServer();

    QTemporaryDir _dir;
    standin::StandinOptions _options;
    QString _origin;
    QList<standin::LoggedRequest> _earlier;
    std::unique_ptr<standin::StandinServer> _server;
};
