/*
 * Checks an item record read from loosely typed JSON: which values switch a flag on, how the price
 * is worked out and written, and which picture address is chosen for a given width. Records are
 * assembled from a fragment of fields plus a set of pictures, complete by default, because an item
 * without pictures is disabled and logs an error, which would disturb tests about other fields.
 * Picture choice builds on the stored addresses, so the test of the two picture forms is the base
 * for the ones on widths.
 */
#include "JsonSamples.h"
#include "support/LogCapture.h"

#include "dravik/model/vo/ItemVO.h"

#include <gtest/gtest.h>

#include <QVariantMap>

#include <cmath>

using namespace dravik;
using Size = ItemVO::PictureSize;

namespace {

// A null byte array leaves the "pictures" key out altogether, while "{}" gives an item with an
// empty set. The comma is added only when fields come first: no fields and "{}" make
// {"pictures":{}}.
ItemVO item(const QByteArray& fieldsWithoutPictures, const QByteArray& pictures = textPictures())
{
    QByteArray text = "{" + fieldsWithoutPictures;
    if (!pictures.isNull())
        text += QByteArray(fieldsWithoutPictures.isEmpty() ? "" : ",") + "\"pictures\":" + pictures;
    return ItemVO(jsonObject(text + "}"));
}

} // namespace

TEST(ItemVO, EnabledOnlyForTheLooseOne)
{
    // This is neither plain truth nor number parsing. The text "1", the number 1 and true count as
    // enabled, but the text "true" does not, nor does " 1" with its leading space. An empty value
    // here leaves the key out.
    const struct {
        QByteArray value;
        bool enabled;
    } cases[] = {
        { "\"1\"", true }, { "1", true }, { "1.0", true }, { "true", true }, { "\"0\"", false },
        { "\"true\"", false }, { "0", false }, { "\" 1\"", false }, { "[1]", false }, { "null", false },
        { "", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.constData());
        EXPECT_EQ(item(c.value.isEmpty() ? "" : "\"enabled\":" + c.value).enabled(), c.enabled);
    }
}

TEST(ItemVO, LikedIsTheTruthOfTheValue)
{
    // Looser than enabled: any non-empty text counts, even "false" and "0", and so does any object
    // or array, even an empty one. Only missing, null, false, 0 and the empty text mean not liked.
    const struct {
        QByteArray value;
        bool liked;
    } cases[] = {
        { "true", true }, { "\"false\"", true }, { "\"0\"", true }, { "1", true }, { "", false },
        { "false", false }, { "0", false }, { "\"\"", false }, { "null", false }, { "{}", true }, { "[]", true },
        { "{\"on\":false}", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.constData());
        ItemVO record = item(c.value.isEmpty() ? "" : "\"liked\":" + c.value);
        EXPECT_EQ(record.liked(), c.liked);
        // Setting the flag must win over whatever kind of value the JSON held.
        record.setLiked(!c.liked);
        EXPECT_EQ(record.liked(), !c.liked);
    }
}

TEST(ItemVO, TextFieldsTakeNumbersAndLeaveMissingOnesNone)
{
    const ItemVO record = item(R"("id":42,"title":"Ring","description":["x"])");
    EXPECT_EQ(record.id(), "42");
    EXPECT_EQ(record.title(), "Ring");
    // An array has no text form, so the field is null, just as if it were missing.
    EXPECT_TRUE(record.description().isNull());
    EXPECT_EQ(record.itemCode(), "Item Code: 42");
    EXPECT_EQ(item(R"("id":"A17")").itemCode(), "Item Code: A17");
}

TEST(ItemVO, FinalPriceInDoublePrecisionInItsOrder)
{
    // The price loses its fraction first, then floor(price / 100 * discount) is taken off: 12345
    // at 15 gives 1851.75, floored to 1851, leaving 10494. Dividing before multiplying matters.
    // 4012 / 100 * 25 lands just under 1003 in double precision and floors to 1002, so the result
    // is 3010; multiplying first would give 3009. The row with 58 at 50 shows the same effect. A
    // negative discount raises the price.
    const struct {
        QByteArray fields;
        double price;
        // Null in the row with the huge discount, where only the absence of an exponent is
        // checked.
        const char* priceTitle;
        const char* previousPrice;
    } cases[] = {
        { R"("price":12345,"discount":15)", 10494, "₹10,494", "₹12,345" },
        { R"("price":4012,"discount":25)", 3010, "₹3,010", "₹4,012" },
        { R"("price":58,"discount":50)", 30, "₹30", "₹58" },
        { R"("price":12345.67)", 12345, "₹12,345", "₹12,345" },
        { R"("price":"12345.67","discount":"0")", 12345, "₹12,345", "₹12,345" },
        { R"("price":1234567,"discount":12)", 1086419, "₹10,86,419", "₹12,34,567" },
        { R"("price":5000000)", 5000000, "₹50,00,000", "₹50,00,000" },
        { R"("price":"abc","discount":10)", 0, "₹0", "₹0" },
        { "", 0, "₹0", "₹0" },
        { R"("price":100,"discount":-10)", 110, "₹110", "₹100" },
        { R"("price":2147483647,"discount":2147483647)", 2147483647.0 - std::floor(2147483647.0 / 100.0 * 2147483647.0),
            nullptr, "₹2,14,74,83,647" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields.constData());
        const ItemVO record = item(c.fields);
        EXPECT_EQ(record.price(), c.price);
        if (c.priceTitle) {
            EXPECT_EQ(record.priceTitle(), QString::fromUtf8(c.priceTitle));
        }
        // Large amounts must be written out in digits and never as something like 4.6e+16.
        EXPECT_FALSE(record.priceTitle().contains(QLatin1Char('e')));
        EXPECT_EQ(record.previousPrice(), QString::fromUtf8(c.previousPrice));
    }
}

