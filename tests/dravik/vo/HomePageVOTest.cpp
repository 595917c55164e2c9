/*
 * Checks how a home page reply, a JSON array of widget objects, becomes a list of typed widgets.
 * One helper parses a whole reply; the other wraps a single object in an array, sends it down the
 * same path and casts the result, so the widget tests also cover the choice of class by the "type"
 * text. Entries of an unknown type must leave a log record without failing the page, while a reply
 * that is no array fails as a whole.
 */
#include "JsonSamples.h"
#include "support/LogCapture.h"

#include "dravik/model/vo/homepage/HomePageVO.h"
#include "dravik/model/vo/homepage/HomePageWidgetCategoriesVO.h"
#include "dravik/model/vo/homepage/HomePageWidgetDiscountVO.h"
#include "dravik/model/vo/homepage/HomePageWidgetItemsListVO.h"
#include "dravik/model/vo/homepage/HomePageWidgetLabelPartVO.h"
#include "dravik/model/vo/homepage/HomePageWidgetNewsVO.h"
#include "dravik/model/vo/homepage/HomePageWidgetSpecialOfferVO.h"

#include <gtest/gtest.h>

#include <QVariantMap>

#include <cmath>

using namespace dravik;

namespace {

// Uses EXPECT because a gtest ASSERT cannot return from a function that has a result. After a
// failed parse the null pointer still goes back to the caller, who has to check it before use.
HomePageVOPtr page(const QByteArray& reply)
{
    QString error;
    HomePageVOPtr built = HomePageVO::fromReply(reply, &error);
    EXPECT_TRUE(built) << error.toStdString();
    return built;
}

QStringList types(const HomePageVO& homePage)
{
    QStringList out;
    for (const HomePageWidgetVOPtr& widget : homePage.widgets())
        out.append(widget->type());
    return out;
}

// Null means one of three things: the reply failed to parse, the entry was skipped so the page
// does not hold exactly one widget, or the widget was built as another class. Callers therefore
// assert the result before reading it.
template <class Widget>
std::shared_ptr<Widget> widget(const QByteArray& object)
{
    HomePageVOPtr built = page("[" + object + "]");
    if (!built || built->widgets().size() != 1)
        return {};
    return std::dynamic_pointer_cast<Widget>(built->widgets().front());
}

} // namespace

TEST(HomePageVO, WidgetsInReplyOrderAndFoundByType)
{
    const HomePageVOPtr homePage = page(R"([
        {"type":"categories","label":"Shop by category","content":[]},
        {"type":"itemslist","label":"New","content":[]},
        {"type":"categories","label":"Second","content":[]}])");
    ASSERT_TRUE(homePage);
    EXPECT_EQ(types(*homePage), (QStringList { "categories", "itemslist", "categories" }));
    // Two widgets share this type, and the lookup gives the first in reply order. The pointers are
    // compared, so it must be the very object in the list and not a copy.
    EXPECT_EQ(homePage->getWidgetData("categories"), homePage->widgets().front());
    EXPECT_EQ(homePage->getWidgetData("categories")->label(), "Shop by category");
    EXPECT_FALSE(homePage->getWidgetData("news"));
    EXPECT_TRUE(page("[]")->widgets().isEmpty());
}

TEST(HomePageVO, AnUnknownWidgetIsSkippedAndLogged)
{
    // Has to exist before the reply is parsed, because the records are written during parsing.
    LogCapture log;
    const HomePageVOPtr homePage = page(R"([
        {"type":"itemslist","content":[]},
        {"type":"news","content":[]},
        {"type":"banner","content":[]},
        {"label":"no type"},
        7,
        {"type":"discount","content":[]}])");
    ASSERT_TRUE(homePage);
    EXPECT_EQ(types(*homePage), (QStringList { "itemslist", "news", "discount" }));

    const auto records = log.named(HomePageVO::UNKNOWN_WIDGET_LOG);
    // Three of the six entries are dropped: "banner", the object without a type and the bare 7.
    // Records follow reply order, and a missing type reads as empty text, which is why the second
    // message ends at its colon.
    ASSERT_EQ(records.size(), 3);
    const QVariantMap banner = records[0].params.value(0).toMap();
    EXPECT_EQ(banner.value("type").toString(), "banner");
    EXPECT_EQ(banner.value("error").toString(), "Unknown widget type:banner");
    EXPECT_EQ(records[1].params.value(0).toMap().value("error").toString(), "Unknown widget type:");
}

