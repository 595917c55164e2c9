#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace standin {

// The stand-in's handling of secrets: salted password hashes, random tokens kept only as their
// hash, comparisons that take the same time whatever the input, and the Facebook test tokens.
namespace secrets {

constexpr int PasswordIterations = 10000;
// Longer passwords are refused before they are hashed, so no login can hold the server for long.
constexpr int MaxPasswordBytes = 1024;

// The lower-case letters and digits of a name, so that every spelling of it compares the same
// ("cardNumber", "CARD_NUMBER", "card-number").
QString normalisedName(const QString& name);
// Whether a key is named like a password ("password", "userPassword", "PASS_WD", "pwd").
bool namesPassword(const QString& name);

QByteArray randomBytes(int count);
// Opens (creating it if need be) a file only its owner may read or write, as the database and
// the request log hold players' names, addresses and phones.
bool openPrivate(QFile& file, QIODevice::OpenMode mode);
QByteArray hashPassword(const QString& password, const QByteArray& salt, int iterations);
bool equal(const QByteArray& a, const QByteArray& b);
QByteArray sha256Hex(const QByteArray& data);

// The access token the Facebook test double issues for a Facebook user id: the hex HMAC-SHA256
// of "facebook:" + id under the secret shared by the stand-in and the test double.
QString facebookToken(const QString& facebookId, const QByteArray& secret);

} // namespace secrets
} // namespace standin
