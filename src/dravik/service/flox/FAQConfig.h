#pragma once

#include "platform/backend/Record.h"

#include <QJsonObject>

#include <memory>

namespace dravik {

// The FAQ, record "faq_config"; only ever read. jsonData is the FAQ document: "id" and "blocks",
// each block "id" and "content", each element "style" ("title", "subtitle", "text" or "list")
// and "data" (a text, or for a list an array of texts shown under its "title").
class FAQConfig : public platform::backend::Record {
public:
    static inline const QString RECORD_ID = QStringLiteral("faq_config");

    QString recordClass() const override { return QStringLiteral("FAQConfig"); }

    QJsonObject jsonData;

    // A built-in sample document (id "faq") as a record every player may read. Nothing calls it.
    static std::shared_ptr<FAQConfig> generateMockFaq();
    static QJsonObject sampleDocument();

protected:
    QJsonObject fields() const override;
    void readFields(const QJsonObject& json) override;
};

using FAQConfigPtr = std::shared_ptr<FAQConfig>;

} // namespace dravik
