#pragma once

#include "standin/Faults.h"
#include "standin/Http.h"
#include "standin/Options.h"
#include "standin/RequestLog.h"
#include "standin/ServerContext.h"

#include <QObject>
#include <QTemporaryDir>

#include <list>
#include <memory>


namespace standin {

class Database;
class ShopApi;
class Pictures;
class Backend;
class PaymentPages;
class AdminApi;
class AnswerSlot;
class GuardedTcpServer;
struct IncomingRequest;

// The stand-in of the shop's REST server (under "/api/"), its pictures ("/img/"), its card
// payment pages ("/api/transaction") and the hosted player backend ("/backend/"), on 127.0.0.1
// only. Test hooks are reachable in-process through the accessors, and over HTTP under
// "/__admin/" for a stand-in started as a program. Everything runs on the thread that made it.
class StandinServer : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype MaxBodyBytes = 1024 * 1024;

    // Opens (and seeds on first use) the database; throws DatabaseError when it cannot.
    explicit StandinServer(StandinOptions options = {}, QObject* parent = nullptr);
    ~StandinServer() override;

    // Listens on 127.0.0.1 at the port of the options (0: a free one).
    bool start();
    quint16 port() const { return _port; }
    QString origin() const { return _context.origin; }
    QString restBaseUrl() const { return origin() + QStringLiteral("/api/"); }
    QString backendBaseUrl() const { return origin() + QStringLiteral("/backend/"); }

    const StandinOptions& options() const { return _context.options; }
    RequestLog& requestLog() { return _log; }
    FaultSwitches& faults() { return _faults; }
    ShopApi& shop() { return *_shop; }
    Pictures& pictures() { return *_pictures; }
    Backend& backend() { return *_backend; }
    PaymentPages& payments() { return *_payments; }
    // A test variant of the catalogue's items (SampleData::applyItemsVariant); false when unknown.
    bool setItemsVariant(const QString& variant);
    // Open client connections, idle ones included.
    int connectionCount() const;

private:
    struct Pending;

    void handleRequest(const IncomingRequest& incoming, const AnswerSlot& slot);
    Reply route(const Request& request);
    void applyFault(const Request& request, Reply& reply);
    void send(const AnswerSlot& slot, const Request& request, Reply reply, int seq);
    void write(const AnswerSlot& slot, const Request& request, const Reply& reply, int seq);

    QTemporaryDir _tempDir;
    std::unique_ptr<Database> _db;
    ServerContext _context;
    RequestLog _log;
    FaultSwitches _faults;
    std::unique_ptr<ShopApi> _shop;
    std::unique_ptr<Pictures> _pictures;
    std::unique_ptr<Backend> _backend;
    std::unique_ptr<PaymentPages> _payments;
    std::unique_ptr<AdminApi> _admin;
    std::list<std::unique_ptr<Pending>> _pending;
    GuardedTcpServer* _tcp = nullptr;
    quint16 _port = 0;
};

} // namespace standin
