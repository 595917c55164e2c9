/*
 * Recognises a card brand from the leading digits and checks number length, security code length
 * and check digit for it. The checks are independent: recognise supplies the brand for numberFits
 * and cvvFits, and an unknown or null brand fails both.
 */
#include "dravik/view/consts/SupportedCreditCards.h"

namespace dravik {

QString SupportedCreditCards::getCardType(const QString& brand)
{
    if (brand == VISA || brand == MASTER_CARD)
        return QStringLiteral("Debit");
    if (brand == DISCOVER || brand == AMEX)
        return QStringLiteral("Credit");
    return {};
}

QString SupportedCreditCards::recognise(const QString& number)
{
    // The prefixes need four digits at most; waiting for seven also keeps the reads of the first
    // two characters in range.
    if (number.size() < 7)
        return {};
    const QChar first = number.at(0);
    const QChar second = number.at(1);
    if (first == QLatin1Char('4'))
        return VISA;
    if (first == QLatin1Char('5') && second >= QLatin1Char('1') && second <= QLatin1Char('5'))
        return MASTER_CARD;
    if (first == QLatin1Char('3') && (second == QLatin1Char('4') || second == QLatin1Char('7')))
        return AMEX;
    if (number.startsWith(QLatin1String("6011")) || number.startsWith(QLatin1String("65")))
        return DISCOVER;
    return {};
}

bool SupportedCreditCards::numberFits(const QString& brand, const QString& number)
{
    const qsizetype n = number.size();
    if (brand == VISA)
        return n == 13 || n == 16;
    if (brand == AMEX)
        return n == 15;
    if (brand == DISCOVER || brand == MASTER_CARD)
        return n == 16;
    return false;
}

bool SupportedCreditCards::cvvFits(const QString& brand, const QString& cvv)
{
    if (brand == AMEX)
        return cvv.size() == 4;
    if (brand == VISA || brand == MASTER_CARD || brand == DISCOVER)
        return cvv.size() == 3;
    return false;
}

// Works from the last digit leftwards, doubling every second one. For "59" the 9 counts as is, the
// 5 becomes 10 and then 1, and the sum of 10 passes. Empty text is refused because its sum of 0
// would pass; a space or dash fails too.
bool SupportedCreditCards::passesLuhn(const QString& number)
{
    if (number.isEmpty())
        return false;
    int sum = 0;
    bool twice = false;
    for (qsizetype i = number.size() - 1; i >= 0; --i) {
        const QChar c = number.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        int d = c.unicode() - '0';
        if (twice) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        sum += d;
        twice = !twice;
    }
    return sum % 10 == 0;
}

} // namespace dravik
