#pragma once

#include <QMap>
#include <QString>

#include <functional>
#include <optional>

namespace dravik {

// The card form's ten fields by name: "name", "amount", "orderid", "email", "card_number",
// "name_on_card", "card_type", "expiry_month", "expiry_year", "card_cvv".
using CreditCardData = QMap<QString, QString>;
// No text when the payment succeeded, else the reason it failed.
using CreditCardCallback = std::function<void(const std::optional<QString>& error)>;

// Takes one card payment for an order the shop has accepted, on the shop's payment pages.
class IProcessCreditCardService {
public:
    virtual ~IProcessCreditCardService() = default;
    // The callback runs exactly once, later, never before this returns. While a payment runs,
    // throws platform::logging::Error "Process one payment at a time please." and leaves it be.
    virtual void processCreditCard(const CreditCardData& ccData, CreditCardCallback callback) = 0;
};

} // namespace dravik
