#pragma once

#include <QByteArray>
#include <QString>

namespace platform::net {

// How a started request failed. A reply with an HTTP status of 400 or above is a transport
// failure whose error id is that status; its body is kept.
struct HttpFailure {
    enum class Kind {
        Transport, // no connection, a dropped or timed-out transfer, an error status
        Security,  // the secure channel was refused
        Unreadable, // a reply came, but its client could not read it as what it asked for
    };

    Kind kind = Kind::Transport;
    int errorId = 0;
    QString text;
    int status = 0;  // the HTTP status when a reply came, else 0
    QByteArray body; // the reply body of an error status

    QString kindName() const;
};

} // namespace platform::net
