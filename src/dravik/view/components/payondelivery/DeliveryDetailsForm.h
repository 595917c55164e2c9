#pragma once

#include "dravik/model/vo/ItemVO.h"
#include "dravik/view/components/ValidationTextInput.h"

#include "platform/gestures/TapGesture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutData.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PickerList.h"
#include "platform/ui/ScrollContainer.h"

namespace dravik {

class HomeScreenWidgetDiscountRenderer;

// The delivery details of an order: the item's summary, a ring size for rings, a coupon, a gift
// message and the buyer's name, city, address, area code and phone. It checks its own inputs and
// marks each that fails; what a submission does is its mediator's.
class DeliveryDetailsForm : public platform::ui::LayoutGroup {
public:
    static inline const QString RING_SIZE_PROMPT = QStringLiteral("Please pick ring size");
    static inline const QString RING_SIZE_LINK = QStringLiteral("Don't know your ring size?");
    // Raised on the form when the ring-size link is tapped; the mediator opens the guide.
    static inline const QString RING_SIZE_LINK_TAPPED = QStringLiteral("RING_SIZE_LINK_TAPPED");
    static inline const QString GIFT_LABEL = QStringLiteral("Is this a gift?");
    static inline const QString TERMS_TEXT = QStringLiteral("By placing order you agree to TOA");
    static constexpr int GIFT_MESSAGE_LIMIT = 300;
    static constexpr int NUMBER_LIMIT = 20;

    explicit DeliveryDetailsForm(const QString& submitLabel);

    // The 37 ring sizes from 7 to 25, each {text: "Ring size: 7.5", title: "7.5"}.
    static platform::ui::ListCollectionPtr ringSizes();

    void setItem(const ItemVOPtr& itemVO);
    void setUserName(const QString& user_name);
    // Checks every input, marks each that fails, and tells whether all passed.
    bool validateFields();

    const platform::ui::ButtonPtr& submitButton() const { return _submitButton; }
    const platform::ui::ButtonPtr& applyCouponButton() const { return _applyCouponButton; }
    const ValidationTextInputPtr& inputName() const { return _inputName; }
    const ValidationTextInputPtr& cityInput() const { return _cityInput; }
    const ValidationTextInputPtr& inputAddress() const { return _inputAddress; }
    const ValidationTextInputPtr& inputAreaCode() const { return _inputAreaCode; }
    const ValidationTextInputPtr& inputPhone() const { return _inputPhone; }
    const ValidationTextInputPtr& giftMessageTextInput() const { return _giftMessage; }
    const ValidationTextInputPtr& coupon() const { return _coupon; }
    const std::shared_ptr<platform::ui::Check>& giftCheckBox() const { return _giftBox; }
    // Null once the form has found that the item is not a ring.
    const std::shared_ptr<platform::ui::PickerList>& pickerRingSize() const { return _picker; }
    const platform::ui::LabelPtr& ringSizeLink() const { return _ringLink; }
    const std::shared_ptr<HomeScreenWidgetDiscountRenderer>& itemDetailsView() const { return _summary; }
    const std::shared_ptr<platform::ui::ScrollContainer>& scroller() const { return _scroller; }

    // Whether "Is this a gift?" is ticked.
    bool isGift() const;
    // The title of the chosen ring size; null without a picker or a choice.
    QString ringSize() const;

    void dispose() override;

protected:
    void draw() override;

private:
    ValidationTextInputPtr input(const QString& prompt, const QString& style = {});
    void anchorCouponRow(const platform::display::DisplayObjectPtr& above);
    void giftToggled();
    void ringSizeChosen();
    void dropRingSizePicker();

    std::shared_ptr<platform::ui::ScrollContainer> _scroller;
    std::shared_ptr<HomeScreenWidgetDiscountRenderer> _summary;
    std::shared_ptr<platform::ui::PickerList> _picker;
    platform::ui::LabelPtr _ringLink;
    std::shared_ptr<platform::gestures::TapGesture> _ringLinkTap;
    ValidationTextInputPtr _coupon;
    platform::ui::ButtonPtr _applyCouponButton;
    std::shared_ptr<platform::ui::Check> _giftBox;
    ValidationTextInputPtr _giftMessage;
    ValidationTextInputPtr _inputName;
    ValidationTextInputPtr _cityInput;
    ValidationTextInputPtr _inputAddress;
    ValidationTextInputPtr _inputAreaCode;
    ValidationTextInputPtr _inputPhone;
    platform::ui::LabelPtr _terms;
    platform::ui::ButtonPtr _submitButton;
    std::shared_ptr<platform::ui::AnchorLayoutData> _couponData;
    std::shared_ptr<platform::ui::AnchorLayoutData> _applyData;
    std::shared_ptr<platform::ui::AnchorLayoutData> _nameData;
    std::shared_ptr<platform::ui::AnchorLayoutData> _submitData;
    double _gap = 0;
};

} // namespace dravik
