#pragma once

#include <QString>

namespace dravik {

class CurrencyUtils {
public:
    // Writes the digits of a rupee amount with Indian grouping: 1234567 -> 12,34,567.
    // A first comma in the text is dropped first, so a grouped text comes back the same.
    static QString rupeeFormat(const QString& text);
};

} // namespace dravik
