/*
 * Turns a failure's kind into a short English phrase; a value outside the enumerators falls past
 * the switch to the unknown text.
 */
#include "platform/net/HttpFailure.h"

namespace platform::net {

QString HttpFailure::kindName() const
{
    switch (kind) {
    case Kind::Transport:
        return QStringLiteral("transport failure");
    case Kind::Security:
        return QStringLiteral("security refusal");
    case Kind::Unreadable:
        return QStringLiteral("unreadable reply");
    }
    return QStringLiteral("unknown failure");
}

} // namespace platform::net
