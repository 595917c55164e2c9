#include "AppFixture.h"

#include "dravik/service/flox/FAQConfig.h"

#include <QJsonArray>

using namespace dravik;

namespace {

class Faq : public AppFixture {
protected:
    int faqLoads() const { return int(standin.requestsTo("/backend/records/FAQConfig/faq_config").size()); }
};

TEST_F(Faq, LoadsUntilOneLoadSucceedsThenAnswersAtOnce)
{
    // run() wires the app but leaves the backend unstarted, so this first load is made before
    // init().
    run();
    record({ "UPDATE_FAQ" });
    flox()->loadFaqConfig();
    eventloop::pumpFor(20);
    EXPECT_EQ(count("UPDATE_FAQ"), 0) << "no answer before the backend started";
    EXPECT_EQ(faqLoads(), 0);

    flox()->init();
    ASSERT_TRUE(standin.setFaqVariant("fail"));
    flox()->loadFaqConfig();
    // A failed load raises no event, so the log entry is what shows that it has ended.
    ASSERT_TRUE(standinWaitUntil([&] { return !log.named("Faq load error: ").isEmpty(); }));
    EXPECT_EQ(count("UPDATE_FAQ"), 0);
    EXPECT_FALSE(flox()->faqConfig());

    ASSERT_TRUE(standin.setFaqVariant("default"));
    flox()->loadFaqConfig();
    ASSERT_TRUE(waitFor("UPDATE_FAQ"));
    ASSERT_TRUE(flox()->faqConfig());
    EXPECT_EQ(flox()->faqConfig()->jsonData.value("blocks").toArray().size(), 2);
    // The failed load and the good one; the call before init() sent nothing.
    EXPECT_EQ(faqLoads(), 2);

    // Held now: answered within the call, without asking the backend.
    flox()->loadFaqConfig();
    // Checked without a wait, which proves that the event is raised inside the call.
    EXPECT_EQ(count("UPDATE_FAQ"), 2);
    eventloop::pumpFor(20);
    EXPECT_EQ(faqLoads(), 2);
}

TEST(FAQConfig, TheBuiltInSampleIsAReadableRecordForEveryone)
{
    const auto faq = FAQConfig::generateMockFaq();
    EXPECT_EQ(faq->id(), "faq_config");
    EXPECT_EQ(faq->accessRights(), "r");
    EXPECT_EQ(faq->jsonData.value("id").toString(), "faq");
    const QJsonArray blocks = faq->jsonData.value("blocks").toArray();
    ASSERT_EQ(blocks.size(), 2);
    const QJsonArray partners = blocks.at(1).toObject().value("content").toArray();
    EXPECT_EQ(partners.last().toObject().value("style").toString(), "list");
    EXPECT_EQ(partners.last().toObject().value("data").toArray().size(), 8);
}

} // namespace
