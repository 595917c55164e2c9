#pragma once

#include <QString>
#include <QStringList>

namespace dravik {

// The accepted card brands. A brand id is also the texture name of its logo.
class SupportedCreditCards {
public:
    static inline const QString VISA = QStringLiteral("visa.png");
    static inline const QString MASTER_CARD = QStringLiteral("masterCard.png");
    static inline const QString DISCOVER = QStringLiteral("discover.png");
    static inline const QString AMEX = QStringLiteral("amex.png");

    // In display order.
    static QStringList getAll() { return { MASTER_CARD, VISA, DISCOVER, AMEX }; }
    // "Debit" or "Credit", as the payment page wants it; null for anything else.
    static QString getCardType(const QString& brand);

    // The brand a card number shows from its seventh digit on, or null.
    static QString recognise(const QString& number);
    // Whether a number has a length its brand issues.
    static bool numberFits(const QString& brand, const QString& number);
    static bool cvvFits(const QString& brand, const QString& cvv);
    // The check digit of the number is right.
    static bool passesLuhn(const QString& number);
};

} // namespace dravik
