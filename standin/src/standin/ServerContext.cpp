/*
 * Supplies the current time and turns stored text into reply data with the server's origin filled
 * in.
 */
#include "standin/ServerContext.h"

#include "standin/SampleData.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

namespace standin {

qint64 StandinOptions::nowMs() const
{
    return clock ? clock() : QDateTime::currentMSecsSinceEpoch();
}

QByteArray ServerContext::withOrigin(QByteArray stored) const
{
    return stored.replace(SampleData::OriginMark, origin.toUtf8());
}

QJsonValue ServerContext::storedJson(const QVariant& text) const
{
    // The origin goes in before parsing, which fills marks at any depth. Text that is not a JSON
    // array or object ends as Undefined.
    const QJsonDocument doc = QJsonDocument::fromJson(withOrigin(text.toByteArray()));
    if (doc.isArray())
        return doc.array();
    if (doc.isObject())
        return doc.object();
    return QJsonValue(QJsonValue::Undefined);
}

} // namespace standin
