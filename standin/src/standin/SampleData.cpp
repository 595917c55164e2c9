/*
 * Turns the JSON sample data built in as resources into database rows, and holds the price and
 * picture-size arithmetic that goes with it. ensureCatalogue creates the tables and, while the
 * catalogue row in meta is absent, runs a Seeder, which acts on the "$" directives to fill the
 * link tables and register pictures. Categories are seeded before items and both before the home
 * page, because the later steps look up what the earlier ones kept in memory. applyItemsVariant
 * changes item rows that seeding has already written, so it has to come after ensureCatalogue.
 */
#include "standin/SampleData.h"

#include "standin/Database.h"
#include "standin/Http.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSize>

#include <cmath>
#include <limits>

namespace standin {

namespace {

// Stored in meta as the last write of seeding. ensureCatalogue tests only that the row exists,
// whatever number it holds.
constexpr int CatalogueVersion = 1;

// Run in full on each ensureCatalogue call, so every statement must be harmless when its object
// already exists. For the same reason an edited column list has no effect on a database that
// already has the table.
const char* Schema[] = {
    "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT)",
    "CREATE TABLE IF NOT EXISTS brands (pos INTEGER PRIMARY KEY, json TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS categories (pos INTEGER PRIMARY KEY, id TEXT NOT NULL, json TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS items (id TEXT PRIMARY KEY, pos INTEGER NOT NULL UNIQUE,"
    " final_price INTEGER NOT NULL, brand_id TEXT, json TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS item_categories (item_id TEXT NOT NULL, category_id TEXT NOT NULL,"
    " PRIMARY KEY (item_id, category_id))",
    "CREATE TABLE IF NOT EXISTS item_collections (item_id TEXT NOT NULL, collection_id TEXT NOT NULL,"
    " PRIMARY KEY (item_id, collection_id))",
    "CREATE TABLE IF NOT EXISTS pictures (owner TEXT PRIMARY KEY, motif TEXT NOT NULL,"
    " width INTEGER NOT NULL, height INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS coupons (code TEXT PRIMARY KEY, coupon_id TEXT, json TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS homepage (variant TEXT PRIMARY KEY, body TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS likes (seq INTEGER PRIMARY KEY AUTOINCREMENT, user_id TEXT NOT NULL,"
    " item_id TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS orders (seq INTEGER PRIMARY KEY AUTOINCREMENT, order_id TEXT UNIQUE,"
    " item_id TEXT, user_id TEXT, price TEXT, body TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS calls (seq INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS user_details (user_id TEXT PRIMARY KEY, fields TEXT NOT NULL)",
    // Item pages filter on these; without them each page reads the whole catalogue.
    "CREATE INDEX IF NOT EXISTS item_categories_by_category ON item_categories (category_id, item_id)",
    "CREATE INDEX IF NOT EXISTS item_collections_by_collection ON item_collections (collection_id, item_id)",
    "CREATE INDEX IF NOT EXISTS items_by_brand ON items (brand_id, pos)",
    "CREATE INDEX IF NOT EXISTS items_by_price ON items (final_price)",
    "CREATE INDEX IF NOT EXISTS likes_by_user ON likes (user_id, item_id)",
};

// Ids may be written as numbers or as texts in the data; both become the same text here, so 1024
// and "1024" match. 17 significant digits are enough to keep any double exact. Values of another
// type give an empty text.
QString text(const QJsonValue& value)
{
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    return value.toString();
}

// Only arrays and objects are meaningful here: a plain number, text or null is taken as an empty
// object and gives "{}".
QByteArray compact(const QJsonValue& value)
{
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

// Looks at the top level only; a nested object is copied whole, whatever its keys.
QJsonObject withoutDirectives(const QJsonObject& object)
{
    QJsonObject wire;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.key().startsWith(QLatin1Char('$')))
            wire.insert(it.key(), it.value());
    }
    return wire;
}

// Reads a [width, height] pair. A missing value, or an array of any other length, gives the
// fallback.
QSize sizeOf(const QJsonValue& value, QSize fallback)
{
    const QJsonArray pair = value.toArray();
    if (pair.size() != 2)
        return fallback;
    return {pair.at(0).toInt(), pair.at(1).toInt()};
}

// Builds a "pictures" object, or a picture entry, from its "$pictures"/"$picture" directive.
QJsonObject pictureObject(const QString& base, const QStringList& keys, const QJsonObject& spec, QSize original)
{
    const QString form = spec.value(QStringLiteral("form")).toString();
    QStringList chosen = keys;
    if (spec.contains(QStringLiteral("keys"))) {
        chosen.clear();
        for (const QJsonValue& k : spec.value(QStringLiteral("keys")).toArray())
            chosen.append(k.toString());
    }
    // The order matters: "keys" replaces the default list first, then "omit" takes entries away
    // from whichever list resulted.
    for (const QJsonValue& omitted : spec.value(QStringLiteral("omit")).toArray())
        chosen.removeAll(omitted.toString());
    // This form overrides both "keys" and "omit", so the result has exactly one entry.
    if (form == QLatin1String("original"))
        chosen = {QStringLiteral("original")};

    QJsonObject pictures;
    for (const QString& key : chosen) {
        const QString url = base + key + QStringLiteral(".jpg");
        if (form == QLatin1String("object")) {
            pictures.insert(key, QJsonObject{{"url", url}});
        } else if (form == QLatin1String("objects")) {
            // The stated size comes from the same pictureSize rule as elsewhere, so "2048" of a
            // 1600x1600 original is described as 1600x1600.
            const QSize size = SampleData::pictureSize(key, original);
            pictures.insert(key, QJsonObject{{"url", url}, {"w", size.width()}, {"h", size.height()}});
        } else if (form == QLatin1String("original-object") && key == QLatin1String("original")) {
            // In this form only the "original" entry is an object; the other keys fall through to
            // plain addresses.
            pictures.insert(key, QJsonObject{{"url", url}});
        } else {
            // Also the result for an absent or unlisted form, which includes "broken".
            pictures.insert(key, url);
        }
    }
    return pictures;
}

// Writes the catalogue once and keeps copies of what it wrote for cross-references. It is made for
// a single run: the rows go in with plain INSERTs, so a second run would collide with the primary
// keys, starting with pos 0 in brands.
class Seeder {
public:
    explicit Seeder(Database& db) : _db(db) {}

