#pragma once

#include <QString>

namespace dravik {

// The four methods the shop's server is spoken to with.
class HttpMethod {
public:
    static inline const QString GET = QStringLiteral("GET");
    static inline const QString POST = QStringLiteral("POST");
    static inline const QString PUT = QStringLiteral("PUT");
    static inline const QString DELETE = QStringLiteral("DELETE");

    // Exactly one of the four, upper case.
    static bool isValid(const QString& method)
    {
        return method == GET || method == POST || method == PUT || method == DELETE;
    }
};

} // namespace dravik
