#pragma once

#include "dravik/model/api/ITextureLookup.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <memory>

namespace dravik {

// A catalogue category. A category list is a shared object: the history compares lists by pointer.
class CategoryVO {
public:
    static inline const QString CATEGORY_ALL = QStringLiteral("All items");
    static inline const QString MOCK_CATEGORY_ANY = QStringLiteral("Any category");
    // The main atlas picture of the "All items" entry.
    static inline const QString ALL_ITEMS_TEXTURE = QStringLiteral("all_items.jpg");

    explicit CategoryVO(const QJsonValue& category);

    static std::shared_ptr<CategoryVO> generateCategoryAny();
    // The virtual "All items" entry that heads every category list, with its atlas picture.
    static std::shared_ptr<CategoryVO> generateCategoryAll();
    static std::shared_ptr<CategoryVO> fromParams(const QString& id, const QString& title,
        const QString& pictureUrl = QString(), TexturePtr texture = {});
    // "All items" followed by one category per element of a JSON array, in order.
    static std::shared_ptr<QList<std::shared_ptr<CategoryVO>>> listWithAllItems(const QJsonValue& array);

    const QString& id() const { return _id; }
    const QString& title() const { return _title; }
    const QString& pictureUrl() const { return _pictureUrl; }
    const TexturePtr& texture() const { return _texture; }
    void setTexture(TexturePtr texture) { _texture = std::move(texture); }

    // Stands for no category filter.
    bool isVirtual = false;

private:
    CategoryVO() = default;

    QString _id;
    QString _title;
    QString _pictureUrl;
    TexturePtr _texture;
};

using CategoryVOPtr = std::shared_ptr<CategoryVO>;
using CategoryVOList = QList<CategoryVOPtr>;
using CategoryVOListPtr = std::shared_ptr<CategoryVOList>;

} // namespace dravik