    void run()
    {
        seedBrands();
        seedCategories();
        seedItems();
        seedCoupons();
        seedHomePage();
        _db.exec(QStringLiteral("INSERT OR REPLACE INTO meta (key, value) VALUES ('catalogue', ?)"),
                 {CatalogueVersion});
    }

private:
    // Replaces an earlier row of the same owner, since several home page variants may refer to one
    // widget picture; the last size given wins.
    void addPicture(const QString& owner, const QString& motif, QSize size)
    {
        _db.exec(QStringLiteral("INSERT OR REPLACE INTO pictures (owner, motif, width, height) VALUES (?, ?, ?, ?)"),
                 {owner, motif, size.width(), size.height()});
    }

    // Gives the part after the image root, so "{S}/img/a/1.jpg" becomes "a/1.jpg". Any other
    // address gives an empty text, which callers take to mean that there is no picture to
    // register.
    static QString ownerOfUrl(const QString& url)
    {
        const QString prefix = QStringLiteral("{S}/img/");
        return url.startsWith(prefix) ? url.mid(prefix.size()) : QString();
    }

    void seedBrands()
    {
        int pos = 0;
        for (const QJsonValue& v : SampleData::load(QStringLiteral("brands")).toArray()) {
            const QJsonObject brand = v.toObject();
            _db.exec(QStringLiteral("INSERT INTO brands (pos, json) VALUES (?, ?)"), {pos++, compact(withoutDirectives(brand))});
            const QString owner = ownerOfUrl(brand.value(QStringLiteral("image")).toString());
            if (!owner.isEmpty())
                addPicture(owner, QStringLiteral("logo"), {320, 320});
        }
    }

