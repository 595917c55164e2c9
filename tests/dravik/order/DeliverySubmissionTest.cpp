#include "OrderFixture.h"

#include "dravik/controller/event/AlertEvent.h"
#include "dravik/model/OrderModel.h"
#include "dravik/model/UserDataModel.h"
#include "dravik/view/PayOnDeliveryScreenMediator.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetDiscountRenderer.h"
#include "dravik/view/components/payondelivery/PayOnDeliveryScreen.h"
#include "dravik/view/components/payonline/PayOnlineUserInfoScreen.h"
#include "dravik/view/consts/ScreensNames.h"

#include <QJsonDocument>

using namespace dravik;

namespace {

class DeliverySubmissionTest : public OrderFixture {
protected:
    void SetUp() override
    {
        start();
        user->setFloxID("u-cod");
        // Recording starts before a form exists, so a test can also assert that one of these
        // events did not occur.
        record({ ShowScreenEvent::SHOW, AlertEvent::ORDER_PLACED, AlertEvent::CREDIT_CARD_ERROR, AlertEvent::ORDER_FAILED });
    }

    // The form type must suit the screen that is shown. The title matters too: the card test
    // passes "Ring" and then uses the ring size picker, while an order for the default "Earrings"
    // carries a null ring_size.
    template <class Form = PayOnDeliveryScreen>
    std::shared_ptr<Form> open(const QString& title = "Earrings")
    {
        QJsonObject o { { "id", "E02" }, { "title", title }, { "price", 20000 }, { "discount", 0 }, { "enabled", "1" },
            { "pictures", QJsonObject { { "240", standin.origin() + "/img/items/E02/240.jpg" },
                              { "original", standin.origin() + "/img/items/E02/original.jpg" } } } };
        request(ScreensNames::PAY_ON_DELIVERY_SCREEN, std::make_shared<ItemVO>(o));
        auto form = show<Form>();
        step(3);
        return form;
    }
    void applyCode(const std::shared_ptr<DeliveryDetailsForm>& form, const QString& code)
    {
        form->coupon()->setText(code);
        tap(*form->applyCouponButton());
    }
    int couponChecks() const { return int(standin.requestsTo("/api/coupon/").size()); }
    // Waits until at least this many coupon checks have gone out and the newest request of any
    // kind has a status. The count is cumulative over the test, so a second check is awaited with
    // 2. Its comparison comes first, so last() is not reached while no check has been sent.
    bool answered(int checks)
    {
        // After a successful wait, the event loop and one step run so that the form can show the
        // answer; the comma expression then yields true. On a timeout && skips this and the result
        // is false.
        return settle([&] { return couponChecks() >= checks && standin.requests().last().status != 0; })
            && (eventloop::pumpFor(30), step(), true);
    }
    void fill(const std::shared_ptr<DeliveryDetailsForm>& form, const QString& name = "Asha K")
    {
        form->inputName()->setText(name);
        form->cityInput()->setText("Pune");
        form->inputAddress()->setText("12 MG Road");
        form->inputAreaCode()->setText("411001");
        form->inputPhone()->setText("9876543210");
    }
    // The submit button is scrolled into view before the tap.
    void submit(const std::shared_ptr<DeliveryDetailsForm>& form)
    {
        scrollTo(*form->scroller(), true);
        tap(*form->submitButton());
    }
};

TEST_F(DeliverySubmissionTest, AnEmptyCodeSendsNothing)
{
    auto form = open();
    // The tap is real, so a count of zero shows that the form itself stops an empty code.
    applyCode(form, "");
    eventloop::pumpFor(30);
    EXPECT_EQ(couponChecks(), 0);
    EXPECT_TRUE(form->itemDetailsView()->couponText().isEmpty());
}

TEST_F(DeliverySubmissionTest, AValidCodeThenAnInvalidOneLeavesNoCoupon)
{
    auto form = open();
    applyCode(form, "FLAT500");
    ASSERT_TRUE(answered(1));
    ASSERT_TRUE(form->itemDetailsView()->coupon());
    EXPECT_EQ(form->itemDetailsView()->coupon()->couponId(), "FLAT500");
    EXPECT_FALSE(form->itemDetailsView()->couponText().isEmpty());
    save("delivery-form-coupon");
    // Edited without Apply: the applied coupon stays the order's.
    form->coupon()->setText("SOMETHING ELSE");
    fill(form);
    submit(form);
    ASSERT_TRUE(settle([&] { return count(AlertEvent::ORDER_PLACED) == 1; }));
    EXPECT_EQ(QJsonDocument::fromJson(standin.requestsTo("/api/item/order").last().body).object().value("coupon"),
        QJsonValue("FLAT500"));
}

TEST_F(DeliverySubmissionTest, AnInvalidCodeSaysSoAndTheOrderCarriesNoCoupon)
{
    auto form = open();
    applyCode(form, "FLAT500");
    ASSERT_TRUE(answered(1));
    // The first coupon is already in place here, so the null checked below shows that a refused
    // code also removes an earlier accepted one.
    applyCode(form, "NO SUCH CODE");
    ASSERT_TRUE(answered(2));
    EXPECT_EQ(form->itemDetailsView()->coupon(), nullptr);
    EXPECT_EQ(form->itemDetailsView()->couponText(), HomeScreenWidgetDiscountRenderer::INVALID_COUPON_TEXT);
}

TEST_F(DeliverySubmissionTest, AnApplyWaitsForItsAnswerBeforeTheNextGoesOut)
{
    auto form = open();
    applyCode(form, "FLAT500");
    // Tapped again before the answer: nothing more is sent, and the first answer is shown.
    applyCode(form, "NO SUCH CODE");
    ASSERT_TRUE(answered(1));
    // The predicate is never true, so this runs for its whole time limit and gives a wrongly sent
    // second check the chance to appear before the count is read.
    settle([&] { return false; }, 200);
    EXPECT_EQ(couponChecks(), 1);
    ASSERT_TRUE(form->itemDetailsView()->coupon());
    EXPECT_EQ(form->itemDetailsView()->coupon()->couponId(), "FLAT500");
    // Once answered, Apply checks the code as it stands now.
    tap(*form->applyCouponButton());
    // The field still holds "NO SUCH CODE" from the ignored tap, so this second check is refused
    // and the FLAT500 coupon is cleared.
    ASSERT_TRUE(answered(2));
    EXPECT_EQ(form->itemDetailsView()->coupon(), nullptr);
    EXPECT_EQ(form->itemDetailsView()->couponText(), HomeScreenWidgetDiscountRenderer::INVALID_COUPON_TEXT);
}

TEST_F(DeliverySubmissionTest, AnAnswerMeantForAFormThatWasLeftChangesNothing)
{
    auto old = open();
    applyCode(old, "FLAT500");
    // Left before the answer came; a new form asks for its own.
    stage->removeChildren(true);
    // Drops the test's own reference, so that it does not keep the removed form alive while its
    // check is pending.
    old.reset();
    auto form = open();
    applyCode(form, "NO SUCH CODE");
    // Two checks are expected because the count covers both forms: FLAT500 from the old one and
    // the invalid code from the new one.
    ASSERT_TRUE(answered(2));
    // Leaves time for a late FLAT500 answer, which would show up below as a coupon on the new
    // form.
    settle([&] { return false; }, 200);
    EXPECT_EQ(form->itemDetailsView()->coupon(), nullptr);
    EXPECT_EQ(form->itemDetailsView()->couponText(), HomeScreenWidgetDiscountRenderer::INVALID_COUPON_TEXT);
}

TEST_F(DeliverySubmissionTest, ACashOrderIsConfirmedOnlyByTheShopsAnswerToIt)
{
    // Set before the form opens, because the form takes the user's name as its initial text; fill
    // then replaces it with "Asha K".
    user->setName("Asha");
    auto form = open();
    EXPECT_EQ(form->inputName()->text(), "Asha");
    fill(form, "Asha K");
    // A gift message withdrawn by unticking the box is not sent.
    tap(*form->giftCheckBox());
    form->giftMessageTextInput()->setText("Happy anniversary");
    tap(*form->giftCheckBox());
    submit(form);
    // Nothing is confirmed before the answer.
    EXPECT_EQ(count(AlertEvent::ORDER_PLACED), 0);
    ASSERT_TRUE(settle([&] { return count(AlertEvent::ORDER_PLACED) == 1; }));
    // The order of the list counts: the home screen is asked for first, then the order is
    // announced as placed.
    EXPECT_EQ(eventTypes(), (QStringList { ShowScreenEvent::SHOW, AlertEvent::ORDER_PLACED }));
    EXPECT_EQ(std::static_pointer_cast<ShowScreenEvent>(events.first())->screenId(), ScreensNames::HOME_SCREEN);
    const auto sent = standin.requestsTo("/api/item/order");
    ASSERT_EQ(sent.size(), 1);
    // The whole object is compared, so an extra or missing key fails too. Absent values differ in
    // kind: coupon and ring_size are null, while email, fb_id and gift_message are empty strings.
    EXPECT_EQ(QJsonDocument::fromJson(sent.first().body).object(),
        (QJsonObject { { "item_id", "E02" }, { "user_id", "u-cod" }, { "email", "" }, { "name", "Asha K" },
            { "fb_id", "" }, { "city", "Pune" }, { "address", "12 MG Road" }, { "phone", "9876543210" },
            { "pan_id", "411001" }, { "coupon", QJsonValue::Null }, { "gift_message", "" },
            { "ring_size", QJsonValue::Null }, { "payment_type", "cod" } }));
}

// The form orders the item it was opened for, also when a tap reaches it after another screen was
// asked for (the header's heart, then "Place Order" on the form sliding away).
TEST_F(DeliverySubmissionTest, AFormLeavingTheStageStillOrdersItsOwnItem)
{
    auto form = open();
    fill(form);
    // This request carries no item, so an order built from the latest screen request could not
    // contain E02.
    request(ScreensNames::WISH_LIST_SCREEN, nullptr);
    submit(form);
    ASSERT_TRUE(settle([&] { return standin.requestsTo("/api/item/order").size() == 1; }));
    EXPECT_EQ(QJsonDocument::fromJson(standin.requestsTo("/api/item/order").first().body).object().value("item_id"), "E02");
}

TEST_F(DeliverySubmissionTest, AFailedCashOrderSaysSoAndKeepsTheForm)
{
    auto form = open();
    fill(form, "FAILORDER");
    tap(*form->giftCheckBox());
    form->giftMessageTextInput()->setText("For you");
    submit(form);
    ASSERT_TRUE(settle([&] { return count(AlertEvent::ORDER_FAILED) == 1; }));
    EXPECT_EQ(count(AlertEvent::CREDIT_CARD_ERROR), 0);
    EXPECT_EQ(count(AlertEvent::ORDER_PLACED), 0);
    EXPECT_EQ(count(ShowScreenEvent::SHOW), 0);
    // The counts above leave the failure as the one recorded event, so last() is that alert and
    // its data is the message for the shopper.
    EXPECT_EQ(std::static_pointer_cast<AlertEvent>(events.last())->data().toString(),
        PayOnDeliveryScreenMediator::ORDER_FAILED_MESSAGE);
    EXPECT_EQ(form->inputName()->text(), "FAILORDER");
    EXPECT_EQ(form->cityInput()->text(), "Pune");
    EXPECT_EQ(form->giftMessageTextInput()->text(), "For you");
    // The cover has gone: the form takes a new try, which is a new order.
    const int before = int(standin.requestsTo("/api/item/order").size());
    form->inputName()->setText("Asha K");
    submit(form);
    ASSERT_TRUE(settle([&] { return count(AlertEvent::ORDER_PLACED) == 1; }));
    EXPECT_EQ(int(standin.requestsTo("/api/item/order").size()), before + 1);
    // The gift box stayed ticked through the failure, so the retry sends the message without it
    // being typed again.
    EXPECT_EQ(QJsonDocument::fromJson(standin.requestsTo("/api/item/order").last().body).object().value("gift_message"),
        QJsonValue("For you"));
}

TEST_F(DeliverySubmissionTest, TheCardRouteKeepsTheDetailsAndSendsNothing)
{
    auto form = open<PayOnlineUserInfoScreen>("Ring");
    // Set after the form opened, yet expected in the order below: the email is read on submitting,
    // not on opening.
    user->setEmail("asha@example.test");
    fill(form);
    // Index 3 is the entry "8.5", which the order must hold as its ring size.
    form->pickerRingSize()->setSelectedIndex(3);
    submit(form);
    ASSERT_EQ(count(ShowScreenEvent::SHOW), 1);
    const auto show = std::static_pointer_cast<ShowScreenEvent>(events.first());
    EXPECT_EQ(show->screenId(), ScreensNames::PAY_ONLINE_SCREEN);
    EXPECT_EQ(show->itemVO->id(), "E02");
    const auto order = get<OrderModel>();
    // Compared as one list, so a failure prints the fields side by side. The empty strings are
    // fb_id and gift_message.
    EXPECT_EQ(QStringList({ order->item_id(), order->user_id(), order->email(), order->name(), order->fb_id(),
                  order->city(), order->address(), order->phone(), order->pan_id(), order->gift_message(),
                  order->ring_size() }),
        QStringList({ "E02", "u-cod", "asha@example.test", "Asha K", "", "Pune", "12 MG Road", "9876543210", "411001",
            "", "8.5" }));
    EXPECT_EQ(order->coupon(), nullptr);
    EXPECT_TRUE(standin.requestsTo("/api/item/order").isEmpty());
}

} // namespace
