/*
 * Percent-encodes text for addresses and form bodies through QUrl.
 */
#include "platform/net/UrlEncoding.h"

#include <QUrl>

namespace platform::net {

QString encodeComponent(const QString& value)
{
    // The encoded bytes are pure ASCII, so Latin-1 loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QByteArray formEncode(const QList<std::pair<QString, QString>>& fields)
{
    QByteArray out;
    for (const auto& [name, value] : fields) {
        // Fields ("a", "b c") and ("d", "") give a=b%20c&d=.
        if (!out.isEmpty())
            out += '&';
        out += QUrl::toPercentEncoding(name);
        out += '=';
        out += QUrl::toPercentEncoding(value);
    }
    return out;
}

} // namespace platform::net
