// Arbitrary bytes, parsed as JSON, into every record the application builds from a reply.
#include "dravik/model/vo/BrandVO.h"
#include "dravik/model/vo/CategoryVO.h"
#include "dravik/model/vo/CouponVO.h"
#include "dravik/model/vo/ItemVO.h"
#include "dravik/model/vo/PushNotificationVO.h"
#include "dravik/model/vo/homepage/HomePageVO.h"
#include "dravik/model/vo/homepage/HomePageWidgetCategoriesVO.h"
#include "dravik/model/vo/homepage/HomePageWidgetDiscountVO.h"
#include "dravik/model/vo/homepage/HomePageWidgetItemsListVO.h"
#include "dravik/model/vo/homepage/HomePageWidgetNewsVO.h"
#include "dravik/model/vo/homepage/HomePageWidgetSpecialOfferVO.h"
#include "dravik/util/JsonConvert.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>

using namespace dravik;

namespace {

// Volatile, so that every addition has to be performed and the getters feeding it cannot be
// optimised away.
volatile std::size_t sink;

void use(const QString& text)
{
    sink = sink + static_cast<std::size_t>(text.size());
}

// Adds 1 for any number and 0 for NaN, which is the one value unequal to itself. Casting the
// double itself to an integer would be undefined for NaN or values out of range.
void use(double value)
{
    sink = sink + static_cast<std::size_t>(value == value);
}

// Reads the getters of one item; the same helper serves single items, item lists and the items
// inside home page widgets.
void exerciseItem(const ItemVO& item)
{
    use(item.id());
    use(item.price());
    use(item.priceTitle());
    use(item.previousPrice());
    use(item.itemCode());
    use(item.getBestPictureURL());
    // Covers a negative width, zero, ordinary sizes, a fraction and a size far beyond any screen.
    for (double width : { -1.0, 0.0, 320.0, 480.5, 700.0, 2048.0, 1e9 }) {
        use(item.getSmallPictureURLByWidth(width));
        use(item.getPictureURLBasedOnScreenWidth(width));
    }
    // Two arbitrary integers are wanted here, so the item's discount and its converted price are
    // passed as they come.
    use(ItemVO::calculateZoomFactor(item.discount(), JsonConvert::doubleToInt32(item.price())));
}

// Each widget is handled by its concrete type. One that matches none of the five casts has only
// its label read.
void exerciseHomePage(const HomePageVO& page)
{
    for (const HomePageWidgetVOPtr& widget : page.widgets()) {
        use(widget->label());
        // The cast gives null for another type, which passes the widget on to the next branch; the
        // first match wins.
        if (auto list = std::dynamic_pointer_cast<HomePageWidgetItemsListVO>(widget)) {
            for (const ItemVOPtr& item : *list->items())
                exerciseItem(*item);
        } else if (auto discount = std::dynamic_pointer_cast<HomePageWidgetDiscountVO>(widget)) {
            use(discount->discount());
            for (const ItemVOPtr& item : *discount->items())
                exerciseItem(*item);
        } else if (auto offer = std::dynamic_pointer_cast<HomePageWidgetSpecialOfferVO>(widget)) {
            use(offer->navigation()->navigationTarget);
            use(offer->collection_id());
        } else if (auto news = std::dynamic_pointer_cast<HomePageWidgetNewsVO>(widget)) {
            use(news->newsVO()->text);
            use(news->navigation()->additionalData);
        } else if (auto categories = std::dynamic_pointer_cast<HomePageWidgetCategoriesVO>(widget)) {
            for (const CategoryVOPtr& category : *categories->categories)
                use(category->title());
        }
    }
    use(page.getWidgetData(HomePageWidgetVO::WIDGET_CATEGORIES) ? 1.0 : 0.0);
}

// Every record is built from the same value whatever its JSON type, so builders that expect an
// object also meet arrays, strings, numbers and null.
void exercise(const QJsonValue& value)
{
    use(JsonConvert::toText(value));
    use(double(JsonConvert::toInt32(value)));
    use(JsonConvert::toDouble(value));
    use(JsonConvert::toFlag(value) ? 1.0 : 0.0);

    exerciseItem(ItemVO(value));
    use(CategoryVO(value).pictureUrl());
    use(BrandVO(value).imageURL());
    use(CouponVO::fromJson(value)->maxDiscount());
    // toObject() gives an empty object when the value is not one, so the constructor also runs
    // with no fields present.
    const PushNotificationVO push(value.toObject(), JsonConvert::toText(value), QString());
    use(push.type);
    use(push.itemID);
    const ItemVOListPtr items = ItemVO::listFromJson(value);
    for (const ItemVOPtr& item : *items)
        exerciseItem(*item);
    use(double(CategoryVO::listWithAllItems(value)->size()));
    use(double(BrandVO::listFromJson(value)->size()));
    // The page pointer can be empty, so it is tested before use.
    if (const auto page = HomePageVO::fromJson(value))
        exerciseHomePage(*page);
}

} // namespace

// Parses the input once, then runs the records on the root and on its direct children. Deeper
// values are reached only through the records' own parsing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    // Input that fails to parse gives a null document, whose object() is empty, so the records are
    // still built, from {}.
    const QJsonValue root = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    exercise(root);
    if (root.isArray()) {
        for (const QJsonValue element : root.toArray())
            exercise(element);
    } else {
        const QJsonObject object = root.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            exercise(it.value());
    }
    // This entry point takes the unparsed bytes, so it also sees input that the parse above
    // rejected.
    if (const auto page = HomePageVO::fromReply(bytes))
        exerciseHomePage(*page);
    return 0;
}
