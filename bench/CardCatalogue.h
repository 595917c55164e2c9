#pragma once

// What the memory benchmarks share: the resident memory of this process, and a long run of
// cards whose pictures all have addresses of their own.
#include "PumpUntil.h"

#include "dravik/model/vo/ItemVO.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <malloc.h>
#include <unistd.h>

#include <memory>

// Resident memory of this process in bytes: what it holds, without the freed heap the allocator
// has not handed back yet.
inline double residentBytes()
{
    malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) : 0;
}

// The shop's first catalogue items, repeated as `count` cards whose pictures all have their own
// addresses (the stand-in draws the item's picture whatever the query).
inline dravik::ItemVOList distinctCards(const QString& restBase, int count)
{
    QNetworkAccessManager net;
    std::unique_ptr<QNetworkReply> reply(
        net.get(QNetworkRequest(QUrl(restBase + QStringLiteral("items?v=2&user_id=u1&skip=0&limit=40")))));
    pumpUntil([&] { return reply->isFinished(); });
    QJsonArray records;
    // The shop's enabled items whose pictures it serves (a few point at missing ones on purpose).
    for (const auto& record : QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("items")).toArray()) {
        const dravik::ItemVO item(record);
        if (item.enabled() && !QJsonDocument(record.toObject()).toJson().contains("/missing/"))
            records.append(record);
    }
    dravik::ItemVOList items;
    for (int i = 0; i < count && !records.isEmpty(); ++i) {
        QJsonObject record = records.at(i % records.size()).toObject();
        QJsonObject pictures = record.value(QStringLiteral("pictures")).toObject();
        const QString mark = QStringLiteral("?card=%1").arg(i);
        for (auto it = pictures.begin(); it != pictures.end(); ++it) {
            // Entries come as addresses or as objects with one.
            if (it.value().isObject()) {
                QJsonObject entry = it.value().toObject();
                entry.insert(QStringLiteral("url"), entry.value(QStringLiteral("url")).toString() + mark);
                it.value() = entry;
            } else {
                it.value() = it.value().toString() + mark;
            }
        }
        record.insert(QStringLiteral("pictures"), pictures);
        items.append(std::make_shared<dravik::ItemVO>(record));
    }
    return items;
}
