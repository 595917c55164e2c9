#pragma once

#include "dravik/model/vo/ItemVO.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollContainer.h"

namespace dravik {

class HomeScreenWidgetDiscountRenderer;

// The first screen of the order route: the item's summary and the three ways to order it, by
// phone, cash on delivery (where it is offered) or online.
class ItemOrderScreen : public platform::ui::LayoutGroup {
public:
    static inline const QString CALL_LABEL = QStringLiteral("Call to place an order");
    static inline const QString CASH_LABEL = QStringLiteral("Cash on delivery");
    static inline const QString ONLINE_LABEL = QStringLiteral("Pay online");
    static inline const QString TERMS_TEXT = QStringLiteral("By placing order you agree to TOA");

    ItemOrderScreen();

    // Shows the cash button, or hides it with no gap left where it was.
    void adjustLayout(bool includeCashOnDelivery);
    void setItem(const ItemVOPtr& itemVO);

    const platform::ui::ButtonPtr& callButton() const { return _callButton; }
    const platform::ui::ButtonPtr& podButton() const { return _podButton; }
    const platform::ui::ButtonPtr& payOnlineButton() const { return _payOnlineButton; }
    const std::shared_ptr<HomeScreenWidgetDiscountRenderer>& itemDetailsView() const { return _summary; }

private:
    std::shared_ptr<platform::ui::ScrollContainer> _scroller;
    std::shared_ptr<HomeScreenWidgetDiscountRenderer> _summary;
    platform::ui::ButtonPtr _callButton;
    platform::ui::ButtonPtr _podButton;
    platform::ui::ButtonPtr _payOnlineButton;
    platform::ui::LabelPtr _terms;
};

} // namespace dravik
