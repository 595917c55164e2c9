#pragma once

#include <QString>

namespace platform::util {

// The common address syntax check: a local part of letters, digits and the usual signs, without
// a leading, trailing or doubled dot; one "@"; a domain of at least two labels of letters, digits
// and inner hyphens, the last one of at least two letters. No blanks anywhere.
class EmailValidator {
public:
    static bool isValid(const QString& address);
};

} // namespace platform::util