TEST(HomePageVO, AReplyThatIsNotAnArrayIsAFailure)
{
    // Only a top-level array will do. An object is refused even when it has a "widgets" array
    // inside, and so are plain text, an empty body and JSON that breaks off midway; each must also
    // fill in the error text.
    for (const QByteArray& body : { QByteArray("{}"), QByteArray("{\"widgets\":[]}"), QByteArray("not json"),
             QByteArray(""), QByteArray("[{\"type\":") }) {
        SCOPED_TRACE(body.constData());
        QString error;
        EXPECT_FALSE(HomePageVO::fromReply(body, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    // A JSON string that happens to contain "[]" is not parsed a second time; the value itself has
    // to be an array.
    EXPECT_FALSE(HomePageVO::fromJson(json("\"[]\"")));
    EXPECT_TRUE(HomePageVO::fromJson(json("[]")));
}

TEST(HomePageVO, CategoriesWidgetPutsAllItemsFirst)
{
    const auto categories = widget<HomePageWidgetCategoriesVO>(R"({"type":"categories","label":"C","content":[
        {"id":"c1","name":"Rings","url":"u1"},{"id":"c2","name":"Earrings"},{"id":"c3","name":"Nose Pins"}]})");
    ASSERT_TRUE(categories);
    // Three categories go in and four come out: a virtual "All items" entry without a picture
    // takes index 0, so the reply's own categories move up by one and "c3" is found at index 3.
    ASSERT_EQ(categories->categories->size(), 4);
    EXPECT_EQ(categories->categories->at(0)->id(), "All items");
    EXPECT_TRUE(categories->categories->at(0)->isVirtual);
    EXPECT_TRUE(categories->categories->at(0)->pictureUrl().isEmpty());
    EXPECT_EQ(categories->categories->at(1)->pictureUrl(), "u1");
    EXPECT_EQ(categories->categories->at(3)->title(), "Nose Pins");

    // Content that is not an array counts as no categories, which leaves just the virtual entry.
    const auto empty = widget<HomePageWidgetCategoriesVO>(R"({"type":"categories","content":"x"})");
    ASSERT_TRUE(empty);
    ASSERT_EQ(empty->categories->size(), 1);
}

TEST(HomePageVO, ItemWidgetsKeepDisabledItems)
{
    // The widget does not filter. "b" is switched off and "c" has no pictures, yet both keep their
    // place, so code that reads the list has to look at enabled() itself.
    const auto list = widget<HomePageWidgetItemsListVO>(R"({"type":"itemslist","label":"New","content":[
        {"id":"a","enabled":"1","pictures":{}},{"id":"b","enabled":"0","pictures":{}},{"id":"c"}]})");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->label(), "New");
    ASSERT_EQ(list->items()->size(), 3);
    EXPECT_FALSE(list->items()->at(1)->enabled());

    const auto discount = widget<HomePageWidgetDiscountVO>(
        R"({"type":"discount","label":"Up to %disc%","discount":12.5,"content":[{"id":"a","pictures":{}}]})");
    ASSERT_TRUE(discount);
    EXPECT_DOUBLE_EQ(discount->discount(), 12.5);
    EXPECT_EQ(discount->items()->size(), 1);
    // The raw label keeps its %disc% placeholder; the discount is not filled in here.
    EXPECT_EQ(discount->widgetData().value("label").toString(), "Up to %disc%");

    const auto noContent = widget<HomePageWidgetDiscountVO>(R"({"type":"discount"})");
    ASSERT_TRUE(noContent);
    // A missing discount is NaN and not 0, so it can be told from a real zero. NaN is unequal even
    // to itself, hence isnan.
    EXPECT_TRUE(std::isnan(noContent->discount()));
    EXPECT_TRUE(noContent->items()->isEmpty());
}

