/*
 * Builds the order choices as a chain in one scroller, each part placed below the one before it.
 * Hiding the cash button therefore means linking its neighbours again, which adjustLayout does.
 */
#include "dravik/view/components/itemorder/ItemOrderScreen.h"

#include "dravik/theme/DravikTheme.h"
#include "dravik/theme/OrderStyleNames.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetDiscountRenderer.h"
#include "dravik/view/components/itemorder/OrderLayout.h"

#include "platform/display/Quad.h"
#include "platform/ui/AnchorLayout.h"

namespace dravik {

using namespace platform;
using S = OrderStyleNames;

ItemOrderScreen::ItemOrderScreen()
{
    const double gap = DravikTheme::gridSize() / 2.0;
    // Must come first: the scroller takes the buttons added below, and the summary is what the
    // first of them is placed under.
    _summary = order_layout::summaryOnScroller(*this, _scroller);

    const auto button = [&](const QString& label, const QString& style) {
        auto b = std::make_shared<ui::Button>();
        b->setLabel(label);
        b->setStyleName(style);
        _scroller->addChild(b);
        return b;
    };
    _callButton = button(CALL_LABEL, S::ITEM_ORDER_CALL_BUTTON_STYLE_NAME);
    order_layout::below(*_callButton, _summary, gap);
    _podButton = button(CASH_LABEL, S::ITEM_ORDER_PAY_ON_DELIVERY_BUTTON_STYLE_NAME);
    order_layout::below(*_podButton, _callButton, gap);
    _payOnlineButton = button(ONLINE_LABEL, S::ITEM_ORDER_PAY_WITH_CC_BUTTON_STYLE_NAME);
    order_layout::below(*_payOnlineButton, _podButton, gap);

    _terms = std::make_shared<ui::Label>();
    _terms->setText(TERMS_TEXT);
    _terms->setStyleName(S::CENTERED_LABEL_SMALL_STYLE_NAME);
    _terms->setTextAlign(ui::TextAlign::Center);
    order_layout::below(*_terms, _payOnlineButton, gap, 80);
    _scroller->addChild(_terms);
}

void ItemOrderScreen::adjustLayout(bool includeCashOnDelivery)
{
    _podButton->setVisible(includeCashOnDelivery);
    const double gap = DravikTheme::gridSize() / 2.0;
    // Hiding alone would leave the online button placed under the invisible one. Without cash it
    // goes directly under the call button, and the terms follow because they are placed under the
    // online button. Calling this again with true restores the full chain.
    order_layout::below(*_payOnlineButton, includeCashOnDelivery ? _podButton : _callButton, gap);
}

void ItemOrderScreen::setItem(const ItemVOPtr& itemVO)
{
    _summary->setItem(itemVO);
}

} // namespace dravik
