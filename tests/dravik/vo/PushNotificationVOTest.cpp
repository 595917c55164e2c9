/*
 * Checks how the payload of a push message decides the type of the record. An alert wins over an
 * item, an item over a category, and with none of them the default type stays. The ids are filled
 * in independently of that choice, so an alert can still carry both.
 */
#include "JsonSamples.h"

#include "dravik/model/vo/PushNotificationVO.h"

#include <gtest/gtest.h>

using namespace dravik;

TEST(PushNotificationVO, PayloadDecidesTheTypeAndIds)
{
    // A key counts when its value is true in the loose sense: 0, false, null and the empty text
    // are ignored, but the text "false", {} and [] count. Ids become text, 42 as "42" and an array
    // or object as its compact JSON. Key names are case-sensitive, so "item_id" is not seen.
    const struct {
        QByteArray payload;
        const char* type;
        const char* categoryID; // nullptr: none
        const char* itemID;
        bool showAlert;
    } cases[] = {
        { "{}", "PUSH_TYPE_DEFAULT", nullptr, nullptr, false },
        { R"({"CATEGORY_ID":"c1"})", "PUSH_TYPE_CATEGORY", "c1", nullptr, false },
        { R"({"CATEGORY_ID":"c1","ITEM_ID":"A17"})", "PUSH_TYPE_ITEM", "c1", "A17", false },
        { R"({"CATEGORY_ID":"c1","ITEM_ID":"A17","SHOW_ALERT":1})", "PUSH_TYPE_ALERT", "c1", "A17", true },
        { R"({"CATEGORY_ID":""})", "PUSH_TYPE_DEFAULT", nullptr, nullptr, false },
        { R"({"CATEGORY_ID":0,"ITEM_ID":0,"SHOW_ALERT":0})", "PUSH_TYPE_DEFAULT", nullptr, nullptr, false },
        { R"({"ITEM_ID":42})", "PUSH_TYPE_ITEM", nullptr, "42", false },
        { R"({"CATEGORY_ID":7.5})", "PUSH_TYPE_CATEGORY", "7.5", nullptr, false },
        { R"({"SHOW_ALERT":"false"})", "PUSH_TYPE_ALERT", nullptr, nullptr, true },
        { R"({"SHOW_ALERT":true})", "PUSH_TYPE_ALERT", nullptr, nullptr, true },
        { R"({"SHOW_ALERT":false})", "PUSH_TYPE_DEFAULT", nullptr, nullptr, false },
        { R"({"ITEM_ID":["A17"],"CATEGORY_ID":{"id":"c1"},"SHOW_ALERT":null})", "PUSH_TYPE_ITEM", R"({"id":"c1"})",
            R"(["A17"])", false },
        { R"({"CATEGORY_ID":{}})", "PUSH_TYPE_CATEGORY", "{}", nullptr, false },
        { R"({"SHOW_ALERT":{}})", "PUSH_TYPE_ALERT", nullptr, nullptr, true },
        { R"({"SHOW_ALERT":[]})", "PUSH_TYPE_ALERT", nullptr, nullptr, true },
        { R"({"ITEM_ID":true})", "PUSH_TYPE_ITEM", nullptr, "true", false },
        { R"({"item_id":"A17"})", "PUSH_TYPE_DEFAULT", nullptr, nullptr, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload.constData());
        const QJsonObject payload = jsonObject(c.payload);
        const PushNotificationVO record(payload, QStringLiteral("New in"), QStringLiteral("See the rings"));
        EXPECT_EQ(record.type, QString::fromUtf8(c.type));
        // An ignored id has to stay null and must not turn into "0" or an empty text.
        EXPECT_EQ(record.categoryID.isNull(), c.categoryID == nullptr);
        if (c.categoryID) {
            EXPECT_EQ(record.categoryID, QString::fromUtf8(c.categoryID));
        }
        EXPECT_EQ(record.itemID.isNull(), c.itemID == nullptr);
        if (c.itemID) {
            EXPECT_EQ(record.itemID, QString::fromUtf8(c.itemID));
        }
        EXPECT_EQ(record.isShowAlert(), c.showAlert);
        EXPECT_EQ(record.title, "New in");
        EXPECT_EQ(record.message, "See the rings");
        // The payload is kept whole, including the values that were ignored above.
        EXPECT_EQ(record.data, payload);
    }
}

TEST(PushNotificationVO, BuiltFromNothingKeepsTheDefaults)
{
    // Without a payload the texts and ids are null, not empty, and no item or category object is
    // attached.
    const PushNotificationVO record;
    EXPECT_EQ(record.type, PushNotificationVO::PUSH_TYPE_DEFAULT);
    EXPECT_TRUE(record.title.isNull());
    EXPECT_TRUE(record.message.isNull());
    EXPECT_TRUE(record.categoryID.isNull());
    EXPECT_TRUE(record.itemID.isNull());
    EXPECT_FALSE(record.isShowAlert());
    EXPECT_FALSE(record.itemVO);
    EXPECT_FALSE(record.categoryVO);
}
