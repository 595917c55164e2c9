/*
 * Lays out and checks the form for a delivery order. The controls form a chain in which each hangs
 * below the one before, so moving one link moves everything after it; the ring size picker and the
 * gift message use this to leave or enter the form. Events re-anchor or restyle single controls,
 * while draw settles what depends on the screen's size and on the item, and moves the submit
 * button to the bottom when there is room. The picker may be absent, so code that uses it tests
 * for null first.
 */
#include "dravik/view/components/payondelivery/DeliveryDetailsForm.h"

#include "dravik/theme/DravikTheme.h"
#include "dravik/theme/OrderStyleNames.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetDiscountRenderer.h"
#include "dravik/view/components/itemorder/OrderLayout.h"

#include "platform/display/Quad.h"
#include "platform/gestures/Gesture.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/ListCollection.h"
#include "platform/ui/TextEditor.h"


namespace dravik {

using namespace platform;
using S = OrderStyleNames;

namespace {

// One ASCII digit anywhere is enough: "a7" passes, while empty text and digits of other scripts do
// not.
bool holdsDigit(const QString& text)
{
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            return true;
    }
    return false;
}

// A label that takes touches anywhere in its own rectangle, for its tap recogniser.
class LinkLabel : public ui::Label {
public:
    LinkLabel()
    {
        setTouchable(true);
        setHitsOwnBounds(true);
    }
};

} // namespace

DeliveryDetailsForm::DeliveryDetailsForm(const QString& submitLabel)
{
    _gap = DravikTheme::gridSize() / 3.0;
    // This call also creates the scroller, so it has to come before anything is added to it.
    _summary = order_layout::summaryOnScroller(*this, _scroller);

    _picker = std::make_shared<ui::PickerList>();
    _picker->setStyleName(S::ITEM_ORDER_PICKER_STYLE_NAME);
    _picker->setDataProvider(ringSizes());
    _picker->setPrompt(RING_SIZE_PROMPT);
    _picker->setLabelField(QStringLiteral("text"));
    order_layout::below(*_picker, _summary, _gap, 80);
    _scroller->addChild(_picker);
    _picker->addEventListener(display::Event::CHANGE, [this](const mvc::EventPtr&) { ringSizeChosen(); });

    _ringLink = std::make_shared<LinkLabel>();
    _ringLink->setText(RING_SIZE_LINK);
    _ringLink->setStyleName(S::CENTERED_LINK_LABEL_SMALL_STYLE_NAME);
    order_layout::below(*_ringLink, _picker, _gap / 2, 80);
    _scroller->addChild(_ringLink);
    _ringLinkTap = std::make_shared<gestures::TapGesture>(_ringLink);
    _ringLinkTap->addEventListener(gestures::GestureEvent::GESTURE_RECOGNIZED,
        [this](const mvc::EventPtr&) { dispatchEventWith(RING_SIZE_LINK_TAPPED); });

    _coupon = input(QStringLiteral("Coupon code"));
    _applyCouponButton = std::make_shared<ui::Button>();
    _applyCouponButton->setLabel(QStringLiteral("Apply"));
    _applyCouponButton->setStyleName(S::SIMPLE_WHITE_BUTTON);
    _scroller->addChild(_applyCouponButton);
    // The row can be placed only once both the input and its button exist. It starts below the
    // ring link and moves up if that link is removed.
    anchorCouponRow(_ringLink);

    _giftBox = std::make_shared<ui::Check>();
    _giftBox->setLabel(GIFT_LABEL);
    _giftBox->setStyleName(S::PAYMENT_METHOD_CHECK_BOX);
    order_layout::below(*_giftBox, _coupon, _gap);
    _scroller->addChild(_giftBox);
    _giftBox->addEventListener(display::Event::CHANGE, [this](const mvc::EventPtr&) { giftToggled(); });

    _giftMessage = input(QStringLiteral("Write a message"), S::PAYMENT_METHOD_GIFT_MESSAGE_INPUT);
    _giftMessage->setMaxChars(GIFT_MESSAGE_LIMIT);
    order_layout::below(*_giftMessage, _giftBox, _gap, 80);
    _giftMessage->setVisible(false);

    _inputName = input(QStringLiteral("Name"));
    // The name hangs from the gift box, not from the hidden message, so no blank band shows. Its
    // layout data is kept for giftToggled to re-anchor.
    _nameData = order_layout::below(*_inputName, _giftBox, _gap, 80);
    _cityInput = input(QStringLiteral("City"));
    order_layout::below(*_cityInput, _inputName, _gap, 80);
    _inputAddress = input(QStringLiteral("Address"));
    order_layout::below(*_inputAddress, _cityInput, _gap, 80);
    _inputAreaCode = input(QStringLiteral("Area Code"));
    order_layout::below(*_inputAreaCode, _inputAddress, _gap, 80);
    _inputPhone = input(QStringLiteral("Phone"));
    order_layout::below(*_inputPhone, _inputAreaCode, _gap, 80);
    for (const auto& number : { _inputAreaCode, _inputPhone }) {
        number->setRestrict(QStringLiteral("0-9"));
        number->setMaxChars(NUMBER_LIMIT);
    }
    _inputPhone->textEditorProperties().softKeyboardType = ui::SoftKeyboardType::Contact;

    _terms = std::make_shared<ui::Label>();
    _terms->setText(TERMS_TEXT);
    _terms->setStyleName(S::CENTERED_LABEL_SMALL_STYLE_NAME);
    _terms->setTextAlign(ui::TextAlign::Center);
    order_layout::below(*_terms, _inputPhone, _gap, 80);
    _scroller->addChild(_terms);

    _submitButton = std::make_shared<ui::Button>();
    _submitButton->setLabel(submitLabel);
    _submitButton->setStyleName(S::ITEM_ORDER_SUBMIT_BUTTON_STYLE_NAME);
    // Kept because draw changes the gap above the button.
    _submitData = order_layout::below(*_submitButton, _terms, _gap, 100);
    _scroller->addChild(_submitButton);
}

