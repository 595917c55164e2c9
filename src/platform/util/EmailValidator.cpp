#include "platform/util/EmailValidator.h"

#include <QRegularExpression>

namespace platform::util {

bool EmailValidator::isValid(const QString& address)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(\A[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*)"
        R"(@([A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?\.)+[A-Za-z]{2,63}\z)"));
    // Lengths of the mail standard: 64 for the local part, 254 for the whole address.
    if (address.size() > 254)
        return false;
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at < 1 || at > 64)
        return false;
    return pattern.match(address).hasMatch();
}

} // namespace platform::util