    void seedCategories()
    {
        int pos = 0;
        for (const QJsonValue& v : SampleData::load(QStringLiteral("categories")).toArray()) {
            const QJsonObject category = v.toObject();
            const QString id = text(category.value(QStringLiteral("id")));
            const QJsonObject wire = withoutDirectives(category);
            _db.exec(QStringLiteral("INSERT INTO categories (pos, id, json) VALUES (?, ?, ?)"), {pos++, id, compact(wire)});
            _categories.insert(id, wire);
            _categoryOrder.append(id);
            const QString motif = category.value(QStringLiteral("$motif")).toString(QStringLiteral("ring"));
            // Recorded before the picture checks below, so items can take their motif from a
            // category that has no picture itself.
            _motifs.insert(id, motif);
            const QString picture = category.value(QStringLiteral("$picture")).toString();
            const QString owner = ownerOfUrl(category.value(QStringLiteral("url")).toString());
            // With "none" the category keeps its address on the wire, but no picture is registered
            // for it.
            if (owner.isEmpty() || picture == QLatin1String("none"))
                continue;
            // "text" changes only the category's own picture; its items still use the motif
            // recorded above.
            addPicture(owner, picture == QLatin1String("text") ? QStringLiteral("text") : motif, {600, 600});
        }
    }

    void seedItems()
    {
        int pos = 0;
        for (const QJsonValue& v : SampleData::load(QStringLiteral("items")).toArray()) {
            const QJsonObject item = v.toObject();
            const QString id = text(item.value(QStringLiteral("id")));
            const QStringList categories = strings(item.value(QStringLiteral("$categories")));
            QJsonObject wire = withoutDirectives(item);
            const QSize original = sizeOf(item.value(QStringLiteral("$pictureSize")), {1600, 1600});
            const QJsonObject spec = item.value(QStringLiteral("$pictures")).toObject();
            // Without a "$pictures" directive, or with an empty one, the item keeps whatever
            // "pictures" value the data gives it, and no picture row is added.
            if (!spec.isEmpty()) {
                // A broken item still gets a full set of addresses, but they lie under "missing"
                // and no picture is registered for them.
                const bool broken = spec.value(QStringLiteral("form")).toString() == QLatin1String("broken");
                const QString folder = broken ? QStringLiteral("missing") : QStringLiteral("items");
                // Both markers are filled by one arg call, so percent sequences in the encoded id
                // are not mistaken for markers. The pictures row below is keyed by the id as it
                // stands, not by its encoded form.
                const QString base = QStringLiteral("{S}/img/%1/%2/").arg(folder, QString::fromLatin1(encodeComponent(id)));
                wire.insert(QStringLiteral("pictures"), pictureObject(base, SampleData::itemPictureKeys(), spec, original));
                // The first listed category decides the motif; an item with no category, or an
                // unknown one, gets a ring.
                if (!broken)
                    addPicture(QStringLiteral("items/") + id, _motifs.value(categories.value(0), QStringLiteral("ring")), original);
            }
            // final_price and brand_id repeat facts about the item in columns of their own, so
            // that queries can use the indexes on them. The price is worked out from the same
            // object that is stored.
            _db.exec(QStringLiteral("INSERT INTO items (id, pos, final_price, brand_id, json) VALUES (?, ?, ?, ?, ?)"),
                     {id, pos++, SampleData::finalPrice(wire), item.value(QStringLiteral("$brand")).toString(), compact(wire)});
            // The item and category together form the primary key, so the data must not list a
            // category twice for one item. The same holds for collections.
            for (const QString& category : categories)
                _db.exec(QStringLiteral("INSERT INTO item_categories (item_id, category_id) VALUES (?, ?)"), {id, category});
            for (const QString& collection : strings(item.value(QStringLiteral("$collections"))))
                _db.exec(QStringLiteral("INSERT INTO item_collections (item_id, collection_id) VALUES (?, ?)"), {id, collection});
            _items.insert(id, wire);
        }
    }

    void seedCoupons()
    {
        for (const QJsonValue& v : SampleData::load(QStringLiteral("coupons")).toArray()) {
            const QJsonObject coupon = v.toObject();
            const QJsonValue couponId = coupon.value(QStringLiteral("reply")).toObject().value(QStringLiteral("coupon_id"));
            // Unlike brands and items, a coupon is stored whole, directives included. A reply
            // without "coupon_id" gives an invalid QVariant, while one that is present but null
            // gives an empty text.
            _db.exec(QStringLiteral("INSERT INTO coupons (code, coupon_id, json) VALUES (?, ?, ?)"),
                     {coupon.value(QStringLiteral("code")).toString(), couponId.isUndefined() ? QVariant() : QVariant(text(couponId)),
                      compact(coupon)});
        }
    }

