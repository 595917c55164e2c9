/*
 * Exercises the cash-on-delivery form from its parts to its layout: validation marks, the ring
 * size picker, text limits, the gift message and the scrolling around them. A shared fixture
 * builds an item with a chosen title, opens the form for it and reads the marks back as a list of
 * names; the title decides whether the form has a picker. Later suites drag, scroll and shift the
 * form, comparing bounds in stage coordinates, since the open size list has to follow its picker.
 * Many tests rely on the order scroll, tap, step, then read.
 */
#include "OrderFixture.h"

#include "dravik/theme/OrderStyleNames.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetDiscountRenderer.h"
#include "dravik/view/components/payondelivery/PayOnDeliveryScreen.h"
#include "dravik/view/components/payonline/PayOnlineUserInfoScreen.h"
#include "dravik/view/consts/ScreensNames.h"

#include "platform/ui/List.h"
#include "platform/ui/PickerList.h"

using namespace dravik;

namespace {

class DeliveryFormTest : public OrderFixture {
protected:
    // An invalid variant leaves the title key out altogether, while an empty string writes an
    // empty title, so a missing title and a blank one can be tested apart.
    ItemVOPtr titled(const QString& id, const QVariant& title)
    {
        ItemVOPtr base = item(id, 48500, 10, "Solitaire in rose gold");
        QJsonObject o { { "id", id }, { "description", "Solitaire in rose gold" }, { "price", 48500 },
            { "discount", 10 }, { "enabled", "1" } };
        if (title.isValid())
            o["title"] = title.toString();
        QJsonObject pictures;
        for (const auto& size : { "100", "240", "480", "original" })
            pictures[size] = standin.origin() + "/img/items/" + id + "/" + size + ".jpg";
        o["pictures"] = pictures;
        return std::make_shared<ItemVO>(o);
    }

    template <class Form = PayOnDeliveryScreen>
    std::shared_ptr<Form> open(const ItemVOPtr& forItem, const QString& device = "androidphone")
    {
        // An existing stage is kept and the device argument then has no effect. A test that wants
        // another device must reset the stage first.
        if (!stage)
            start(device);
        request(ScreensNames::PAY_ON_DELIVERY_SCREEN, forItem);
        auto form = show<Form>();
        settle([&] { return form->itemDetailsView()->picture()->isLoaded(); });
        step(3);
        return form;
    }

