#include "dravik/model/vo/ItemVO.h"

#include "dravik/controller/ParvelEventTypes.h"
#include "dravik/model/ConfigModel.h"
#include "dravik/util/CurrencyUtils.h"
#include "dravik/util/JsonConvert.h"
#include "platform/logging/Log.h"

#include <QJsonObject>
#include <QVariantMap>

#include <cmath>

namespace dravik {

namespace {

using Size = ItemVO::PictureSize;

constexpr QLatin1StringView kPictureKeys[ItemVO::PictureSizeCount] = {
    QLatin1StringView("100"), QLatin1StringView("240"), QLatin1StringView("480"),
    QLatin1StringView("600"), QLatin1StringView("800"), QLatin1StringView("1080"),
    QLatin1StringView("2048"), QLatin1StringView("original"),
};

const QString kRupee = QStringLiteral("\u20B9");

// "enabled" counts when it equals "1" under loose comparison: the text "1", the number 1 or true.
bool looselyOne(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString() == QLatin1StringView("1");
    case QJsonValue::Double:
        return value.toDouble() == 1.0;
    case QJsonValue::Bool:
        return value.toBool();
    default:
        return false;
    }
}

// The plain decimal digits of a whole number held in a double.
QString wholeDigits(double value)
{
    return QString::number(value, 'f', 0);
}

} // namespace

ItemVO::ItemVO(const QJsonValue& item)
{
    const QJsonObject object = item.toObject();
    _id = JsonConvert::toText(object.value(QLatin1StringView("id")));
    _title = JsonConvert::toText(object.value(QLatin1StringView("title")));
    _description = JsonConvert::toText(object.value(QLatin1StringView("description")));
    _priceValue = JsonConvert::toInt32(object.value(QLatin1StringView("price")));
    _discount = JsonConvert::toInt32(object.value(QLatin1StringView("discount")));
    _enabled = looselyOne(object.value(QLatin1StringView("enabled")));
    _liked = JsonConvert::toFlag(object.value(QLatin1StringView("liked")));
    readPictures(object.value(QLatin1StringView("pictures")));
}

void ItemVO::readPictures(const QJsonValue& pictures)
{
    if (!pictures.isObject()) {
        // Without pictures the item cannot be shown: it is kept as a record, disabled.
        _enabled = false;
        platform::logging::Log::getLogger().error(ParvelEventTypes::BRAND_ITEMS_LOAD_ERROR,
            { QVariantMap { { QStringLiteral("error"), QStringLiteral("Item has no pictures") },
                { QStringLiteral("version"), ConfigModel::VERSION },
                { QStringLiteral("item_id"), _id } } });
        return;
    }
    const QJsonObject object = pictures.toObject();
    // The form is told by "original" alone: a text means every entry is the address itself,
    // anything else means every entry is an object holding it under "url".
    const bool textForm = object.value(kPictureKeys[int(Size::Original)]).isString();
    for (int i = 0; i < PictureSizeCount; ++i) {
        const QJsonValue entry = object.value(kPictureKeys[i]);
        if (textForm) {
            if (entry.isString())
                _pictures[i] = entry.toString();
        } else if (entry.isObject()) {
            _pictures[i] = JsonConvert::toText(entry.toObject().value(QLatin1StringView("url")));
        }
    }
}

bool ItemVO::present(PictureSize size) const
{
    return !pictureAddress(size).isEmpty();
}

double ItemVO::price() const
{
    // In exactly this order and precision, so the price matches what the shop computes:
    // 4012 at 25 % is 4012 - floor(1002.9999999999999) = 3010.
    const double value = _priceValue;
    return value - std::floor(value / 100.0 * _discount);
}

QString ItemVO::priceTitle() const
{
    return kRupee + CurrencyUtils::rupeeFormat(wholeDigits(price()));
}

QString ItemVO::previousPrice() const
{
    return kRupee + CurrencyUtils::rupeeFormat(wholeDigits(_priceValue));
}

QString ItemVO::itemCode() const
{
    return QStringLiteral("Item Code: ") + _id;
}

QString ItemVO::getSmallPictureURLByWidth(double width) const
{
    if (present(Size::W100) && width <= 320)
        return pictureAddress(Size::W100);
    if (present(Size::W240))
        return pictureAddress(Size::W240);
    return pictureURL();
}

QString ItemVO::getPictureURLBasedOnScreenWidth(double width) const
{
    static constexpr struct {
        Size size;
        double bound;
    } ladder[] = {
        { Size::W480, 480 }, { Size::W600, 600 }, { Size::W800, 800 }, { Size::W1080, 1080 }, { Size::W2048, 2048 },
    };
    for (const auto& step : ladder) {
        if (present(step.size) && width <= step.bound)
            return pictureAddress(step.size);
    }
    return pictureURL();
}

QString ItemVO::getBestPictureURL() const
{
    for (Size size : { Size::W2048, Size::W1080, Size::W800, Size::W600, Size::W480 }) {
        if (present(size))
            return pictureAddress(size);
    }
    return pictureURL();
}

double ItemVO::calculateZoomFactor(int screenWidth, int textureWidth)
{
    if (screenWidth <= 0 || textureWidth <= 0)
        return 1.0;
    const double screen = screenWidth;
    const double texture = textureWidth;
    if (texture > 4.0 * screen)
        return texture / (2.0 * screen);
    return 4.0 * screen / texture;
}

ItemVOListPtr ItemVO::listFromJson(const QJsonValue& array)
{
    return JsonConvert::recordList<ItemVO>(array);
}

} // namespace dravik
