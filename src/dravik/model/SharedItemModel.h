#pragma once

#include "dravik/model/api/ISharedItemModel.h"

#include <QString>

namespace dravik {

// The item being shared: its id, picture address and description as the title.
class SharedItemModel : public ISharedItemModel {
public:
    QString id() const override { return _id; }
    void setId(const QString& id) override { _id = id; }
    QString url() const override { return _url; }
    void setUrl(const QString& url) override { _url = url; }
    QString title() const override { return _title; }
    void setTitle(const QString& title) override { _title = title; }

private:
    QString _id;
    QString _url;
    QString _title;
};

} // namespace dravik
