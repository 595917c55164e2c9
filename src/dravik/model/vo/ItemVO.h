#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <memory>

namespace dravik {

// One catalogue item as the server's item object describes it. Items are shared objects: every
// list, event and history entry holds the same ItemVO, and "the same item" means the same pointer.
class ItemVO {
public:
    // Picture widths in pixels, and the full-size picture.
    enum class PictureSize { W100, W240, W480, W600, W800, W1080, W2048, Original };
    static constexpr int PictureSizeCount = 8;

    explicit ItemVO(const QJsonValue& item);
    // One item per element of a JSON array, in order, disabled ones included.
    static std::shared_ptr<QList<std::shared_ptr<ItemVO>>> listFromJson(const QJsonValue& array);

    const QString& id() const { return _id; }
    const QString& title() const { return _title; }
    const QString& description() const { return _description; }
    qint32 discount() const { return _discount; }
    bool enabled() const { return _enabled; }
    bool liked() const { return _liked; }
    void setLiked(bool liked) { _liked = liked; }

    // The full-size address; null when there is none.
    QString pictureURL() const { return pictureAddress(PictureSize::Original); }
    // The address of one size; null when the item has none for it. The picture entries are kept as
    // the reply gave them and read when asked: most items of a long list never show most sizes.
    QString pictureAddress(PictureSize size) const;

    // The price after the discount, a whole number held in a double.
    double price() const;
    // "₹" and the final price with Indian grouping, and the same for the price before the discount.
    QString priceTitle() const;
    QString previousPrice() const;
    QString itemCode() const;

    QString getSmallPictureURLByWidth(double width) const;
    QString getPictureURLBasedOnScreenWidth(double width) const;
    QString getBestPictureURL() const;

    // The scale at which the zoom view shows the picture fully zoomed in. A degenerate size (zero or
    // negative) gives 1.
    static double calculateZoomFactor(int screenWidth, int textureWidth);

private:
    // The address of a size when it is present, neither none nor empty; null otherwise.
    QString presentAddress(PictureSize size) const;
    void readPictures(const QJsonValue& pictures);

    QString _id;
    QString _title;
    QString _description;
    qint32 _priceValue = 0;
    qint32 _discount = 0;
    bool _enabled = false;
    bool _liked = false;
    // The picture entries as the reply gave them.
    QJsonObject _pictures;
};

using ItemVOPtr = std::shared_ptr<ItemVO>;
using ItemVOList = QList<ItemVOPtr>;
using ItemVOListPtr = std::shared_ptr<ItemVOList>;

} // namespace dravik
