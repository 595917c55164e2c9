/*
 * Parses the JSON manifest into a Manifest whose entries have passed the checks the later steps
 * rely on. Atlases are read before textures, because each texture must name an atlas already in
 * the list. The helpers report a bad value through fail(), so loading stops at the first problem
 * and no partly filled manifest is returned.
 */
#include "Fail.h"
#include "Manifest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <stdexcept>

namespace packer {
namespace {

// Accepts whole numbers only: for 12.5 toInt() falls back to 0, which differs from the double,
// while 12.0 passes. A missing key is not a double and is refused as well.
int positiveInt(const QJsonObject& o, const QString& key, const QString& where)
{
    const QJsonValue v = o.value(key);
    if (!v.isDouble() || v.toDouble() != double(v.toInt()) || v.toInt() <= 0)
        fail(QStringLiteral("%1: \"%2\" must be a positive integer").arg(where, key));
    return v.toInt();
}

// The exact count is enforced here, so callers can index the result without checking its length.
// Zero is allowed, unlike in positiveInt, because a grid may begin at the texture's edge.
QList<int> intArray(const QJsonValue& v, qsizetype count, const QString& where)
{
    const QJsonArray a = v.toArray();
    if (!v.isArray() || a.size() != count)
        fail(QStringLiteral("%1: expected %2 integers").arg(where).arg(count));
    QList<int> out;
    for (const QJsonValue& e : a) {
        if (!e.isDouble() || e.toDouble() != double(e.toInt()) || e.toInt() < 0)
            fail(QStringLiteral("%1: grid values must be non-negative integers").arg(where));
        out.append(e.toInt());
    }
    return out;
}

// Needs the size and both grids to be filled in already. Offsets cannot be negative here, since
// intArray has refused such values.
void checkGrids(const TextureEntry& t)
{
    const QString where = t.name;
    if (t.scale9 && t.scale3)
        fail(where + QStringLiteral(": a texture has one grid, not both"));
    // In a 10x10 texture, the grid 0, 0, 9, 9 passes and leaves one pixel at the right and bottom;
    // 2, 2, 8, 6 fails because 2 + 8 reaches the width of 10.
    if (t.scale9) {
        const QRect& g = *t.scale9;
        // Every region of the nine must be able to exist: the right column and bottom row keep at
        // least one pixel, and the centre is not empty.
        if (g.width() <= 0 || g.height() <= 0 || g.x() + g.width() >= t.size.width()
            || g.y() + g.height() >= t.size.height())
            fail(where + QStringLiteral(": scale9 grid does not fit inside the texture"));
    }
    if (t.scale3) {
        // The right part gets what remains: in a texture 10 wide, 3 and 3 leave 4, while 5 and 5
        // leave nothing and are refused. The left part may be 0 wide.
        const auto [first, second] = *t.scale3;
        if (second <= 0 || first + second >= t.size.width())
            fail(where + QStringLiteral(": scale3 grid does not fit inside the texture"));
    }
}

} // namespace

Manifest Manifest::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read manifest %1").arg(path));
    QJsonParseError error{};
    // A document whose root is an array parses without error, so the object test is needed besides
    // the error code.
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        fail(QStringLiteral("%1: not a JSON object (%2)").arg(path, error.errorString()));
    const QJsonObject root = doc.object();
    const QDir base = QFileInfo(path).absoluteDir();

    Manifest m;
    // Without the key the default padding stays; an explicit 0 is refused.
    if (root.contains(QStringLiteral("padding")))
        m.padding = positiveInt(root, QStringLiteral("padding"), QStringLiteral("manifest"));

    const QJsonObject atlases = root.value(QStringLiteral("atlases")).toObject();
    if (atlases.isEmpty())
        fail(QStringLiteral("manifest: no atlases"));
    for (auto it = atlases.begin(); it != atlases.end(); ++it) {
        const QJsonObject o = it.value().toObject();
        AtlasSpec a;
        a.id = it.key();
        a.image = o.value(QStringLiteral("image")).toString();
        a.description = o.value(QStringLiteral("description")).toString();
        a.width = positiveInt(o, QStringLiteral("width"), QStringLiteral("atlas ") + a.id);
        if (a.image.isEmpty() || a.description.isEmpty())
            fail(QStringLiteral("atlas %1: \"image\" and \"description\" are required").arg(a.id));
        m.atlases.append(a);
    }

    // Names must be unique across the whole manifest, even between textures of different atlases.
    QSet<QString> names;
    for (const QJsonValue& v : root.value(QStringLiteral("textures")).toArray()) {
        const QJsonObject o = v.toObject();
        TextureEntry t;
        t.name = o.value(QStringLiteral("name")).toString();
        if (t.name.isEmpty())
            fail(QStringLiteral("manifest: a texture without a name"));
        if (names.contains(t.name))
            fail(QStringLiteral("manifest: texture %1 listed twice").arg(t.name));
        names.insert(t.name);
        const QString source = o.value(QStringLiteral("source")).toString();
        if (source.isEmpty())
            fail(t.name + QStringLiteral(": no source"));
        // Sources are resolved against the manifest's folder. The file itself is not opened here,
        // so a missing drawing shows up only when it is rendered.
        t.source = base.absoluteFilePath(source);
        t.atlas = o.value(QStringLiteral("atlas")).toString();
        const bool knownAtlas = std::any_of(m.atlases.cbegin(), m.atlases.cend(),
                                            [&](const AtlasSpec& a) { return a.id == t.atlas; });
        if (!knownAtlas)
            fail(QStringLiteral("%1: unknown atlas \"%2\"").arg(t.name, t.atlas));
        t.size = QSize(positiveInt(o, QStringLiteral("width"), t.name),
                       positiveInt(o, QStringLiteral("height"), t.name));
        // Testing for the key rather than its value means that a null grid is refused instead of
        // being taken as no grid.
        if (o.contains(QStringLiteral("scale9"))) {
            const QList<int> g = intArray(o.value(QStringLiteral("scale9")), 4, t.name + QStringLiteral(" scale9"));
            t.scale9 = QRect(g[0], g[1], g[2], g[3]);
        }
        if (o.contains(QStringLiteral("scale3"))) {
            const QList<int> g = intArray(o.value(QStringLiteral("scale3")), 2, t.name + QStringLiteral(" scale3"));
            t.scale3 = std::make_pair(g[0], g[1]);
        }
        checkGrids(t);
        m.textures.append(t);
    }
    // A missing or non-array texture list reads as empty and ends here.
    if (m.textures.isEmpty())
        fail(QStringLiteral("manifest: no textures"));
    return m;
}

} // namespace packer
