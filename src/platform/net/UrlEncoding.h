#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace platform::net {

// Percent-encodes one address component: every byte of its UTF-8 text but the unreserved
// letters, digits and "-._~", so the value can neither add a path segment nor a parameter.
QString encodeComponent(const QString& value);

// name=value pairs joined by "&", names and values encoded completely ("+" and "&" included).
QByteArray formEncode(const QList<std::pair<QString, QString>>& fields);

} // namespace platform::net
