/*
 * Builds brand records from JSON or from given values.
 */
#include "dravik/model/vo/BrandVO.h"

#include "dravik/util/JsonConvert.h"

#include <QJsonObject>

namespace dravik {

BrandVO::BrandVO(const QJsonValue& brand)
{
    // A value that is not an object turns into an empty one, so the fields are then read from
    // undefined values.
    const QJsonObject object = brand.toObject();
    _id = JsonConvert::toText(object.value(QLatin1StringView("id")));
    _title = JsonConvert::toText(object.value(QLatin1StringView("name")));
    _imageURL = JsonConvert::toText(object.value(QLatin1StringView("image")));
}

BrandVOPtr BrandVO::fromParams(const QString& id, const QString& title, const QString& imageURL)
{
    // The default constructor is private, which rules out make_shared here.
    BrandVOPtr brand(new BrandVO());
    brand->_id = id;
    brand->_title = title;
    brand->_imageURL = imageURL;
    return brand;
}

BrandVOPtr BrandVO::generateBrandAny()
{
    BrandVOPtr brand = fromParams(MOCK_BRAND_ANY, MOCK_BRAND_ANY);
    // Marks the entry as a placeholder, not a catalogue brand.
    brand->isVirtual = true;
    return brand;
}

BrandVOListPtr BrandVO::listFromJson(const QJsonValue& array)
{
    return JsonConvert::recordList<BrandVO>(array);
}

} // namespace dravik
