/*
 * Reads, writes and removes secrets, either in a plain in-memory map or in the system keychain
 * with a map of this run's changes in front of it. A protected read looks in that map first and
 * starts a keychain job only for a key the run has not touched. Writes and removals update the map
 * at once, then start their own job, so later reads need not wait for it.
 */
#include "platform/backend/SecretStore.h"

#include "platform/logging/Log.h"

#include <QTimer>

#ifdef PARVEL_HAVE_KEYCHAIN
#include <qt6keychain/keychain.h>
#endif

namespace platform::backend {

namespace {

// Answers from the event loop, as a keychain would, so callers see one behaviour.
void answerLater(QObject* context, ISecretStore::ReadHandler done, std::optional<QString> value)
{
    QTimer::singleShot(0, context, [done = std::move(done), value = std::move(value)] {
        logging::guard("SecretStore.read", [&] { done(value); });
    });
}

// Outlives any one store, so a memory read is still answered after its store has gone; the value
// was copied when the read was made.
QObject* loopContext()
{
    static QObject context;
    return &context;
}

} // namespace

void MemorySecretStore::read(const QString& key, ReadHandler done)
{
    const auto it = _values.constFind(key);
    answerLater(loopContext(), std::move(done), it == _values.constEnd() ? std::nullopt : std::optional(*it));
}

ProtectedSecretStore::ProtectedSecretStore(QString service)
    : _service(std::move(service))
{
}

bool ProtectedSecretStore::hasKeychain()
{
#ifdef PARVEL_HAVE_KEYCHAIN
    return true;
#else
    return false;
#endif
}

void ProtectedSecretStore::read(const QString& key, ReadHandler done)
{
    // A held entry may itself be empty, which marks a removed key: it answers none without asking
    // the keychain.
    if (const auto it = _held.constFind(key); it != _held.constEnd()) {
        answerLater(this, std::move(done), *it);
        return;
    }
#ifdef PARVEL_HAVE_KEYCHAIN
    auto* job = new QKeychain::ReadPasswordJob(_service, this);
    job->setAutoDelete(true);
    // With the fallback on, QtKeychain could store the secret as plain text when no keychain is
    // available.
    job->setInsecureFallback(false);
    job->setKey(key);
    QObject::connect(job, &QKeychain::Job::finished, this, [this, key, done = std::move(done)](QKeychain::Job* j) {
        logging::guard("ProtectedSecretStore.read", [&] {
            auto* readJob = static_cast<QKeychain::ReadPasswordJob*>(j);
            std::optional<QString> value;
            // Any error, including a key that does not exist, leaves the value as none.
            if (readJob->error() == QKeychain::NoError)
                value = readJob->textData();
            // A write of this run that came meanwhile is newer than what was read.
            if (const auto it = _held.constFind(key); it != _held.constEnd())
                value = *it;
            done(value);
        });
    });
    job->start();
#else
    answerLater(this, std::move(done), std::nullopt);
#endif
}

void ProtectedSecretStore::write(const QString& key, const QString& value)
{
    _held.insert(key, value);
#ifdef PARVEL_HAVE_KEYCHAIN
    auto* job = new QKeychain::WritePasswordJob(_service, this);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->setTextData(value);
    QObject::connect(job, &QKeychain::Job::finished, this, [](QKeychain::Job* j) {
        // The value stays held for this run; it is simply not kept beyond it.
        if (j->error() != QKeychain::NoError)
            logging::Log::getLogger().debug(QStringLiteral("secret_store_unavailable"),
                                            { static_cast<int>(j->error()) });
    });
    job->start();
#endif
}

void ProtectedSecretStore::remove(const QString& key)
{
    // Erasing the entry instead would send the next read to the keychain, which may still hold the
    // old value until the delete job has run.
    _held.insert(key, std::nullopt);
#ifdef PARVEL_HAVE_KEYCHAIN
    auto* job = new QKeychain::DeletePasswordJob(_service, this);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->start();
#endif
}

} // namespace platform::backend