platform::ui::ListCollectionPtr DeliveryDetailsForm::ringSizes()
{
    std::vector<ui::ListItem> items;
    // Counts in half sizes to stay with whole numbers: 14 gives "7", 15 gives "7.5" and 50 gives
    // "25", 37 entries in all. The "text" field is what the picker shows; "title" is the bare size
    // that ringSize returns.
    for (int half = 14; half <= 50; ++half) {
        const QString size = half % 2 == 0 ? QString::number(half / 2) : QString::number(half / 2) + QStringLiteral(".5");
        items.push_back(ui::ListItem::fromMap(
            { { QStringLiteral("text"), QStringLiteral("Ring size: ") + size }, { QStringLiteral("title"), size } }));
    }
    return std::make_shared<ui::ListCollection>(std::move(items));
}

// Adds the input to the scroller but does not place it; the caller must give it layout data. An
// empty style selects the ordinary input look.
ValidationTextInputPtr DeliveryDetailsForm::input(const QString& prompt, const QString& style)
{
    auto field = std::make_shared<ValidationTextInput>();
    field->setPrompt(prompt);
    field->setStyleName(style.isEmpty() ? S::ITEM_ORDER_INPUT_STYLE_NAME : style);
    // Focus clears the mark; the input keeps its focused look while the buyer types.
    order_layout::clearErrorOnFocus(field);
    _scroller->addChild(field);
    return field;
}

// Makes new layout data for both controls, which drops the side margins; draw notices the missing
// left margin and sets them again.
void DeliveryDetailsForm::anchorCouponRow(const display::DisplayObjectPtr& above)
{
    _couponData = std::make_shared<ui::AnchorLayoutData>();
    _couponData->setTop(_gap);
    _couponData->setTopAnchorDisplayObject(above);
    _couponData->setPercentWidth(60);
    _coupon->setLayoutData(_couponData);
    _applyData = std::make_shared<ui::AnchorLayoutData>();
    _applyData->setLeftAnchorDisplayObject(_coupon);
    _applyData->setVerticalCenterAnchorDisplayObject(_coupon);
    _applyData->setVerticalCenter(0);
    _applyCouponButton->setLayoutData(_applyData);
}

void DeliveryDetailsForm::setItem(const ItemVOPtr& itemVO)
{
    _summary->setItem(itemVO);
}

void DeliveryDetailsForm::setUserName(const QString& user_name)
{
    _inputName->setText(user_name);
}

bool DeliveryDetailsForm::isGift() const
{
    return _giftBox->isSelected();
}

