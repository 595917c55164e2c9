#include "HomeFixture.h"

#include "dravik/controller/event/ContextEvent.h"
#include "dravik/view/components/faqScreen/FAQScreen.h"

#include <QJsonDocument>

using namespace dravik;

namespace {

// GetParam() has a value only in the TEST_P case; the TEST_F cases run on start()'s default
// device.
class FaqScreen : public HomeFixture, public ::testing::WithParamInterface<QString> {
protected:
    int faqLoads() const { return int(standin.requestsTo("/backend/records/FAQConfig/faq_config").size()); }
};

const QStringList defaultDocument {
    "ABOUT PARVEL", "Who we are", "Parvel brings fine jewellery from independent makers to your phone.",
    "How ordering works", "Pick a piece, pay on delivery or by card, and we deliver it insured.",
    "PARTNERSHIPS WITH BRANDS", "We work with makers who hallmark every piece and certify every stone.",
    "Why partner with us", "- A catalogue seen on every phone", "- Secure card payments",
    "- Cash on delivery in large cities", "- Insured delivery", "- Photography of every piece",
    "- Monthly sales reports", "- Support in three languages", "- No listing fees",
    // A list without a title has an empty line above its entries; the image element is left out.
    "", "- a", "- b", "- c", "Write to partners@example.test to begin.",
};

// The backend's FAQ record with every kind of element, then a second opening answered at once.
TEST_P(FaqScreen, ShowsTheBackendsDocumentOnceAndAgainAtOnce)
{
    start(GetParam());
    flox()->init();
    record({ "UPDATE_FAQ" });
    auto faq = show<FAQScreen>();
    step();
    // One frame has run and no reply has been waited for, so the spinner must already be up.
    EXPECT_TRUE(faq->hasSpinner());
    ASSERT_TRUE(settle([&] { return count("UPDATE_FAQ") == 1; }));
    EXPECT_FALSE(faq->hasSpinner());
    EXPECT_EQ(faq->texts(), defaultDocument);
    step(3);
    save("faq");

    // The document again (a second fetch, or a kept one announced once more) replaces the blocks.
    dispatch(std::make_shared<ContextEvent>(ContextEvent::UPDATE_FAQ));
    // The comparison covers the whole list, so blocks appended instead of replaced would fail it.
    // No frame runs after the dispatch.
    EXPECT_EQ(faq->texts(), defaultDocument);

    stage->removeChild(faq, true);
    auto again = show<FAQScreen>();
    EXPECT_EQ(again->texts(), defaultDocument) << "filled while it was being shown";
    // Still one request after two openings and a repeated event.
    EXPECT_EQ(faqLoads(), 1);
}

INSTANTIATE_TEST_SUITE_P(Devices, FaqScreen, ::testing::Values("androidphone", "iphone4", "ipad"),
    [](const auto& info) { return info.param.toStdString(); });

TEST_F(FaqScreen, BeforeTheBackendHasStartedTheSpinnerStays)
{
    start();
    record({ "UPDATE_FAQ" });
    auto faq = show<FAQScreen>();
    // The half second passes without flox()->init(), so no FAQ request may go out.
    seconds(0.5);
    EXPECT_TRUE(faq->hasSpinner());
    EXPECT_EQ(faqLoads(), 0);
}

TEST_F(FaqScreen, ElementsOfTheWrongShapeAreLeftOut)
{
    start();
    auto faq = show<FAQScreen>();
    faq->setData(QJsonDocument::fromJson(R"({"blocks": [
        {"content": [
            {"style": "title", "data": 42},
            {"style": "text", "data": ["not", "a", "text"]},
            {"style": "list", "title": "Lines", "data": "not a list"},
            {"style": "subtitle"},
            "not an element",
            {"style": "text", "data": "kept <b>as typed</b>"}
        ]},
        "not a block",
        {"content": "not a list"}
    ]})").object());
    // Only the last element of the first block survives: the list loses its title "Lines" along
    // with its bad data, and the tags stay literal text.
    EXPECT_EQ(faq->texts(), QStringList { "kept <b>as typed</b>" });
}

} // namespace