    void seedHomePage()
    {
        const QJsonObject variants = SampleData::load(QStringLiteral("homepage")).toObject();
        for (auto it = variants.begin(); it != variants.end(); ++it) {
            const QJsonValue raw = it.value().toObject().value(QStringLiteral("$raw"));
            // A "$raw" text is stored exactly as written, so a variant can hold a body that is not
            // valid JSON. Every other variant is expanded and written as compact JSON.
            const QByteArray body = raw.isString() ? raw.toString().toUtf8() : compact(expand(it.value()));
            _db.exec(QStringLiteral("INSERT INTO homepage (variant, body) VALUES (?, ?)"), {it.key(), body});
        }
    }

    // Replaces the "$item", "$category", "$categories" and "$picture" references of a home page.
    QJsonValue expand(const QJsonValue& value)
    {
        if (value.isArray()) {
            QJsonArray out;
            for (const QJsonValue& v : value.toArray()) {
                const QJsonObject o = v.toObject();
                // One such element is replaced by all the categories, spliced into the surrounding
                // array in file order. The directive is recognised only as an array element,
                // because a single value could not hold the list.
                if (o.value(QStringLiteral("$categories")).toString() == QLatin1String("all")) {
                    for (const QString& id : std::as_const(_categoryOrder))
                        out.append(_categories.value(id));
                } else {
                    out.append(expand(v));
                }
            }
            return out;
        }
        if (!value.isObject())
            return value;
        const QJsonObject object = value.toObject();
        // The result is a copy of the seeded item with the other keys of the reference laid over
        // it: {"$item": "7", "price": 5} gives item 7 priced at 5. The stored item is not changed.
        if (object.contains(QStringLiteral("$item"))) {
            QJsonObject item = _items.value(text(object.value(QStringLiteral("$item"))));
            for (auto it = object.begin(); it != object.end(); ++it) {
                if (!it.key().startsWith(QLatin1Char('$')))
                    item.insert(it.key(), it.value());
            }
            return item;
        }
        if (object.contains(QStringLiteral("$category")))
            return _categories.value(object.value(QStringLiteral("$category")).toString());
        // The object is also the specification for pictureObject, so "form", "keys" and "omit"
        // stand beside "$picture". The whole object is replaced by the picture entry, and the
        // picture is registered on the way.
        if (object.contains(QStringLiteral("$picture"))) {
            const QString name = object.value(QStringLiteral("$picture")).toString();
            const QSize original = sizeOf(object.value(QStringLiteral("size")), {2000, 980});
            addPicture(QStringLiteral("widgets/") + name, QStringLiteral("banner"), original);
            return pictureObject(QStringLiteral("{S}/img/widgets/%1/").arg(name), SampleData::widgetPictureKeys(), object, original);
        }
        QJsonObject out;
        for (auto it = object.begin(); it != object.end(); ++it)
            out.insert(it.key(), expand(it.value()));
        return out;
    }

    static QStringList strings(const QJsonValue& value)
    {
        QStringList list;
        for (const QJsonValue& v : value.toArray())
            list.append(text(v));
        return list;
    }

    Database& _db;
    // Items and categories by id, in their wire form without top-level directives, for expand to
    // copy from.
    QHash<QString, QJsonObject> _items;
    QHash<QString, QJsonObject> _categories;
    // Keeps the file order of the categories, which a QHash does not.
    QStringList _categoryOrder;
    QHash<QString, QString> _motifs;
};

} // namespace

const QStringList& SampleData::itemPictureKeys()
{
    static const QStringList keys{"100", "240", "480", "600", "800", "1080", "2048", "original"};
    return keys;
}

const QStringList& SampleData::widgetPictureKeys()
{
    static const QStringList keys{"480", "500", "600", "800", "1080", "2000x980", "2048", "original"};
    return keys;
}