QString DeliveryDetailsForm::ringSize() const
{
    // Without a picker, or with nothing chosen yet, the size is empty.
    if (!_picker || _picker->selectedIndex() < 0)
        return {};
    return _picker->selectedItem().field(QStringLiteral("title")).toString();
}

// Runs every check instead of stopping at the first failure, so the buyer sees all the marks at
// once. Marks are only set here: focus clears an input's, and choosing a size clears the picker's.
// The coupon and the gift message are not checked.
bool DeliveryDetailsForm::validateFields()
{
    bool valid = true;
    if (_picker && _picker->selectedIndex() < 0) {
        _picker->styleNameList().add(S::ITEM_ORDER_PICKER_ERROR_STYLE_NAME);
        valid = false;
    }
    for (const auto& field : { _inputName, _cityInput, _inputAddress }) {
        if (field->text().isEmpty()) {
            field->setError(true);
            valid = false;
        }
    }
    for (const auto& field : { _inputAreaCode, _inputPhone }) {
        if (!holdsDigit(field->text())) {
            field->setError(true);
            valid = false;
        }
    }
    return valid;
}

void DeliveryDetailsForm::ringSizeChosen()
{
    // A choice made while no error is marked needs no restyling, so the list is left alone.
    if (!_picker || !_picker->styleNameList().contains(S::ITEM_ORDER_PICKER_ERROR_STYLE_NAME))
        return;
    // Back to the normal look; the restyle keeps the choice and the button's label field.
    _picker->closeList();
    _picker->styleNameList().remove(S::ITEM_ORDER_PICKER_ERROR_STYLE_NAME);
}

void DeliveryDetailsForm::giftToggled()
{
    const bool shown = _giftBox->isSelected();
    _giftMessage->setVisible(shown);
    // City, address and the rest follow the name, so this one anchor makes room for the message or
    // closes the gap again.
    _nameData->setTopAnchorDisplayObject(shown ? display::DisplayObjectPtr(_giftMessage) : display::DisplayObjectPtr(_giftBox));
}

// Takes the picker and its link out for good, as nothing here builds them again; a ring therefore
// has to be set before the first draw. The coupon row was anchored to the link, so it must get the
// summary as its new anchor.
void DeliveryDetailsForm::dropRingSizePicker()
{
    _picker->closeList();
    _scroller->removeChild(_picker, true);
    _scroller->removeChild(_ringLink, true);
    _ringLinkTap->dispose();
    _ringLinkTap.reset();
    _picker.reset();
    _ringLink.reset();
    anchorCouponRow(_summary);
}

void DeliveryDetailsForm::draw()
{
    const ItemVOPtr item = _summary->item();
    // The whole title is compared, ignoring case: "Ring" keeps the picker, "Gold ring" does not,
    // and neither does a form without an item.
    if (_picker && !(item && item->title().toLower() == QLatin1String("ring")))
        dropRingSizePicker();
    // The size the screen was given; the measured one comes with the base draw.
    const double screenWidth = explicitWidth().value_or(width());
    const double margin = screenWidth * 0.1;
    // Setting the margins only when they differ spares a new layout on each draw. At a width of
    // 1000 the coupon runs from 100 to 700, and the button fills the rest up to 900, less a
    // quarter grid unit between them.
    if (_couponData->left() != margin) {
        _couponData->setLeft(margin);
        _applyData->setLeft(DravikTheme::gridSize() / 4.0);
        _applyData->setRight(margin);
    }
    // The drop-down arrow sits 170 design pixels in from the picker's right end.
    if (_picker && _picker->button())
        _picker->button()->setIconOffsetX(screenWidth * 0.8 - 170 * DravikTheme::designScaleFactor());
    LayoutGroup::draw();
    // The positions and heights read next are final only after this layout. In a scroller 1000
    // high, with the terms ending at 700 and a button of 100, the gap becomes 200; with the terms
    // ending at 950 it stays at the minimum.
    _scroller->validate();
    order_layout::keepAtBottom(*_scroller, *_submitData, *_terms, *_submitButton, _gap);
}

void DeliveryDetailsForm::dispose()
{
    // The recogniser is already gone if the picker was dropped; otherwise it is released before
    // the base class disposes of the form.
    if (_ringLinkTap)
        _ringLinkTap->dispose();
    _ringLinkTap.reset();
    LayoutGroup::dispose();
}

} // namespace dravik
