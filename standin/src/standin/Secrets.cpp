/*
 * Gathers the small cryptographic and naming helpers for handling secrets. The functions share no
 * state; callers pass in the salt, iteration count and key, and must supply the same ones again to
 * get a matching hash or token.
 */
#include "standin/Secrets.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace standin::secrets {

QString normalisedName(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c.isLetterOrNumber())
            out.append(c.toLower());
    }
    return out;
}

bool namesPassword(const QString& name)
{
    const QString n = normalisedName(name);
    return n.contains(QLatin1String("password")) || n.contains(QLatin1String("passwd"))
           || n.contains(QLatin1String("passphrase")) || n.contains(QLatin1String("pwd"));
}

bool openPrivate(QFile& file, QIODevice::OpenMode mode)
{
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Passing the permissions to open covers a file being created, and setPermissions covers one
    // that already existed with wider access. If only the second step fails, the result is false
    // although the file is open.
    return file.open(mode, ownerOnly) && file.setPermissions(ownerOnly);
}

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    for (char& b : bytes)
        b = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return bytes;
}

QByteArray hashPassword(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations, 32);
}

bool equal(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    // Gathers the differences of all bytes without leaving early, so the time does not show where
    // the first mismatch lies.
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

QByteArray sha256Hex(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

QString facebookToken(const QString& facebookId, const QByteArray& secret)
{
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash("facebook:" + facebookId.toUtf8(), secret, QCryptographicHash::Sha256).toHex());
}

} // namespace standin::secrets
