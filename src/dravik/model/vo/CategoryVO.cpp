/*
 * Builds category records from JSON or from given values, and puts the virtual "All items" entry
 * at the head of a parsed list. Parsed categories carry a picture address, while the virtual one
 * carries an atlas texture.
 */
#include "dravik/model/vo/CategoryVO.h"

#include "dravik/util/JsonConvert.h"

#include <QJsonObject>

namespace dravik {

CategoryVO::CategoryVO(const QJsonValue& category)
{
    const QJsonObject object = category.toObject();
    _id = JsonConvert::toText(object.value(QLatin1StringView("id")));
    _title = JsonConvert::toText(object.value(QLatin1StringView("name")));
    _pictureUrl = JsonConvert::toText(object.value(QLatin1StringView("url")));
}

CategoryVOPtr CategoryVO::fromParams(const QString& id, const QString& title, const QString& pictureUrl,
    TexturePtr texture)
{
    CategoryVOPtr category(new CategoryVO());
    category->_id = id;
    category->_title = title;
    category->_pictureUrl = pictureUrl;
    category->_texture = std::move(texture);
    return category;
}

CategoryVOPtr CategoryVO::generateCategoryAny()
{
    CategoryVOPtr category = fromParams(MOCK_CATEGORY_ANY, MOCK_CATEGORY_ANY);
    category->isVirtual = true;
    return category;
}

CategoryVOPtr CategoryVO::generateCategoryAll()
{
    // The texture is looked up once, at creation. If no lookup is installed by then it stays null
    // until setTexture supplies one.
    CategoryVOPtr category
        = fromParams(CATEGORY_ALL, CATEGORY_ALL, QString(), MainAtlasTextures::getTexture(ALL_ITEMS_TEXTURE));
    category->isVirtual = true;
    return category;
}

CategoryVOListPtr CategoryVO::listWithAllItems(const QJsonValue& array)
{
    CategoryVOListPtr list = JsonConvert::recordList<CategoryVO>(array);
    // Index 0 is therefore the virtual entry, and the parsed categories start at 1.
    list->prepend(generateCategoryAll());
    return list;
}

} // namespace dravik
