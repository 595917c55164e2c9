#pragma once

#include "dravik/model/vo/ItemVO.h"
#include "dravik/view/components/ValidationTextInput.h"
#include "dravik/view/components/payonline/CreditCardStrip.h"

#include "platform/runtime/RuntimeClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutData.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollContainer.h"

#include <QDate>

namespace dravik {

class HomeScreenWidgetDiscountRenderer;

// The card entry screen: the item's summary, the accepted brands, the card's fields and "Buy now".
// The brand is recognised as the number is typed.
class PayOnlineScreen : public platform::ui::LayoutGroup {
public:
    static inline const QString BUY_NOW_LABEL = QStringLiteral("Buy now");

    PayOnlineScreen();

    void setItem(const ItemVOPtr& itemVO);
    // Checks every field, marks each that fails and tells whether all passed. A card is valid
    // through the last day of its expiry month; `today` is the day it is checked against.
    bool validateFields(const QDate& today = platform::runtime::RuntimeClock::today());

    const ValidationTextInputPtr& nameOnCC() const { return _nameOnCC; }
    const ValidationTextInputPtr& inputCCNumber() const { return _number; }
    const ValidationTextInputPtr& inputExpiryMM() const { return _month; }
    const ValidationTextInputPtr& inputExpiryYY() const { return _year; }
    const ValidationTextInputPtr& inputCVVNumber() const { return _cvv; }
    const std::shared_ptr<CreditCardStrip>& ccStrip() const { return _strip; }
    const std::shared_ptr<HomeScreenWidgetDiscountRenderer>& itemDetailsView() const { return _summary; }
    const platform::ui::ButtonPtr& buyNowButton() const { return _buyNowButton; }

protected:
    void draw() override;

private:
    ValidationTextInputPtr field(const QString& prompt, int maxChars, bool digits);

    std::shared_ptr<platform::ui::ScrollContainer> _scroller;
    std::shared_ptr<HomeScreenWidgetDiscountRenderer> _summary;
    std::shared_ptr<CreditCardStrip> _strip;
    ValidationTextInputPtr _nameOnCC;
    ValidationTextInputPtr _number;
    ValidationTextInputPtr _month;
    ValidationTextInputPtr _year;
    ValidationTextInputPtr _cvv;
    platform::ui::ButtonPtr _buyNowButton;
    std::shared_ptr<platform::ui::AnchorLayoutData> _monthData;
    std::shared_ptr<platform::ui::AnchorLayoutData> _cvvData;
    std::shared_ptr<platform::ui::AnchorLayoutData> _buyData;
};

} // namespace dravik
