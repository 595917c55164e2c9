/*
 * Lays out a card form in a scroller, its parts anchored one under another, and checks what was
 * typed. A change in the card number sets the brand on the strip, and validateFields() later reads
 * the brand back from there to judge the number and the CVV. Side margins and the button's place
 * depend on the final size, so draw() sets them through layout data kept as members.
 */
#include "dravik/view/components/payonline/PayOnlineScreen.h"

#include "dravik/theme/DravikTheme.h"
#include "dravik/theme/OrderStyleNames.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetDiscountRenderer.h"
#include "dravik/view/components/itemorder/OrderLayout.h"
#include "dravik/view/consts/SupportedCreditCards.h"

#include "platform/display/Quad.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/TextEditor.h"

namespace dravik {

using namespace platform;
using S = OrderStyleNames;

PayOnlineScreen::PayOnlineScreen()
{
    const double gap = DravikTheme::gridSize() / 3.0;
    _summary = order_layout::summaryOnScroller(*this, _scroller);

    _strip = std::make_shared<CreditCardStrip>();
    order_layout::below(*_strip, _summary, gap, 80);
    _scroller->addChild(_strip);

    _nameOnCC = field(QStringLiteral("Name on Credit Card"), 0, false);
    order_layout::below(*_nameOnCC, _strip, gap, 80);
    _number = field(QStringLiteral("Card Number"), 0, true);
    order_layout::below(*_number, _nameOnCC, gap, 80);
    _month = field(QStringLiteral("MM"), 2, true);
    _year = field(QStringLiteral("YY"), 2, true);
    _cvv = field(QStringLiteral("CVV"), 4, true);
    _cvv->setDisplayAsPassword(true);

    // Month, year and CVV share one row under the number. Month and CVV get their side margins in
    // draw(), which is why their layout data is kept; year only hangs on month's right edge.
    _monthData = std::make_shared<ui::AnchorLayoutData>();
    _monthData->setTop(gap);
    _monthData->setTopAnchorDisplayObject(_number);
    _monthData->setPercentWidth(18);
    _month->setLayoutData(_monthData);
    auto yearData = std::make_shared<ui::AnchorLayoutData>();
    yearData->setTop(gap);
    yearData->setTopAnchorDisplayObject(_number);
    yearData->setLeftAnchorDisplayObject(_month);
    yearData->setLeft(gap);
    yearData->setPercentWidth(18);
    _year->setLayoutData(yearData);
    _cvvData = std::make_shared<ui::AnchorLayoutData>();
    _cvvData->setTop(gap);
    _cvvData->setTopAnchorDisplayObject(_number);
    _cvvData->setPercentWidth(20);
    _cvv->setLayoutData(_cvvData);

    _buyNowButton = std::make_shared<ui::Button>();
    _buyNowButton->setLabel(BUY_NOW_LABEL);
    _buyNowButton->setStyleName(S::ITEM_ORDER_SUBMIT_BUTTON_STYLE_NAME);
    _buyData = order_layout::below(*_buyNowButton, _cvv, 100 * DravikTheme::designScaleFactor(), 100);
    _scroller->addChild(_buyNowButton);

    _number->addEventListener(display::Event::CHANGE, [this](const mvc::EventPtr&) {
        _strip->setType(SupportedCreditCards::recognise(_number->text()));
    });
}

// A maxChars of 0 sets no limit. The field joins the scroller here, but the caller still has to
// anchor it.
ValidationTextInputPtr PayOnlineScreen::field(const QString& prompt, int maxChars, bool digits)
{
    auto input = std::make_shared<ValidationTextInput>();
    input->setPrompt(prompt);
    input->setStyleName(S::ITEM_ORDER_INPUT_STYLE_NAME);
    if (maxChars > 0)
        input->setMaxChars(maxChars);
    if (digits) {
        // Card data: the digit pad, and nothing the keyboard could learn.
        input->setRestrict(QStringLiteral("0-9"));
        input->textEditorProperties().softKeyboardType = ui::SoftKeyboardType::Number;
        input->textEditorProperties().autoCorrect = false;
    }
    order_layout::clearErrorOnFocus(input);
    _scroller->addChild(input);
    return input;
}

void PayOnlineScreen::setItem(const ItemVOPtr& itemVO)
{
    _summary->setItem(itemVO);
}

bool PayOnlineScreen::validateFields(const QDate& today)
{
    const QString brand = _strip->ccType();
    const QString number = _number->text();
    bool valid = true;
    // Marks a failure and goes on instead of stopping, so one call flags every failing field. It
    // does not clear earlier marks.
    const auto check = [&valid](const ValidationTextInputPtr& input, bool passes) {
        if (!passes) {
            input->setError(true);
            valid = false;
        }
    };
    check(_nameOnCC, !_nameOnCC->text().isEmpty());
    check(_number, !brand.isEmpty() && SupportedCreditCards::numberFits(brand, number)
                       && SupportedCreditCards::passesLuhn(number));
    // toInt() gives 0 for empty text, which the range check refuses; the two-digit rule makes
    // January "01", not "1".
    const int month = _month->text().toInt();
    const bool monthOk = _month->text().size() == 2 && month >= 1 && month <= 12;
    const bool yearOk = _year->text().size() == 2;
    // Valid through the last day of the month it names.
    const bool expired = monthOk && yearOk
        && QDate(2000 + _year->text().toInt(), month, 1).addMonths(1) <= today;
    // Expiry belongs to the pair, so an expired card marks both fields.
    check(_month, monthOk && !expired);
    check(_year, yearOk && !expired);
    check(_cvv, !brand.isEmpty() && SupportedCreditCards::cvvFits(brand, _cvv->text()));
    return valid;
}

void PayOnlineScreen::draw()
{
    // A tenth on each side lines this row up with the 80 percent rows above: 1000 wide gives 100.
    const double margin = explicitWidth().value_or(width()) * 0.1;
    if (_monthData->left() != margin) {
        _monthData->setLeft(margin);
        _cvvData->setRight(margin);
    }
    LayoutGroup::draw();
    // The scroller's layout is settled first, because the button is then placed in relation to the
    // CVV field.
    _scroller->validate();
    order_layout::keepAtBottom(*_scroller, *_buyData, *_cvv, *_buyNowButton, 100 * DravikTheme::designScaleFactor());
}

} // namespace dravik
