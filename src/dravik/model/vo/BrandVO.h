/*
 * Describes a brand record whose id, title and picture address are fixed once a factory or the
 * JSON constructor has filled them. Only the virtual flag can be changed later.
 */
#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>

#include <memory>

namespace dravik {

class BrandVO {
public:
    // Serves as both id and title of the placeholder brand, so test isVirtual before using an id
    // as a real one.
    static inline const QString MOCK_BRAND_ANY = QStringLiteral("Any brand");

    explicit BrandVO(const QJsonValue& brand);

    static std::shared_ptr<BrandVO> generateBrandAny();
    static std::shared_ptr<BrandVO> fromParams(const QString& id, const QString& title,
        const QString& imageURL = QString());
    // One brand per element of a JSON array, in order.
    static std::shared_ptr<QList<std::shared_ptr<BrandVO>>> listFromJson(const QJsonValue& array);

    const QString& id() const { return _id; }
    const QString& title() const { return _title; }
    const QString& imageURL() const { return _imageURL; }

    // Stands for no brand filter.
    bool isVirtual = false;

private:
    BrandVO() = default;

    QString _id;
    QString _title;
    QString _imageURL;
};

using BrandVOPtr = std::shared_ptr<BrandVO>;
using BrandVOList = QList<BrandVOPtr>;
using BrandVOListPtr = std::shared_ptr<BrandVOList>;

} // namespace dravik