TEST(HomePageVO, SpecialOfferOpensItsOwnCollection)
{
    // A collection link is redirected to the widget's own collection: the 17 in the link gives way
    // to collection_id 42, while the extra "Summer" stays. An empty or missing link counts as a
    // collection link and also ends at 42. Screen and popup links keep their own target.
    const struct {
        const char* link; // nullptr: no "link" key
        const char* target;
        const char* extra;
    } cases[] = {
        { "@collection:17|Summer", "42", "Summer" },
        { "", "42", nullptr },
        { nullptr, "42", nullptr },
        { "@screen:FAQ", "FAQ", nullptr },
        { "@popup:Filter_popup", "Filter_popup", nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link ? c.link : "(no link)");
        // Left without its closing brace so that a "link" key can still be appended; the brace is
        // added in the call that parses it.
        QByteArray object = R"({"type":"specialoffer","label":"Offer","collection_id":42,"discount":25,)"
                            R"("content":[{"480":"a.jpg","original":{"url":"b.jpg","w":10,"h":5}}])";
        if (c.link)
            object += QByteArray(",\"link\":\"") + c.link + "\"";
        const auto offer = widget<HomePageWidgetSpecialOfferVO>(object + "}");
        ASSERT_TRUE(offer);
        EXPECT_EQ(offer->collection_id(), "42");
        EXPECT_DOUBLE_EQ(offer->discount(), 25);
        ASSERT_EQ(offer->pictures().size(), 1);
        EXPECT_EQ(offer->pictures().at(0).toObject().value("480").toString(), "a.jpg");
        EXPECT_EQ(offer->navigation()->navigationTarget, QString::fromUtf8(c.target));
        if (c.extra) {
            EXPECT_EQ(offer->navigation()->additionalData, QString::fromUtf8(c.extra));
        } else {
            EXPECT_TRUE(offer->navigation()->additionalData.isNull());
        }
    }
    const auto noDiscount = widget<HomePageWidgetSpecialOfferVO>(R"({"type":"specialoffer","link":""})");
    ASSERT_TRUE(noDiscount);
    EXPECT_TRUE(std::isnan(noDiscount->discount()));
    EXPECT_TRUE(noDiscount->collection_id().isNull());
}

TEST(HomePageVO, NewsWidgetCarriesItsNews)
{
    const auto news = widget<HomePageWidgetNewsVO>(R"({"type":"news","label":"Diwali","text":"Open late",)"
                                                   R"("link":"@screen:FAQ","content":[{"original":"n.jpg"}]})");
    ASSERT_TRUE(news);
    EXPECT_EQ(news->newsVO()->title, "Diwali");
    EXPECT_EQ(news->newsVO()->text, "Open late");
    ASSERT_EQ(news->newsVO()->images.size(), 1);
    // The pictures of the widget and the images of its news are the same list, read from
    // "content".
    EXPECT_EQ(news->pictures(), news->newsVO()->images);
    EXPECT_EQ(news->navigation()->navigationTarget, "FAQ");
    // The link goes into navigation() only; the news record's own link stays null.
    EXPECT_TRUE(news->newsVO()->link.isNull());
}

TEST(HomePageWidgetLabelPartVO, HoldsTextAndColour)
{
    const HomePageWidgetLabelPartVO part(QStringLiteral("-25% "), 0x189EB0);
    EXPECT_EQ(part.text(), "-25% ");
    // A 24-bit colour fits a double exactly, so plain equality is enough.
    EXPECT_EQ(part.color(), double(0x189EB0));
}
