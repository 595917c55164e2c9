/*
 * Fills a name-sorted map with sub-textures cut from one shared picture, as described by XML. The
 * constructor runs parse() once, which passes each usable entry to addRegion(), the same path a
 * caller uses to add one by hand. Lookups read the map alone and leave it unchanged.
 */
#include "platform/display/TextureAtlas.h"

#include "platform/logging/Log.h"

#include <QXmlStreamReader>

namespace platform::display {

TextureAtlas::TextureAtlas(TexturePtr texture, const QByteArray& xml)
    : _texture(std::move(texture))
{
    if (!xml.isEmpty())
        parse(xml);
}

void TextureAtlas::parse(const QByteArray& xml)
{
    const auto& log = logging::Log::getLogger();
    QXmlStreamReader reader(xml);
    // Malformed XML puts the reader into its error state, which ends the loop; entries added
    // before that point stay in the map.
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement
            || reader.name() != QLatin1String("SubTexture"))
            continue;
        const auto a = reader.attributes();
        const QString name = a.value(QLatin1String("name")).toString();
        bool okX = false, okY = false, okW = false, okH = false;
        const QRectF region(a.value(QLatin1String("x")).toDouble(&okX),
            a.value(QLatin1String("y")).toDouble(&okY), a.value(QLatin1String("width")).toDouble(&okW),
            a.value(QLatin1String("height")).toDouble(&okH));
        if (name.isEmpty() || !(okX && okY && okW && okH) || region.width() < 0 || region.height() < 0) {
            log.warn(QStringLiteral("texture atlas: entry skipped, bad rectangle"), { name });
            continue;
        }
        if (a.value(QLatin1String("rotated")) == QLatin1String("true")) {
            log.warn(QStringLiteral("texture atlas: rotated entry skipped"), { name });
            continue;
        }
        std::optional<QRectF> frame;
        // The frame needs both sizes, while a missing frameX or frameY counts as 0. A frame
        // without a positive size is dropped and the entry is kept unframed.
        if (a.hasAttribute(QLatin1String("frameWidth")) && a.hasAttribute(QLatin1String("frameHeight"))) {
            const QRectF f(a.value(QLatin1String("frameX")).toDouble(),
                a.value(QLatin1String("frameY")).toDouble(), a.value(QLatin1String("frameWidth")).toDouble(),
                a.value(QLatin1String("frameHeight")).toDouble());
            if (f.width() > 0 && f.height() > 0)
                frame = f;
        }
        if (_texture) {
            const QRectF bounds(0, 0, _texture->width(), _texture->height());
            // Touching the edge is allowed: in a picture 256 wide, x=206 with width 50 fits and
            // x=207 does not. contains() is also false for a zero width or height, so such entries
            // end here.
            if (!bounds.contains(region)) {
                log.warn(QStringLiteral("texture atlas: entry skipped, outside the picture"), { name });
                continue;
            }
        }
        addRegion(name, region, frame);
    }
    if (reader.hasError())
        log.error(QStringLiteral("texture atlas: bad description"), { reader.errorString() });
}

TexturePtr TextureAtlas::getTexture(const QString& name) const
{
    return _textures.value(name);
}

std::vector<TexturePtr> TextureAtlas::getTextures(const QString& prefix) const
{
    std::vector<TexturePtr> out;
    // Order is that of string comparison, so "frame_10" comes before "frame_2"; numbered frames
    // need leading zeros to play in sequence. An empty prefix matches every name.
    for (auto it = _textures.constBegin(); it != _textures.constEnd(); ++it)
        if (it.key().startsWith(prefix))
            out.push_back(it.value());
    return out;
}

QStringList TextureAtlas::getNames(const QString& prefix) const
{
    QStringList out;
    for (auto it = _textures.constBegin(); it != _textures.constEnd(); ++it)
        if (it.key().startsWith(prefix))
            out << it.key();
    return out;
}

void TextureAtlas::addRegion(const QString& name, const QRectF& region, const std::optional<QRectF>& frame)
{
    if (!_texture)
        return;
    // A name already present is replaced, so the last of several duplicates wins.
    _textures.insert(name, Texture::fromTexture(_texture, region, frame));
}

void TextureAtlas::removeRegion(const QString& name)
{
    _textures.remove(name);
}

void TextureAtlas::dispose()
{
    _textures.clear();
    // Disposal goes to the root picture, so it also affects textures outside this atlas that share
    // that root.
    if (_texture)
        _texture->root()->dispose();
}

} // namespace platform::display