QSize SampleData::pictureSize(const QString& key, QSize original)
{
    if (key == QLatin1String("original"))
        return original;
    // A key such as "2000x980" fixes both sides, regardless of the original's size or proportions.
    if (key.contains(QLatin1Char('x'))) {
        const QStringList parts = key.split(QLatin1Char('x'));
        return {parts.value(0).toInt(), parts.value(1).toInt()};
    }
    // A size key names a width; a picture is never drawn wider than its original.
    const int width = std::min(key.toInt(), original.width());
    // Keeps the proportions: "480" of a 2000x980 original gives 480 x 235.2, rounded to 480x235.
    // The original's width is the divisor, so it must be above zero.
    return {width, qRound(double(width) * original.height() / original.width())};
}

// A missing resource and malformed JSON both throw DatabaseError, so a caller that gets a value
// back has a parsed array or object.
QJsonValue SampleData::load(const QString& name)
{
    QFile file(QStringLiteral(":/standin/data/%1.json").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(("missing sample data " + name).toStdString());
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        throw DatabaseError(("unreadable sample data " + name + ": " + error.errorString()).toStdString());
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

void SampleData::ensureCatalogue(Database& db)
{
    for (const char* statement : Schema)
        db.exec(QString::fromLatin1(statement));
    // Has to follow the statements above, as the query needs the meta table to exist.
    if (db.value(QStringLiteral("SELECT value FROM meta WHERE key = 'catalogue'")).isValid())
        return;
    inTransaction(db, [&] { Seeder(db).run(); });
}

int SampleData::applyItemsVariant(Database& db, const QString& variant)
{
    int changed = 0;
    for (const QJsonValue& v : load(QStringLiteral("items")).toArray()) {
        const QJsonObject item = v.toObject();
        // Each missing level gives an empty object, so an item without this variant is skipped,
        // and an unknown name leaves the count at 0.
        const QJsonObject fields = item.value(QStringLiteral("$variants")).toObject().value(variant).toObject();
        if (fields.isEmpty())
            continue;
        const QString id = text(item.value(QStringLiteral("id")));
        // Starts from the stored row rather than the file, so variants applied one after another
        // add up.
        QJsonObject wire = QJsonDocument::fromJson(
            db.value(QStringLiteral("SELECT json FROM items WHERE id = ?"), {id}).toByteArray()).object();
        for (auto it = fields.begin(); it != fields.end(); ++it)
            wire.insert(it.key(), it.value());
        // Only the json column changes; final_price and brand_id keep their values from seeding.
        db.exec(QStringLiteral("UPDATE items SET json = ? WHERE id = ?"), {compact(wire), id});
        ++changed;
    }
    return changed;
}

int SampleData::toInt32(const QJsonValue& value)
{
    double number = 0;
    if (value.isDouble()) {
        number = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        number = value.toString().trimmed().toDouble(&ok);
        // The whole trimmed text must be a number: " 12 " gives 12, but "12abc" and an empty text
        // give 0.
        if (!ok)
            return 0;
    } else if (value.isBool()) {
        number = value.toBool() ? 1 : 0;
    }
    // Texts such as "inf" and "nan" parse successfully, and converting those values to an integer
    // would be undefined.
    if (!std::isfinite(number))
        return 0;
    // Wraps modulo 2^32 instead of clamping: 4294967301 gives 5, 2147483648 gives -2147483648 and
    // -1.9 gives -1. Taking the remainder first keeps huge values within the range of qint64.
    const double truncated = std::trunc(std::fmod(number, 4294967296.0));
    const auto wrapped = static_cast<qint64>(truncated) & 0xffffffffLL;
    return static_cast<int>(static_cast<quint32>(wrapped));
}

// Stricter than toInt32: a boolean is not a number here, and NaN lets the caller tell bad input
// from a real 0.
double SampleData::toDouble(const QJsonValue& value)
{
    if (value.isDouble())
        return value.toDouble();
    if (value.isString()) {
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        if (ok)
            return number;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

int SampleData::finalPrice(const QJsonObject& item)
{
    const int price = toInt32(item.value(QStringLiteral("price")));
    const int discount = toInt32(item.value(QStringLiteral("discount")));
    // The reduction is rounded down, so a fraction of a rupee stays in the price: 999 at 15
    // percent takes off 149 of 149.85 and leaves 850. Regrouping the arithmetic could shift the
    // floor by one.
    return price - static_cast<int>(std::floor(double(price) / 100.0 * discount));
}

} // namespace standin
