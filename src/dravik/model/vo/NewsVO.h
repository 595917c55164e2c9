#pragma once

#include <QJsonArray>
#include <QString>

#include <memory>

namespace dravik {

// The content of one news widget, as the news screen shows it.
class NewsVO {
public:
    QString title;
    QString text;
    // Picture entries, passed on as the reply gave them.
    QJsonArray images;
    QString link;
};

using NewsVOPtr = std::shared_ptr<NewsVO>;

} // namespace dravik
