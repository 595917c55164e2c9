/*
 * Answers requests for pictures that exist as database rows rather than files. resolve() turns the
 * path into owner, motif, size and format; handle() then takes the encoded bytes from a cache, or
 * has PictureRenderer draw them and stores the result.
 */
#include "standin/Pictures.h"

#include "standin/Database.h"
#include "standin/PictureRenderer.h"
#include "standin/SampleData.h"
#include "standin/ServerContext.h"

#include <QBuffer>

namespace standin {

namespace {

// The limit is in bytes because handle() gives each entry its encoded size as cost. Past it,
// QCache drops the entries used least recently.
constexpr qsizetype CacheBytes = 64 * 1024 * 1024;

} // namespace

Pictures::Pictures(ServerContext& context)
    : _context(context)
    , _encoded(CacheBytes)
{
}

std::optional<Pictures::Picture> Pictures::resolve(const QStringList& path) const
{
    QString owner;
    QString key = QStringLiteral("original");
    QByteArray format = "JPEG";
    if (path.size() == 3 && (path.at(0) == QLatin1String("items") || path.at(0) == QLatin1String("widgets"))) {
        const QString file = path.at(2);
        if (!file.endsWith(QLatin1String(".jpg")))
            return std::nullopt;
        key = file.chopped(4);
        const QStringList& keys = path.at(0) == QLatin1String("items") ? SampleData::itemPictureKeys()
                                                                       : SampleData::widgetPictureKeys();
        if (!keys.contains(key))
            return std::nullopt;
        owner = path.at(0) + QLatin1Char('/') + path.at(1);
    } else if (path.size() == 2 && (path.at(0) == QLatin1String("cat") || path.at(0) == QLatin1String("brands"))) {
        owner = path.join(QLatin1Char('/'));
        // The file ending stays part of the owner here, unlike with items and widgets, so the
        // database row must carry it too.
        if (owner.endsWith(QLatin1String(".png")))
            format = "PNG";
    } else {
        return std::nullopt;
    }
    const QList<Database::Row> rows
        = _context.db->rows(QStringLiteral("SELECT motif, width, height FROM pictures WHERE owner = ?"), {owner});
    if (rows.isEmpty())
        return std::nullopt;
    const QSize original(rows.first().at(1).toInt(), rows.first().at(2).toInt());
    return Picture{owner, rows.first().at(0).toString(), SampleData::pictureSize(key, original), format};
}

Reply Pictures::handle(const Request& request, const QStringList& path)
{
    if (request.method != QLatin1String("GET"))
        return Reply::error(405, QStringLiteral("%1 is not allowed here").arg(request.method));
    const std::optional<Picture> picture = resolve(path);
    if (!picture)
        return Reply::error(404, QStringLiteral("no picture at %1").arg(QString::fromUtf8(request.rawPath)));
    if (picture->motif == QLatin1String("text"))
        return Reply::bytes("this is not a picture\n", "text/plain");
    const QString cacheKey = path.join(QLatin1Char('/'));
    const QByteArray type = picture->format == "PNG" ? "image/png" : "image/jpeg";
    if (const QByteArray* cached = _encoded.object(cacheKey))
        return Reply::bytes(*cached, type);

    // "items/A17" gives the seed "A17". The size key is not in it, so an item shows the same
    // drawing at each size.
    const QString seed = picture->owner.section(QLatin1Char('/'), 1);
    const QImage image = PictureRenderer::draw(picture->motif, seed, picture->size);
    auto encoded = std::make_unique<QByteArray>();
    QBuffer buffer(encoded.get());
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, picture->format.constData(), picture->format == "JPEG" ? 85 : -1);
    buffer.close();
    // The reply and the cost are taken before the insert: from then on the cache owns the bytes
    // and deletes them at once when they exceed its limit.
    const Reply reply = Reply::bytes(*encoded, type);
    const qsizetype cost = encoded->size();
    _encoded.insert(cacheKey, encoded.release(), cost);
    return reply;
}

} // namespace standin
