/*
 * Reads a shop item from JSON, computes its discounted price and chooses picture addresses for a
 * given width. Picture entries stay as raw JSON and are interpreted on each request, in either of
 * two forms: plain text addresses or objects with a "url". The width-based choosers walk through
 * the sizes and fall back to pictureURL() when no size they try has an address.
 */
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

// Indexed by the numeric value of PictureSize, so the order here must match the enumerators.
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
    // Null, arrays, objects and a missing value all count as not enabled.
    default:
        return false;
    }
}

// The plain decimal digits of a whole number held in a double.
QString wholeDigits(double value)
{
    // Format 'f' avoids the exponent form that large values could otherwise take.
    return QString::number(value, 'f', 0);
}

} // namespace

ItemVO::ItemVO(const QJsonValue& item)
{
    // One pass over the members rather than a look-up per field: long replies are read faster.
    QJsonValue pictures(QJsonValue::Undefined);
    const QJsonObject object = item.toObject();
    // A key that is absent leaves its field at the initial value.
    for (auto it = object.constBegin(), end = object.constEnd(); it != end; ++it) {
        const QString key = it.key();
        if (key == QLatin1StringView("id"))
            _id = JsonConvert::toText(it.value());
        else if (key == QLatin1StringView("title"))
            _title = JsonConvert::toText(it.value());
        else if (key == QLatin1StringView("description"))
            _description = JsonConvert::toText(it.value());
        else if (key == QLatin1StringView("price"))
            _priceValue = JsonConvert::toInt32(it.value());
        else if (key == QLatin1StringView("discount"))
            _discount = JsonConvert::toInt32(it.value());
        else if (key == QLatin1StringView("enabled"))
            _enabled = looselyOne(it.value());
        else if (key == QLatin1StringView("liked"))
            _liked = JsonConvert::toFlag(it.value());
        else if (key == QLatin1StringView("pictures"))
            pictures = it.value();
    }
    // Runs after the loop because it needs the id for the log, and because its disabling must win
    // over an "enabled" member.
    readPictures(pictures);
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
    _pictures = pictures.toObject();
}

QString ItemVO::pictureAddress(PictureSize size) const
{
    // A missing size gives an undefined value, which is neither text nor object, so it ends as a
    // null address below.
    const QJsonValue entry = _pictures.value(kPictureKeys[static_cast<int>(size)]);
    // The form is told by "original" alone; an entry of the other form gives no address.
    if (_pictures.value(kPictureKeys[int(Size::Original)]).isString())
        return entry.isString() ? entry.toString() : QString();
    // Also reached when "original" is missing: text entries of other sizes then give no address.
    return entry.isObject() ? JsonConvert::toText(entry.toObject().value(QLatin1StringView("url"))) : QString();
}

QString ItemVO::presentAddress(PictureSize size) const
{
    // Turns an empty address into a null one, so the choosers need only isNull to know that they
    // must try the next size.
    QString address = pictureAddress(size);
    return address.isEmpty() ? QString() : address;
}

double ItemVO::price() const
{
    // In exactly this order and precision, so the price matches what the shop computes:
    // 4012 at 25 % is 4012 - floor(1002.9999999999999) = 3010.
    const double value = _priceValue;
    // The reduction is rounded down, not the price: 999 at 10 % takes off 99, not 99.9, and leaves
    // 900.
    return value - std::floor(value / 100.0 * _discount);
}

QString ItemVO::priceTitle() const
{
    // price() is already whole, so formatting without decimals loses nothing.
    return kRupee + CurrencyUtils::rupeeFormat(wholeDigits(price()));
}

QString ItemVO::previousPrice() const
{
    // Uses the price before the discount, and gives the same text as priceTitle when the discount
    // is 0.
    return kRupee + CurrencyUtils::rupeeFormat(wholeDigits(_priceValue));
}

QString ItemVO::itemCode() const
{
    return QStringLiteral("Item Code: ") + _id;
}

QString ItemVO::getSmallPictureURLByWidth(double width) const
{
    // Width 300 tries "100", then "240", then pictureURL(); width 400 starts at "240".
    QString address = width <= 320 ? presentAddress(Size::W100) : QString();
    if (address.isNull())
        address = presentAddress(Size::W240);
    return address.isNull() ? pictureURL() : address;
}

QString ItemVO::getPictureURLBasedOnScreenWidth(double width) const
{
    // Must stay in ascending order, since the first step that fits and has an address wins.
    static constexpr struct {
        Size size;
        double bound;
    } ladder[] = {
        { Size::W480, 480 }, { Size::W600, 600 }, { Size::W800, 800 }, { Size::W1080, 1080 }, { Size::W2048, 2048 },
    };
    for (const auto& step : ladder) {
        // Width 700 skips 480 and 600, then tries 800, 1080 and 2048 in turn. A width above 2048
        // skips every step and gets pictureURL().
        if (!(width <= step.bound))
            continue;
        QString address = presentAddress(step.size);
        if (!address.isNull())
            return address;
    }
    return pictureURL();
}

QString ItemVO::getBestPictureURL() const
{
    // Largest first, whatever the screen; "240" and "100" are not tried.
    for (Size size : { Size::W2048, Size::W1080, Size::W800, Size::W600, Size::W480 }) {
        QString address = presentAddress(size);
        if (!address.isNull())
            return address;
    }
    return pictureURL();
}

double ItemVO::calculateZoomFactor(int screenWidth, int textureWidth)
{
    // Avoids dividing by zero when a size is not known yet, and gives a neutral factor.
    if (screenWidth <= 0 || textureWidth <= 0)
        return 1.0;
    // Doubles keep the fraction in the divisions and avoid integer overflow in the products.
    const double screen = screenWidth;
    const double texture = textureWidth;
    // With a screen of 500, a texture of 3000 exceeds 2000 and gives 3000 / 1000 = 3, while one of
    // 1000 gives 2000 / 1000 = 2. A texture of exactly 2000 takes the second formula and gives 1,
    // the lowest result; just above that the factor jumps to slightly over 2.
    if (texture > 4.0 * screen)
        return texture / (2.0 * screen);
    return 4.0 * screen / texture;
}

ItemVOListPtr ItemVO::listFromJson(const QJsonValue& array)
{
    return JsonConvert::recordList<ItemVO>(array);
}

} // namespace dravik
