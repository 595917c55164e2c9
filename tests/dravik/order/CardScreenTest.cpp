/*
 * Checks card entry on the pay-online screen at three levels: the brand lookup by itself, the
 * screen's reaction to typing and focus, and the marks left after validation. The lookup tests
 * need no stage. The others open the screen through a shared fixture that fills the order model,
 * requests the screen and waits for the item picture, then type into the fields and read back
 * which ones are marked. A last test saves pictures for several devices.
 */
#include "OrderFixture.h"

#include "dravik/model/OrderModel.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetDiscountRenderer.h"
#include "dravik/view/components/payonline/PayOnlineScreen.h"
#include "dravik/view/consts/ScreensNames.h"
#include "dravik/view/consts/SupportedCreditCards.h"

using namespace dravik;

namespace {

struct BrandCase {
    const char* name;
    const char* number;
    QString brand; // empty: none
};
void PrintTo(const BrandCase& c, std::ostream* os) { *os << c.name; }

class BrandRecognition : public ::testing::TestWithParam<BrandCase> { };

TEST_P(BrandRecognition, ByPrefixFromTheSeventhDigit)
{
    // QString equality treats null and empty as the same, so a row with an empty brand accepts
    // either kind of "no brand".
    EXPECT_EQ(SupportedCreditCards::recognise(GetParam().number), GetParam().brand);
}

// The first two rows differ by one digit: "411111" gives no brand, "4111111" gives Visa. The rest
// have seven digits and fix the edges of the ranges: 51 and 55 match while 50 and 56 do not, 6011
// matches while 6012 does not, and 35 lies between the two Amex prefixes without matching.
INSTANTIATE_TEST_SUITE_P(Numbers, BrandRecognition,
    ::testing::Values(BrandCase { "VisaSixDigits", "411111", "" },
        BrandCase { "VisaSevenDigits", "4111111", SupportedCreditCards::VISA },
        BrandCase { "Amex34", "3412345", SupportedCreditCards::AMEX },
        BrandCase { "Amex37", "3712345", SupportedCreditCards::AMEX },
        BrandCase { "Master51", "5112345", SupportedCreditCards::MASTER_CARD },
        BrandCase { "Master55", "5512345", SupportedCreditCards::MASTER_CARD },
        BrandCase { "Fifty", "5012345", "" }, BrandCase { "FiftySix", "5612345", "" },
        BrandCase { "Discover6011", "6011123", SupportedCreditCards::DISCOVER },
        BrandCase { "Discover65", "6512345", SupportedCreditCards::DISCOVER },
        BrandCase { "Sixty", "6012345", "" }, BrandCase { "SixtyTwo", "6212345", "" },
        BrandCase { "Amex35", "3512345", "" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SupportedCreditCards, BrandsInDisplayOrderAndTheirCardTypes)
{
    // List equality includes the order, so moving a brand fails here even when the set stays the
    // same.
    EXPECT_EQ(SupportedCreditCards::getAll(), (QStringList { "masterCard.png", "visa.png", "discover.png", "amex.png" }));
    EXPECT_EQ(SupportedCreditCards::getCardType("visa.png"), "Debit");
    EXPECT_EQ(SupportedCreditCards::getCardType("masterCard.png"), "Debit");
    EXPECT_EQ(SupportedCreditCards::getCardType("discover.png"), "Credit");
    EXPECT_EQ(SupportedCreditCards::getCardType("amex.png"), "Credit");
    // The check is for a null string, which is stricter than empty: returning "" for an unknown
    // brand would fail.
    EXPECT_TRUE(SupportedCreditCards::getCardType("maestro.png").isNull());
    EXPECT_TRUE(SupportedCreditCards::getCardType({}).isNull());
}

class CardScreenTest : public OrderFixture {
protected:
    std::shared_ptr<PayOnlineScreen> open(const QString& device = "androidphone")
    {
        // The device counts only when no stage exists yet. A test that has already called start
        // keeps its stage, whatever is passed here.
        if (!stage)
            start(device);
        get<OrderModel>()->setOrderInfo("R08", "u1", "asha@example.test", "Asha K", "", "Pune", "12 MG Road",
            "9876543210", "411001", nullptr, "", "7");
        request(ScreensNames::PAY_ONLINE_SCREEN, item("R08", 48500, 10, "Solitaire in rose gold"));
        auto screen = show<PayOnlineScreen>();
        // The picture loads asynchronously, so the screen is handed back after waiting for it and
        // running three more steps.
        settle([&] { return screen->itemDetailsView()->picture()->isLoaded(); });
        step(3);
        return screen;
    }
    // An empty argument leaves its field untouched instead of clearing it. The others are typed
    // through the input, so its filters apply as they do for a shopper.
    void fill(const std::shared_ptr<PayOnlineScreen>& s, const QString& name, const QString& number,
        const QString& mm, const QString& yy, const QString& cvv)
    {
        if (!name.isEmpty())
            type(s->nameOnCC(), name);
        if (!number.isEmpty())
            type(s->inputCCNumber(), number);
        if (!mm.isEmpty())
            type(s->inputExpiryMM(), mm);
        if (!yy.isEmpty())
            type(s->inputExpiryYY(), yy);
        if (!cvv.isEmpty())
            type(s->inputCVVNumber(), cvv);
    }
    // Names come out in the fixed order name, number, mm, yy, cvv, however the marks arose, so
    // expected lists must be written in that order.
    static QStringList marks(const std::shared_ptr<PayOnlineScreen>& s)
    {
        QStringList out;
        const std::vector<std::pair<QString, ValidationTextInputPtr>> fields { { "name", s->nameOnCC() },
            { "number", s->inputCCNumber() }, { "mm", s->inputExpiryMM() }, { "yy", s->inputExpiryYY() },
            { "cvv", s->inputCVVNumber() } };
        for (const auto& [n, f] : fields)
            if (f->error())
                out << n;
        return out;
    }
};

TEST_F(CardScreenTest, TheBrandLightsUpAsTheNumberIsTypedAndDimsAgain)
{
    auto screen = open();
    const auto strip = screen->ccStrip();
    type(screen->inputCCNumber(), "411111");
    EXPECT_TRUE(strip->ccType().isEmpty());
    // With no brand recognised every logo is dimmed to 0.3. One that matches goes to 1 while the
    // others stay dimmed.
    for (const QString& brand : strip->ccTextures())
        EXPECT_DOUBLE_EQ(strip->logo(brand)->alpha(), 0.3);
    // Typing continues after the six digits already there, so this single "1" completes "4111111".
    type(screen->inputCCNumber(), "1");
    EXPECT_EQ(strip->ccType(), SupportedCreditCards::VISA);
    EXPECT_DOUBLE_EQ(strip->logo("visa.png")->alpha(), 1);
    EXPECT_DOUBLE_EQ(strip->logo("amex.png")->alpha(), 0.3);
    // The number is shortened from code, so the change event that a shopper's edit would raise is
    // sent by hand on the inner editor.
    screen->inputCCNumber()->setText("411111");
    screen->inputCCNumber()->textEditor()->dispatchEventWith(platform::display::Event::CHANGE);
    EXPECT_TRUE(strip->ccType().isEmpty());
    EXPECT_DOUBLE_EQ(strip->logo("visa.png")->alpha(), 0.3);
}

struct CardCase {
    const char* name;
    const char* number;
    const char* mm;
    const char* yy;
    const char* cvv;
    QStringList marked;
};
void PrintTo(const CardCase& c, std::ostream* os) { *os << c.name; }

// The fixture already brings in the gtest Test base, so only the parameter interface is added;
// TestWithParam would add a second Test base.
class CardValidation : public CardScreenTest, public ::testing::WithParamInterface<CardCase> { };

TEST_P(CardValidation, MarksEachFieldThatFails)
{
    const auto& c = GetParam();
    auto screen = open();
    // The name is typed in every case but "Empty". "ExpiredLastMonth" also starts with E, so the
    // full comparison has to decide.
    fill(screen, *c.name == 'E' && std::string(c.name) == "Empty" ? "" : "ASHA K", c.number, c.mm, c.yy, c.cvv);
    // The day is passed in, so the result does not depend on the clock: seen from 26 December
    // 2026, 11/26 has expired while 12/26 is still good.
    screen->validateFields(QDate(2026, 12, 26));
    EXPECT_EQ(marks(screen), c.marked);
}

// Code length depends on the brand: four digits pass for Amex, three for Visa. An unknown brand
// marks the code as well as the number. The bad check digit changes only the last 1 to 2, which
// takes the Luhn sum from 30 to 31. A wrong month marks "mm" alone, a past date both date fields.
INSTANTIATE_TEST_SUITE_P(Cards, CardValidation,
    ::testing::Values(CardCase { "Visa16", "4111111111111111", "09", "27", "123", {} },
        CardCase { "Visa13", "4222222222222", "09", "27", "123", {} },
        CardCase { "Visa14", "41111111111111", "09", "27", "123", { "number" } },
        CardCase { "Visa15", "411111111111111", "09", "27", "123", { "number" } },
        CardCase { "Amex15Cvv4", "378282246310005", "09", "27", "1234", {} },
        CardCase { "Amex15Cvv3", "378282246310005", "09", "27", "123", { "cvv" } },
        CardCase { "VisaCvv4", "4111111111111111", "09", "27", "1234", { "cvv" } },
        CardCase { "UnknownBrand", "5012345678901234", "09", "27", "123", { "number", "cvv" } },
        CardCase { "BadCheckDigit", "4111111111111112", "09", "27", "123", { "number" } },
        CardCase { "MonthOneDigit", "4111111111111111", "5", "27", "123", { "mm" } },
        CardCase { "Month13", "4111111111111111", "13", "27", "123", { "mm" } },
        CardCase { "Month00", "4111111111111111", "00", "27", "123", { "mm" } },
        CardCase { "ExpiredLastMonth", "4111111111111111", "11", "26", "123", { "mm", "yy" } },
        CardCase { "ValidThroughThisMonth", "4111111111111111", "12", "26", "123", {} },
        CardCase { "Empty", "", "", "", "", { "name", "number", "mm", "yy", "cvv" } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardScreenTest, CardFieldsUseTheDigitPadWithoutSuggestionsAndTheCodeIsMasked)
{
    auto screen = open();
    for (const auto& field : { screen->inputCCNumber(), screen->inputExpiryMM(), screen->inputExpiryYY(),
             screen->inputCVVNumber() }) {
        // Each field is focused before its native line edit is read, and released before the next
        // one takes its turn.
        field->setFocus();
        auto* line = qobject_cast<QLineEdit*>(
            dynamic_cast<platform::ui::NativeTextEditor*>(field->textEditor().get())->nativeWidget());
        ASSERT_TRUE(line);
        EXPECT_TRUE(line->inputMethodHints().testFlag(Qt::ImhDigitsOnly));
        EXPECT_TRUE(line->inputMethodHints().testFlag(Qt::ImhNoPredictiveText));
        EXPECT_EQ(line->echoMode(), field == screen->inputCVVNumber() ? QLineEdit::Password : QLineEdit::Normal);
        field->clearFocus();
    }
    // The blank, the dash and the letter are dropped on the way in, leaving the sixteen digits.
    type(screen->inputCCNumber(), "4111 1111-1111x1111");
    EXPECT_EQ(screen->inputCCNumber()->text(), "4111111111111111");
}

TEST_F(CardScreenTest, FocusingAMarkedFieldClearsOnlyItsMark)
{
    auto screen = open();
    // Buying with nothing filled in marks all five fields, which gives the focus below something
    // to clear.
    tap(*screen->buyNowButton());
    ASSERT_EQ(marks(screen).size(), 5);
    screen->inputExpiryMM()->setFocus();
    step();
    EXPECT_EQ(marks(screen), (QStringList { "name", "number", "yy", "cvv" }));
    screen->inputExpiryMM()->clearFocus();
}

TEST_F(CardScreenTest, PicturesWithARecognisedBrand)
{
    for (const QString& device : pictureDevices()) {
        SCOPED_TRACE(device.toStdString());
        // The old stage has to go first, as each device needs its own; open then finds the new one
        // and does not start another.
        stage.reset();
        start(device);
        auto screen = open(device);
        fill(screen, "ASHA K", "378282246310005", "09", "27", "1234");
        step(2);
        save("card-screen-amex");
        stage->removeChildren(true);
    }
}

} // namespace