// The kind of "original" settles how the whole set is read. If it is an object, each size is taken
// from the "url" of an object and plain texts are ignored; otherwise only plain texts count and
// objects are ignored. A mixed set therefore loses the entries of the other form.
TEST(ItemVO, PictureFormIsToldByOriginalAlone)
{
    const struct {
        const char* name;
        QByteArray pictures;
        // In the order of PictureSize, since the loop below casts its index to that enum.
        const char* addresses[ItemVO::PictureSizeCount]; // nullptr: no address
    } cases[] = {
        { "text form", textPictures(), { "p100", "p240", "p480", "p600", "p800", "p1080", "p2048", "porig" } },
        { "object form",
            R"({"100":{"url":"o100"},"240":{"url":"o240"},"480":{"url":"o480","w":480},"600":{"url":"o600"},)"
            R"("800":{"url":"o800"},"1080":{"url":"o1080"},"2048":{"url":"o2048"},"original":{"url":"oorig"}})",
            { "o100", "o240", "o480", "o600", "o800", "o1080", "o2048", "oorig" } },
        { "text form without 480", R"({"100":"p100","600":"p600","original":"porig"})",
            { "p100", nullptr, nullptr, "p600", nullptr, nullptr, nullptr, "porig" } },
        { "text form, some entries objects", R"({"100":{"url":"o100"},"240":"p240","original":"porig"})",
            { nullptr, "p240", nullptr, nullptr, nullptr, nullptr, nullptr, "porig" } },
        { "original an object, others texts", R"({"100":"p100","480":"p480","original":{"url":"oorig"}})",
            { nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "oorig" } },
        { "objects without url", R"({"100":{"href":"x"},"240":{"url":42},"original":{}})",
            { nullptr, "42", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr } },
        { "empty object", "{}", { nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ItemVO record = item(R"("id":"A17","enabled":"1")", c.pictures);
        EXPECT_TRUE(record.enabled());
        for (int i = 0; i < ItemVO::PictureSizeCount; ++i) {
            SCOPED_TRACE(i);
            const QString& address = record.pictureAddress(static_cast<Size>(i));
            if (c.addresses[i]) {
                EXPECT_EQ(address, QString::fromUtf8(c.addresses[i]));
            } else {
                EXPECT_TRUE(address.isNull());
            }
        }
    }
}

TEST(ItemVO, AnItemWithoutPicturesIsDisabledAndLogged)
{
    // Anything but an object counts as having no pictures and overrides "enabled":"1". An empty
    // object is still accepted, as the test above shows.
    for (const QByteArray& pictures : { QByteArray(), QByteArray("null"), QByteArray("false"), QByteArray("0"),
             QByteArray("\"\""), QByteArray("\"p.jpg\""), QByteArray("[\"p.jpg\"]") }) {
        SCOPED_TRACE(pictures.isNull() ? "(missing)" : pictures.constData());
        // Created anew for each item and before it, so the count of one record below belongs to
        // this item alone.
        LogCapture log;
        const ItemVO record = item(R"("id":"K01","enabled":"1")", pictures);
        EXPECT_FALSE(record.enabled());
        EXPECT_TRUE(record.pictureURL().isNull());
        EXPECT_TRUE(record.getPictureURLBasedOnScreenWidth(480).isNull());
        const auto records = log.named(QStringLiteral("brand_items_load_error"));
        ASSERT_EQ(records.size(), 1);
        EXPECT_EQ(records[0].level, platform::logging::Level::Error);
        const QVariantMap details = records[0].params.value(0).toMap();
        EXPECT_EQ(details.value("error").toString(), "Item has no pictures");
        EXPECT_EQ(details.value("version").toString(), "0.3.2");
        EXPECT_EQ(details.value("item_id").toString(), "K01");
    }
}

TEST(ItemVO, PictureForAScreenWidthWalksTheLadder)
{
    const QByteArray all = textPictures();
    // The width is rounded up to the next of 480, 600, 800, 1080 and 2048: 481 gives 600 and
    // 1620.5 gives 2048. A size that is missing or empty passes the choice further up, so 700
    // without an 800 picture gives 1080. Sizes 100 and 240 are not considered even when nothing
    // else but the original exists. Widths above 2048 end at the original, and so does NaN, which
    // fails every comparison.
    const struct {
        QByteArray pictures;
        double width;
        const char* expected;
    } cases[] = {
        { all, 0, "p480" },
        { all, 480, "p480" },
        { all, 481, "p600" },
        { all, 600, "p600" },
        { all, 700, "p800" },
        { all, 800, "p800" },
        { all, 1080, "p1080" },
        { all, 1620.5, "p2048" },
        { all, 2048, "p2048" },
        { all, 2049, "porig" },
        { all, 3000, "porig" },
        { all, std::nan(""), "porig" },
        { R"({"600":"p600","1080":"p1080","original":"porig"})", 700, "p1080" },
        { R"({"480":"","600":"p600","original":"porig"})", 400, "p600" },
        { R"({"100":"p100","original":"porig"})", 400, "porig" },
        { "{}", 400, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        SCOPED_TRACE(c.pictures.constData());
        const QString url = item("", c.pictures).getPictureURLBasedOnScreenWidth(c.width);
        if (c.expected) {
            EXPECT_EQ(url, QString::fromUtf8(c.expected));
        } else {
            EXPECT_TRUE(url.isEmpty());
        }
    }
}

TEST(ItemVO, SmallAndBestPictures)
{
    // The small picture is 100 up to a width of 320 and 240 above it or for NaN. If 100 is
    // missing, 240 is tried and then the original, skipping a 480 that is there. The best picture
    // is the largest numbered size present; the original is used only when there is none.
    const struct {
        QByteArray pictures;
        double width;
        const char* small;
        const char* best;
    } cases[] = {
        { textPictures(), 320, "p100", "p2048" },
        { textPictures(), 321, "p240", "p2048" },
        { R"({"240":"p240","1080":"p1080","original":"porig"})", 320, "p240", "p1080" },
        { R"({"480":"p480","original":"porig"})", 100, "porig", "p480" },
        { R"({"original":"porig"})", 100, "porig", "porig" },
        { textPictures(), std::nan(""), "p240", "p2048" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pictures.constData());
        const ItemVO record = item("", c.pictures);
        EXPECT_EQ(record.getSmallPictureURLByWidth(c.width), QString::fromUtf8(c.small));
        EXPECT_EQ(record.getBestPictureURL(), QString::fromUtf8(c.best));
        EXPECT_EQ(record.pictureURL(), "porig");
    }
}

TEST(ItemVO, ZoomFactorAtItsBoundaries)
{
    // Up to a texture four times the screen, the factor is 4 * screen / texture: 4 * 1080 / 2048 =
    // 2.109375. Beyond that it is texture / (2 * screen): 2048 / 640 = 3.2. It therefore jumps
    // from 1.0 to 2.001 between textures of 2000 and 2001. A screen or texture of zero or less
    // gives 1.0, and the last row would overflow if multiplied as a 32-bit integer.
    const struct {
        int screen;
        int texture;
        double factor;
    } cases[] = {
        { 1080, 2048, 2.109375 },
        { 320, 2048, 3.2 },
        { 500, 2000, 1.0 },
        { 500, 2001, 2.001 },
        { 1, 1, 4.0 },
        { 500, 0, 1.0 },
        { 0, 2048, 1.0 },
        { -5, 100, 1.0 },
        { 2147483647, 1, 4.0 * 2147483647.0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen << " x " << c.texture);
        EXPECT_DOUBLE_EQ(ItemVO::calculateZoomFactor(c.screen, c.texture), c.factor);
    }
}

TEST(ItemVO, ListKeepsEveryElementInOrder)
{
    const ItemVOListPtr list = ItemVO::listFromJson(
        json(R"([{"id":"a","enabled":"1","pictures":{}},{"id":"b","enabled":"0","pictures":{}},7])"));
    // The bare 7 still becomes an item, one with a null id, so positions in the list match those
    // in the JSON.
    ASSERT_EQ(list->size(), 3);
    EXPECT_EQ(list->at(0)->id(), "a");
    EXPECT_FALSE(list->at(1)->enabled());
    EXPECT_TRUE(list->at(2)->id().isNull());
    // A value that is not an array gives an empty list, not a null pointer.
    EXPECT_TRUE(ItemVO::listFromJson(json("{}"))->isEmpty());
}
