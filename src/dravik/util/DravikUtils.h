#pragma once

#include <QString>

namespace dravik {

class DravikUtils {
public:
    // Compares two dotted version texts part by part as whole numbers: negative when a is older,
    // zero when equal, positive when newer. Only the first three parts count; a missing part counts
    // as 0, and so does one that is not a decimal number. So "1.0" equals "1.0.0" and "0.10.0" is
    // newer than "0.9.9".
    static int compareVersions(const QString& a, const QString& b);
};

} // namespace dravik
