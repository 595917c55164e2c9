#pragma once

#include <QJsonObject>
#include <QString>

#include <memory>

namespace dravik {

// The part every home page widget record shares: its type, its title and the object it came from.
class HomePageWidgetVO {
public:
    static inline const QString WIDGET_ITEMS_LIST = QStringLiteral("itemslist");
    static inline const QString WIDGET_SPECIAL_OFFER = QStringLiteral("specialoffer");
    static inline const QString WIDGET_CATEGORIES = QStringLiteral("categories");
    static inline const QString WIDGET_DISCOUNT = QStringLiteral("discount");
    static inline const QString WIDGET_NEWS = QStringLiteral("news");

    virtual ~HomePageWidgetVO() = default;

    const QString& type() const { return _type; }
    const QString& label() const { return _label; }
    const QJsonObject& widgetData() const { return _widgetData; }

protected:
    explicit HomePageWidgetVO(const QJsonObject& widget);

private:
    QString _type;
    QString _label;
    QJsonObject _widgetData;
};

using HomePageWidgetVOPtr = std::shared_ptr<HomePageWidgetVO>;

} // namespace dravik