    static bool marked(const std::shared_ptr<DeliveryDetailsForm>& form, const QString& which)
    {
        // The picker shows its error through a style name, the inputs through a flag. A form
        // without a picker reports it as unmarked. Other names must be in the map below, since
        // at() throws for an unknown key.
        if (which == "picker")
            return form->pickerRingSize()
                && form->pickerRingSize()->styleNameList().contains(OrderStyleNames::ITEM_ORDER_PICKER_ERROR_STYLE_NAME);
        const std::map<QString, ValidationTextInputPtr> inputs { { "name", form->inputName() },
            { "city", form->cityInput() }, { "address", form->inputAddress() }, { "area", form->inputAreaCode() },
            { "phone", form->inputPhone() }, { "coupon", form->coupon() } };
        return inputs.at(which)->error();
    }
    // The order of this list is the order expected in the test rows: picker first, coupon last.
    static QStringList marks(const std::shared_ptr<DeliveryDetailsForm>& form)
    {
        QStringList out;
        for (const char* w : { "picker", "name", "city", "address", "area", "phone", "coupon" })
            if (marked(form, w))
                out << w;
        return out;
    }
};

struct ValidationCase {
    const char* name;
    const char* title;
    const char* nameText;
    const char* areaCode;
    const char* phone;
    QStringList marked;
};
void PrintTo(const ValidationCase& c, std::ostream* os) { *os << c.name; }

// Only the parameter interface is added here, because the fixture already derives from the gtest
// Test class.
class FormValidation : public DeliveryFormTest, public ::testing::WithParamInterface<ValidationCase> { };

TEST_P(FormValidation, MarksEveryFailingControlAtOnce)
{
    const auto& c = GetParam();
    auto form = open(titled("R08", c.title));
    // Empty strings in a row leave the control as the form opened it.
    if (*c.nameText)
        form->inputName()->setText(c.nameText);
    if (*c.areaCode)
        form->inputAreaCode()->setText(c.areaCode);
    if (*c.phone)
        form->inputPhone()->setText(c.phone);
    // City and address have no columns of their own: both are filled unless the row expects "city"
    // to be marked, so a row leaves both empty or neither.
    if (c.marked.isEmpty() || !c.marked.contains("city")) {
        form->cityInput()->setText("Pune");
        form->inputAddress()->setText("12 MG Road");
    }
    // The button may lie below the visible part, so the form is scrolled to its end before the
    // tap.
    scrollTo(*form->scroller(), true);
    tap(*form->submitButton());
    EXPECT_EQ(marks(form), c.marked);
}

// Only the ring row expects the picker, since earrings have none. Three blanks count as a name,
// and five digits are enough for a phone. The coupon is never expected, as it may stay empty.
INSTANTIATE_TEST_SUITE_P(Cases, FormValidation,
    ::testing::Values(
        ValidationCase { "EmptyRing", "Ring", "", "", "", { "picker", "name", "city", "address", "area", "phone" } },
        ValidationCase { "EmptyEarrings", "Earrings", "", "", "", { "name", "city", "address", "area", "phone" } },
        ValidationCase { "BlankNamePasses", "Earrings", "   ", "411001", "98765", {} },
        ValidationCase { "NumbersWithoutADigit", "Earrings", "Asha", "", "", { "area", "phone" } }),
    [](const auto& info) { return std::string(info.param.name); });

struct PickerCase {
    const char* name;
    // A variant rather than a string, so that the title can be absent as well as empty.
    QVariant title;
    bool picker;
};
void PrintTo(const PickerCase& c, std::ostream* os) { *os << c.name; }

class PickerByTitle : public DeliveryFormTest, public ::testing::WithParamInterface<PickerCase> { };

TEST_P(PickerByTitle, OnlyARingGetsTheRingSizePicker)
{
    const auto& c = GetParam();
    auto form = open(titled("R08", c.title));
    // The picker and the link to the size guide come and go together.
    EXPECT_EQ(bool(form->pickerRingSize()), c.picker);
    EXPECT_EQ(bool(form->ringSizeLink()), c.picker);
    // Without the picker the coupon row follows the summary directly.
    const auto& summary = *form->itemDetailsView();
    const double couponTop = form->coupon()->y();
    // With a picker, the coupon row must start below its bottom edge. Without one it moves up to
    // the summary, with a gap of a third of the grid size and one unit of tolerance.
    if (c.picker)
        EXPECT_GT(couponTop, form->pickerRingSize()->y() + form->pickerRingSize()->height());
    else
        EXPECT_NEAR(couponTop, summary.y() + summary.height() + DravikTheme::gridSize() / 3.0, 1);
}

// The whole title has to be "Ring", in any case: "RING" qualifies, while "Rings" and "Diamond
// ring" do not.
INSTANTIATE_TEST_SUITE_P(Titles, PickerByTitle,
    ::testing::Values(PickerCase { "Ring", "Ring", true }, PickerCase { "RING", "RING", true },
        PickerCase { "Rings", "Rings", false }, PickerCase { "DiamondRing", "Diamond ring", false },
        PickerCase { "Empty", "", false }, PickerCase { "Missing", QVariant(), false },
        PickerCase { "Earrings", "Earrings", false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeliveryFormTest, TheRingSizesRunFromSevenToTwentyFiveByHalves)
{
    const auto sizes = DeliveryDetailsForm::ringSizes();
    // From 7 to 25 in halves makes (25 - 7) / 0.5 + 1 = 37 entries, so index 36 is 7 + 36 * 0.5 =
    // 25.
    ASSERT_EQ(sizes->length(), 37);
    EXPECT_EQ(sizes->getItemAt(0).field("text").toString(), "Ring size: 7");
    // The title holds the bare size and the text the longer label. Whole sizes are written without
    // a decimal part.
    EXPECT_EQ(sizes->getItemAt(0).field("title").toString(), "7");
    EXPECT_EQ(sizes->getItemAt(1).field("text").toString(), "Ring size: 7.5");
    EXPECT_EQ(sizes->getItemAt(36).field("title").toString(), "25");
}

TEST_F(DeliveryFormTest, TypedNumbersTakeDigitsOnlyAndTheMessageThreeHundredCharacters)
{
    auto form = open(titled("E02", "Earrings"));
    // The letter, the dash and the blank are dropped and the digits close up.
    type(form->inputAreaCode(), "41a-10 01");
    EXPECT_EQ(form->inputAreaCode()->text(), "411001");
    // This sample holds exactly twenty digits, so all of them remain once the plus sign and the
    // blanks are gone.
    type(form->inputPhone(), "+91 98765 43210 12345 678");
    EXPECT_EQ(form->inputPhone()->text(), QString("91987654321012345678").left(20));
    // The message input is hidden until the box is ticked, so this comes before typing into it.
    tap(*form->giftCheckBox());
    // One character more than the limit, so exactly one has to be cut.
    type(form->giftMessageTextInput(), QString(301, 'x'));
    EXPECT_EQ(form->giftMessageTextInput()->text().size(), 300);
}

struct LimitCase {
    const char* name;
    int before; // characters typed ahead of the emoji
    int kept;   // 16-bit units the message keeps
    bool emojiKept;
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class GiftMessageLimit : public DeliveryFormTest, public ::testing::WithParamInterface<LimitCase> { };

// An emoji is two 16-bit units: at the limit it is kept whole or left out whole, in the input, in
// its native editor and in the order sent.
TEST_P(GiftMessageLimit, NeverSplitsACharacter)
{
    const auto& c = GetParam();
    auto form = open(titled("E02", "Earrings"));
    user->setFloxID("u-gift");
    tap(*form->giftCheckBox());
    const QString emoji = QString::fromUtf8("\xF0\x9F\x92\x8D");
    ASSERT_EQ(emoji.size(), 2);
    const auto input = form->giftMessageTextInput();
    input->setFocus();
    auto* plain = qobject_cast<QPlainTextEdit*>(
        dynamic_cast<platform::ui::NativeTextEditor*>(input->textEditor().get())->nativeWidget());
    ASSERT_TRUE(plain);
    // The text goes in as one insertion, like a paste. With 298 letters the emoji ends at unit 300
    // and only "yy" is lost. With 299 it would need unit 301, so it is left out whole, and the
    // "yy" after it does not move up into the free unit. With 300 nothing after the letters fits.
    plain->insertPlainText(QString(c.before, 'x') + emoji + "yy");
    step();
    const QString text = input->text();
    EXPECT_EQ(text.size(), c.kept);
    // Half of a surrogate pair makes the string invalid UTF-16, which a check of the length alone
    // would not show.
    EXPECT_TRUE(text.isValidUtf16()) << "half a character kept";
    EXPECT_EQ(text.endsWith(emoji), c.emojiKept);
    // The native editor must hold the same shortened text, or the shopper would see characters
    // that the order lacks.
    EXPECT_EQ(plain->toPlainText(), text);
    input->clearFocus();

    form->inputName()->setText("Asha K");
    form->cityInput()->setText("Pune");
    form->inputAddress()->setText("12 MG Road");
    form->inputAreaCode()->setText("411001");
    form->inputPhone()->setText("9876543210");
    scrollTo(*form->scroller(), true);
    tap(*form->submitButton());
    ASSERT_TRUE(settle([&] { return standin.requestsTo("/api/item/order").size() == 1; }));
    const QByteArray body = standin.requestsTo("/api/item/order").first().body;
    // The raw bytes are searched for an escaped high surrogate, because parsing the body first
    // could hide how it was written. The parsed message is then compared with the input's text.
    EXPECT_FALSE(body.contains("\\ud8")) << "a lone surrogate in the order";
    EXPECT_EQ(QJsonDocument::fromJson(body).object().value("gift_message").toString(), text);
}

INSTANTIATE_TEST_SUITE_P(Boundary, GiftMessageLimit,
    ::testing::Values(LimitCase { "EmojiEndsAtTheLimit", 298, 300, true },
        LimitCase { "EmojiAcrossTheLimit", 299, 299, false }, LimitCase { "EmojiBeyondTheLimit", 300, 300, false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeliveryFormTest, UntickingTheGiftBoxHidesTheMessageAndKeepsIt)
{
    auto form = open(titled("E02", "Earrings"));
    EXPECT_FALSE(form->giftMessageTextInput()->visible());
    // Taken before the box is ticked, as the reference: the message pushes the name field down,
    // and unticking must bring it back to within half a unit.
    const double nameTop = form->inputName()->y();
    tap(*form->giftCheckBox());
    ASSERT_TRUE(form->giftMessageTextInput()->visible());
    EXPECT_GT(form->inputName()->y(), nameTop);
    type(form->giftMessageTextInput(), "Happy anniversary");
    tap(*form->giftCheckBox());
    EXPECT_FALSE(form->giftMessageTextInput()->visible());
    EXPECT_NEAR(form->inputName()->y(), nameTop, 0.5);
    EXPECT_EQ(form->giftMessageTextInput()->text(), "Happy anniversary");
}

TEST_F(DeliveryFormTest, AShortFormHasItsButtonAtTheBottomEdgeALongOneBelowTheTerms)
{
    auto form = open(titled("E02", "Earrings"));
    // Bounds are taken relative to the stage, so they can be compared with its height wherever the
    // button sits in the form.
    const QRectF onStage = form->submitButton()->getBounds(stage.get());
    EXPECT_NEAR(onStage.bottom(), stage->stageHeight(), 1.5);
    EXPECT_EQ(form->submitButton()->label(), "Place Order");
    stage->removeChildren(true);

    // On the iPad a ring's form is longer than the screen.
    stage.reset();
    // The first stage has been emptied and reset by now; otherwise open would reuse it and the
    // iPad would not be tested.
    start("ipad");
    auto longer = open(titled("R08", "Ring"));
    // The rest means something only if this form really scrolls, so the test stops here when it
    // does not.
    ASSERT_GT(longer->scroller()->maxVerticalScrollPosition(), 0);
    const auto& button = *longer->submitButton();
    const double termsBottom = button.y() - DravikTheme::gridSize() / 3.0;
    // Before any scrolling the button lies lower than the place it would have if it were held to
    // the bottom edge. Scrolled to the end, its lower edge meets the stage's.
    EXPECT_GT(button.y(), stage->stageHeight() - button.height());
    scrollTo(*longer->scroller(), true);
    EXPECT_NEAR(button.getBounds(stage.get()).bottom(), stage->stageHeight(), 1.5);
    EXPECT_GT(termsBottom, 0);
}

TEST_F(DeliveryFormTest, ChoosingASizeAfterAFailedSubmissionKeepsItAndTheNormalLook)
{
    auto form = open(titled("R08", "Ring"));
    // Submitting the empty form marks the picker, so the choice below has a mark to clear.
    tap(*form->submitButton());
    ASSERT_TRUE(marked(form, "picker"));
    const auto picker = form->pickerRingSize();
    tap(*picker);
    ASSERT_TRUE(picker->isOpen());
    step(3);
    // The third row: 8.
    auto rows = picker->list()->activeRenderers();
    ASSERT_GE(rows.size(), 3u);
    // Nothing is assumed about the order in which the list returns its renderers. Sorted by y,
    // index 2 is the third row from the top: 7, 7.5, 8.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->y() < b->y(); });
    tap(*rows.at(2));
    // The choice alone must close the list and clear the mark, without another submission.
    EXPECT_FALSE(picker->isOpen());
    EXPECT_FALSE(marked(form, "picker"));
    EXPECT_EQ(form->ringSize(), "8");
    EXPECT_EQ(picker->button()->label(), "Ring size: 8");
    EXPECT_TRUE(picker->button()->styleNameList().contains(OrderStyleNames::ITEM_ORDER_PICKER_BUTTON_STYLE_NAME));
    // The other fields are still empty and this submission fails as well, but the chosen size must
    // keep the picker unmarked.
    tap(*form->submitButton());
    EXPECT_FALSE(marked(form, "picker"));
}

TEST_F(DeliveryFormTest, TheRingSizeLinkOpensTheGuideAndLeavesTheForm)
{
    auto form = open(titled("R08", "Ring"));
    form->inputName()->setText("Asha");
    tap(*form->ringSizeLink());
    // The whole list is compared, so the guide must be opened exactly once and nothing else with
    // it.
    EXPECT_EQ(opened, QStringList { config->ringSizeGuideURL() });
    EXPECT_EQ(form->inputName()->text(), "Asha");
    EXPECT_TRUE(form->pickerRingSize());
}

TEST_F(DeliveryFormTest, AFocusedInputClearedOfItsMarkKeepsItsFocusedLook)
{
    auto form = open(titled("E02", "Earrings"));
    tap(*form->submitButton());
    ASSERT_TRUE(form->inputName()->error());
    EXPECT_EQ(form->inputName()->currentState(), ValidationTextInput::STATE_ERROR);
    form->inputName()->setFocus();
    step();
    EXPECT_FALSE(form->inputName()->error());
    // Clearing the mark must not drop the input to its plain look, since it still has the focus.
    EXPECT_EQ(form->inputName()->currentState(), ValidationTextInput::STATE_FOCUSED);
    EXPECT_TRUE(form->cityInput()->error()); // the others keep theirs
    form->inputName()->clearFocus();
}

TEST_F(DeliveryFormTest, PicturesEmptyAndWithEveryFieldMarked)
{
    // Each device gets a fresh stage, started before open, which would otherwise reuse the last
    // one.
    for (const QString& device : pictureDevices()) {
        SCOPED_TRACE(device.toStdString());
        stage.reset();
        start(device);
        auto form = open(titled("R08", "Ring"), device);
        save("delivery-form-empty");
        scrollTo(*form->scroller(), true);
        tap(*form->submitButton());
        // Back to the top, so that the saved picture starts with the first marked controls.
        scrollTo(*form->scroller(), false);
        // Six of the seven names that marks knows: all but the coupon.
        ASSERT_EQ(marks(form).size(), 6);
        save("delivery-form-marked");
        stage->removeChildren(true);
    }
}

} // namespace

namespace {

// The sizes the open picker shows on the stage, as the shopper sees them.
QStringList shownSizes(platform::ui::PickerList& picker, platform::display::Stage& stage)
{
    QStringList shown;
    // Gives an empty list while the picker is closed or its list is not on the stage, so callers
    // need no check of their own.
    if (!picker.isOpen() || !picker.list() || !picker.list()->stage())
        return shown;
    const QRectF onStage(0, 0, stage.stageWidth(), stage.stageHeight());
    // A row counts when any part of it touches the stage. The labels keep the order of the
    // renderers, which need not be top to bottom, so callers test for membership or count.
    for (const auto& row : picker.list()->activeRenderers())
        if (row->visible() && onStage.intersects(row->getBounds(&stage)))
            if (auto* r = dynamic_cast<platform::ui::DefaultListItemRenderer*>(row.get()))
                shown << r->label();
    return shown;
}

struct SwipeCase {
    const char* name;
    double fromY; // share of the stage's height
    double toY;
    double settle; // seconds the form is left to glide before the tap
};
void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }

class PickerAfterSwipe : public DeliveryFormTest, public ::testing::WithParamInterface<SwipeCase> { };

TEST_P(PickerAfterSwipe, ATapOnThePickerShowsTheSizes)
{
    const SwipeCase& c = GetParam();
    auto form = open(titled("R09", "Ring"));
    const double w = stage->stageWidth();
    const double h = stage->stageHeight();
    // Positions are shares of the stage, so one row fits any screen size. From 0.7 to 0.45 the
    // finger moves up; "Untouched" starts and ends at 0.5 and travels nowhere.
    touch->drag({ w * 0.1, h * c.fromY }, { w * 0.1, h * c.toY }, 12);
    // After 0.05 seconds the form may still be gliding. The tap that follows must open the picker
    // even then, not merely stop the movement.
    seconds(c.settle);
    const auto picker = form->pickerRingSize();
    ASSERT_TRUE(picker);
    tap(*picker);
    step(3);
    EXPECT_TRUE(picker->isOpen());
    // An open state is not enough: the size must lie on the stage. The match is on the whole
    // label, so "18" does not pass for "8".
    EXPECT_TRUE(shownSizes(*picker, *stage).contains("8")) << shownSizes(*picker, *stage).join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Swipes, PickerAfterSwipe,
    ::testing::Values(SwipeCase { "Untouched", 0.5, 0.5, 0 }, SwipeCase { "UpAndSettled", 0.7, 0.45, 1 },
        SwipeCase { "DownAndSettled", 0.4, 0.65, 1 }, SwipeCase { "UpStillGliding", 0.7, 0.45, 0.05 },
        SwipeCase { "DownStillGliding", 0.4, 0.65, 0.05 }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Whether a rectangle on the stage lies within the stage's width (half a pixel of rounding allowed).
bool withinWidth(const QRectF& r, double stageWidth)
{
    // Only the sides are checked, because a form longer than the stage may run past its bottom
    // until it is scrolled.
    return r.left() >= -0.5 && r.right() <= stageWidth + 0.5;
}
std::string str(const QRectF& r)
{
    return QStringLiteral("(%1, %2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// A ring's form on the stage of the case's device.
class FormOnDevice : public DeliveryFormTest, public ::testing::WithParamInterface<QString> {
protected:
    // The stage is started here for the case's device, so open finds it ready.
    std::shared_ptr<PayOnDeliveryScreen> openRingForm()
    {
        start(GetParam());
        return open(titled("R08", "Ring"), GetParam());
    }
};

TEST_P(FormOnDevice, EveryControlLiesWithinTheStageAndTheOpenSizesToo)
{
    auto form = openRingForm();
    const double w = stage->stageWidth();
    const auto& scroller = *form->scroller();
    // With the gift message hidden and shown.
    for (const bool gift : { false, true }) {
        // The hidden state is measured first and the tap then shows the message for the second
        // round. The tap after the loop hides it again.
        if (gift) {
            tap(*form->giftCheckBox());
            ASSERT_TRUE(form->giftMessageTextInput()->visible());
            save("delivery-form-gift");
        }
        for (int i = 0; i < scroller.numChildren(); ++i) {
            const auto child = scroller.getChildAt(i);
            // A hidden control is not seen by the shopper, so its bounds are not held to the
            // width.
            if (!child->visible())
                continue;
            const QRectF r = child->getBounds(stage.get());
            EXPECT_TRUE(withinWidth(r, w)) << "child " << i << (gift ? " with the gift message: " : ": ") << str(r);
        }
    }
    tap(*form->giftCheckBox());
    // "Apply" keeps its whole label inside its own skin, right of the coupon input.
    const auto& apply = *form->applyCouponButton();
    const QRectF applyBounds = apply.getBounds(stage.get());
    EXPECT_TRUE(withinWidth(applyBounds, w)) << str(applyBounds);
    // The button may touch the coupon input but not overlap it.
    EXPECT_GE(applyBounds.left(), form->coupon()->getBounds(stage.get()).right());
    ASSERT_TRUE(apply.labelTextRenderer());
    const QRectF label = apply.labelTextRenderer()->getBounds(stage.get());
    EXPECT_TRUE(applyBounds.adjusted(-0.5, -0.5, 0.5, 0.5).contains(label)) << str(label) << " in " << str(applyBounds);

    const auto picker = form->pickerRingSize();
    ASSERT_TRUE(picker);
    tap(*picker);
    step(3);
    ASSERT_TRUE(picker->isOpen());
    const QRectF list = picker->list()->getBounds(stage.get());
    EXPECT_TRUE(withinWidth(list, w)) << str(list);
    // Six sizes show before the list scrolls.
    EXPECT_GE(shownSizes(*picker, *stage).size(), 6) << shownSizes(*picker, *stage).join('|').toStdString();
    save("delivery-form-sizes-open");
    picker->closeList();
}

TEST_P(FormOnDevice, DragsBringTheSubmitButtonOnAndATapThereReachesIt)
{
    auto form = openRingForm();
    const double w = stage->stageWidth();
    const double h = stage->stageHeight();
    int triggered = 0;
    // Counts the button's own event, so the test can tell a tap that reached it from one swallowed
    // by the scroller.
    form->submitButton()->addEventListener(platform::display::Event::TRIGGERED, [&](const auto&) { ++triggered; });
    // The whole height of the button must be on the stage, not just an edge of it.
    const auto buttonOnStage = [&] {
        const QRectF r = form->submitButton()->getBounds(stage.get());
        return r.top() >= 0 && r.bottom() <= h + 0.5;
    };
    // Drags as a shopper makes them, across the middle of the form, each left to glide out.
    for (int i = 0; i < 8 && !buttonOnStage(); ++i) {
        // Each drag covers 45 percent of the stage's height, from 0.8 up to 0.35. The loop ends as
        // soon as the button is in view, or after eight tries.
        touch->drag({ w * 0.5, h * 0.8 }, { w * 0.5, h * 0.35 }, 12);
        seconds(1.5);
    }
    // A tap on a button outside the stage would say nothing, so the test stops here if the drags
    // were not enough.
    ASSERT_TRUE(buttonOnStage()) << str(form->submitButton()->getBounds(stage.get())) << " on a stage " << h << " high";
    EXPECT_TRUE(withinWidth(form->submitButton()->getBounds(stage.get()), w));
    save("delivery-form-end");
    tap(*form->submitButton());
    EXPECT_EQ(triggered, 1);
    EXPECT_TRUE(marked(form, "phone")) << "the tap reached the form's checks";
}

// The sizes stay right below the picker while the form moves under them: the screen still sliding
// in when the shopper tapped, or a drag on the form.
TEST_P(FormOnDevice, TheOpenSizesStayUnderThePickerAsTheFormMoves)
{
    auto form = openRingForm();
    const double w = stage->stageWidth();
    const auto picker = form->pickerRingSize();
    ASSERT_TRUE(picker);
    // Where the list stands against the picker.
    const auto underPicker = [&] {
        // Both rectangles are in stage coordinates and read at the time of the call, so the same
        // check serves after every movement. Less than one unit of difference is allowed.
        const QRectF button = picker->getBounds(stage.get());
        const QRectF list = picker->list()->getBounds(stage.get());
        return std::abs(list.left() - button.left()) < 1 && std::abs(list.top() - button.bottom()) < 1;
    };
    // The form stands 40 percent to the right when the picker is tapped, as if still sliding in.
    // It then jumps to its place, and the open list has to go along.
    form->setX(w * 0.4);
    step();
    tap(*picker);
    ASSERT_TRUE(picker->isOpen());
    form->setX(0);
    step(2);
    EXPECT_TRUE(underPicker()) << str(picker->list()->getBounds(stage.get())) << " under " << str(picker->getBounds(stage.get()));
    // Now the picker moves inside a form that stays put, so the list has to follow scrolling as
    // well as the screen's position.
    form->scroller()->setVerticalScrollPosition(form->scroller()->maxVerticalScrollPosition() / 2);
    step(2);
    EXPECT_TRUE(underPicker()) << str(picker->list()->getBounds(stage.get())) << " under " << str(picker->getBounds(stage.get()));
    save("delivery-form-sizes-scrolled");
    picker->closeList();
    step(2);
    EXPECT_FALSE(picker->isOpen());
}

// A picker low on the stage opens its sizes above itself, and they stay there as the form moves.
TEST_P(FormOnDevice, SizesOpenedAboveALowPickerStayAboveIt)
{
    auto form = openRingForm();
    const auto picker = form->pickerRingSize();
    ASSERT_TRUE(picker);
    const double h = stage->stageHeight();
    // With the form at y 0, this brings the picker's lower edge to 10 above the stage's bottom: at
    // a height of 480 and an edge at 150, y becomes 320 and the edge 470. That leaves no room for
    // the sizes below.
    form->setY(h - picker->getBounds(stage.get()).bottom() - 10);
    step();
    tap(*picker);
    step(2);
    ASSERT_TRUE(picker->isOpen());
    // The list's lower edge must meet the picker's upper edge, with the left sides in line.
    const auto abovePicker = [&] {
        const QRectF button = picker->getBounds(stage.get());
        const QRectF list = picker->list()->getBounds(stage.get());
        return std::abs(list.left() - button.left()) < 1 && std::abs(list.bottom() - button.top()) < 1;
    };
    EXPECT_TRUE(abovePicker()) << str(picker->list()->getBounds(stage.get())) << " over " << str(picker->getBounds(stage.get()));
    // Moving up by 40 makes more room below the picker, yet the open list must keep its side and
    // move with it.
    form->setY(form->y() - 40);
    step(2);
    EXPECT_TRUE(abovePicker()) << str(picker->list()->getBounds(stage.get())) << " over " << str(picker->getBounds(stage.get()));
    // Opening upwards must not push the first rows past the top of the stage.
    EXPECT_GE(picker->list()->getBounds(stage.get()).top(), -0.5);
    picker->closeList();
}

// The device is both the parameter and the test's name, so a failure shows which screen it came
// from.
INSTANTIATE_TEST_SUITE_P(Devices, FormOnDevice, ::testing::Values("androidphone", "iphone4", "ipad"),
    [](const auto& info) { return info.param.toStdString(); });

} // namespace
