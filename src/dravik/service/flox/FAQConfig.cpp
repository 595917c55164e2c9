/*
 * Moves the FAQ document between a record's jsonData member and the one JSON key that carries it,
 * and builds a sample document. The sample is assembled from the inside out: element makes a
 * styled text, block groups elements under an id, and sampleDocument joins two blocks, which
 * generateMockFaq then wraps in a record.
 */
#include "dravik/service/flox/FAQConfig.h"

#include <QJsonArray>

namespace dravik {

namespace {

// Shared by fields and readFields, so the key written and the key read cannot drift apart.
const QString JsonDataKey = QStringLiteral("jsonData");

QJsonObject element(const char* style, const QString& data)
{
    return { { QStringLiteral("style"), QLatin1String(style) }, { QStringLiteral("data"), data } };
}

QJsonObject block(const char* id, const QJsonArray& content)
{
    return { { QStringLiteral("id"), QLatin1String(id) }, { QStringLiteral("content"), content } };
}

} // namespace

QJsonObject FAQConfig::fields() const
{
    return { { JsonDataKey, jsonData } };
}

// A missing key, or a value that is not an object, gives an empty object here instead of an error.
// FloxWrapper::getFaqJSON relies on this: it tests jsonData for emptiness and reports the load as
// failed.
void FAQConfig::readFields(const QJsonObject& json)
{
    jsonData = json.value(JsonDataKey).toObject();
}

QJsonObject FAQConfig::sampleDocument()
{
    const QJsonArray about {
        element("title", QStringLiteral("About Parvel")),
        element("subtitle", QStringLiteral("Who we are")),
        element("text", QStringLiteral("Parvel brings fine jewellery from trusted makers into one catalogue that "
                                       "fits in your hand.")),
        element("subtitle", QStringLiteral("How to order")),
        element("text", QStringLiteral("Call us, pay on delivery or pay online with a card: every piece comes with "
                                       "its certificate and our guarantees.")),
    };
    // The data of the "list" element below. That element is written out by hand because element()
    // takes a single text as data and has no place for a title.
    const QJsonArray lines { QStringLiteral("Reach buyers across the country"),
                             QStringLiteral("Show every piece in high detail"),
                             QStringLiteral("Run your own special offers"),
                             QStringLiteral("Hand out discount coupons"),
                             QStringLiteral("Get orders by phone and online"),
                             QStringLiteral("Leave delivery to us"),
                             QStringLiteral("See what buyers like"),
                             QStringLiteral("Pay no listing fees") };
    const QJsonArray partners {
        element("title", QStringLiteral("Partnerships with brands")),
        element("text", QStringLiteral("We work with jewellery brands that share our care for quality.")),
        element("text", QStringLiteral("Write to us to see your collection in the catalogue.")),
        QJsonObject { { QStringLiteral("style"), QStringLiteral("list") },
                      { QStringLiteral("title"), QStringLiteral("Why partner with us") },
                      { QStringLiteral("data"), lines } },
    };
    return { { QStringLiteral("id"), QStringLiteral("faq") },
             { QStringLiteral("blocks"), QJsonArray { block("about", about), block("partners", partners) } } };
}

// Each call builds a new record, so changing one result does not affect another.
std::shared_ptr<FAQConfig> FAQConfig::generateMockFaq()
{
    auto faq = std::make_shared<FAQConfig>();
    faq->setId(RECORD_ID);
    faq->setAccessRights(QStringLiteral("r"));
    faq->jsonData = sampleDocument();
    return faq;
}

} // namespace dravik
