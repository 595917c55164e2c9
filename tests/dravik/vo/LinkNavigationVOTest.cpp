/*
 * Checks how a link text is split into its kind, target, extra data and brand. The table gives
 * each form to a fresh object, while the second test reuses one object to show that nothing
 * survives from an earlier parse. Parsing returns the object itself, which lets calls be chained.
 */
#include "dravik/model/vo/LinkNavigationVO.h"

#include <gtest/gtest.h>

using namespace dravik;

TEST(LinkNavigationVO, ParsesEveryFormOfLink)
{
    // After the kind, "|" parts the target from the extra data and "&" opens the brand section;
    // further "|" parts are dropped. The first kind marker is cut out wherever it stands, so
    // "x@collection:17" leaves "x17". "@urlx" is still recognised as a url but has no colon to
    // match, so its target stays whole. Without any marker the link is a collection.
    const struct {
        const char* link;
        const char* type;
        const char* target;
        const char* extra; // nullptr: none
        const char* brand; // nullptr: none
    } cases[] = {
        { "@popup:Filter_popup", "@popup", "Filter_popup", nullptr, nullptr },
        { "@screen:FAQ", "@screen", "FAQ", nullptr, nullptr },
        { "@screen:Category|Rings", "@screen", "Category", "Rings", nullptr },
        { "@screen:Category|Rings,Earrings&Brand|Lumen", "@screen", "Category", "Rings,Earrings", "Lumen" },
        { "@screen:Category|Rings&Brand", "@screen", "Category", "Rings", nullptr },
        { "@screen:Category|Rings&Brand|Lumen|Gold", "@screen", "Category", "Rings", "Lumen" },
        { "@screen:Category|Rings|Gold", "@screen", "Category", "Rings", nullptr },
        { "@screen:Category|Brand", "@screen", "Category", "Brand", nullptr },
        { "@collection:17|Summer", "@collection", "17", "Summer", nullptr },
        { "17|Summer", "@collection", "17", "Summer", nullptr },
        { "17|", "@collection", "17", "", nullptr },
        { "x@collection:17", "@collection", "x17", nullptr, nullptr },
        { "", "@collection", "", nullptr, nullptr },
        { "@url:https://shop.example/a?b=1", "@url", "https://shop.example/a?b=1", nullptr, nullptr },
        { "@url:https://shop.example/a|b", "@url", "https://shop.example/a", "b", nullptr },
        { "@urlx", "@url", "@urlx", nullptr, nullptr },
        { "@url:x@url:y", "@url", "x@url:y", nullptr, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        LinkNavigationVO link;
        LinkNavigationVO& same = link.parseString(QString::fromUtf8(c.link));
        EXPECT_EQ(&same, &link);
        EXPECT_EQ(link.navigationType, QString::fromUtf8(c.type));
        EXPECT_EQ(link.navigationTarget, QString::fromUtf8(c.target));
        // Checked apart from the text, since a null QString would also equal the empty target of
        // an empty link.
        EXPECT_FALSE(link.navigationTarget.isNull());
        if (c.extra) {
            EXPECT_EQ(link.additionalData, QString::fromUtf8(c.extra));
        } else {
            EXPECT_TRUE(link.additionalData.isNull());
        }
        if (c.brand) {
            EXPECT_EQ(link.brand, QString::fromUtf8(c.brand));
        } else {
            EXPECT_TRUE(link.brand.isNull());
        }
    }
}

TEST(LinkNavigationVO, ParsingAgainForgetsTheEarlierLink)
{
    LinkNavigationVO link;
    // The second link has neither extra data nor brand, so leftovers of the first would show.
    link.parseString(QStringLiteral("@screen:Category|Rings&Brand|Lumen")).parseString(QStringLiteral("@screen:FAQ"));
    EXPECT_EQ(link.navigationTarget, "FAQ");
    EXPECT_TRUE(link.additionalData.isNull());
    EXPECT_TRUE(link.brand.isNull());
    // A null text parses like an empty one.
    link.parseString(QString());
    EXPECT_EQ(link.navigationType, "@collection");
    EXPECT_TRUE(link.navigationTarget.isEmpty());
}
