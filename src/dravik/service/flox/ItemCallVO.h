#pragma once

#include "platform/backend/Record.h"

#include <QString>

namespace dravik {

// A call request for an item, saved under an id the backend gives. Declared; nothing writes it.
class ItemCallVO : public platform::backend::Record {
public:
    QString recordClass() const override { return QStringLiteral("ItemCallVO"); }

    QString item_id;
    QString email;

protected:
    QJsonObject fields() const override
    {
        return { { QStringLiteral("item_id"), item_id }, { QStringLiteral("email"), email } };
    }
    void readFields(const QJsonObject& json) override
    {
        item_id = json.value(QStringLiteral("item_id")).toString();
        email = json.value(QStringLiteral("email")).toString();
    }
};

// An item request, the same two fields under its own class. Declared; nothing writes it.
class ItemRequestVO : public ItemCallVO {
public:
    QString recordClass() const override { return QStringLiteral("ItemRequestVO"); }
};

} // namespace dravik
