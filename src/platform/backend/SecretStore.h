#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace platform::backend {

// Where the client keeps secrets (the player's password, the session token) between runs. Answers
// come later, on the event loop; a value that is not there reads as none.
class ISecretStore {
public:
    using ReadHandler = std::function<void(std::optional<QString> value)>;

    virtual ~ISecretStore() = default;
    virtual void read(const QString& key, ReadHandler done) = 0;
    virtual void write(const QString& key, const QString& value) = 0;
    virtual void remove(const QString& key) = 0;
};

// Secrets held in memory only, for as long as the store lives.
class MemorySecretStore : public ISecretStore {
public:
    void read(const QString& key, ReadHandler done) override;
    void write(const QString& key, const QString& value) override { _values.insert(key, value); }
    void remove(const QString& key) override { _values.remove(key); }

private:
    QHash<QString, QString> _values;
};

// The platform's protected store (the system keychain). Where none can be reached, each secret is
// held in memory for the run only; nothing is ever written in the clear.
class ProtectedSecretStore : public QObject, public ISecretStore {
public:
    explicit ProtectedSecretStore(QString service);

    void read(const QString& key, ReadHandler done) override;
    void write(const QString& key, const QString& value) override;
    void remove(const QString& key) override;

    // Whether a keychain was built in; it may still be unreachable at run time.
    static bool hasKeychain();

private:
    QString _service;
    // What the run has written, so reads need not wait for the keychain, and the fallback when
    // the keychain refuses.
    QHash<QString, std::optional<QString>> _held;
};

} // namespace platform::backend
