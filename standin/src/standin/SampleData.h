#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QSize>
#include <QString>

namespace standin {

class Database;

// The sample data kept as JSON files in standin/data and compiled in as resources. Keys that
// begin with "$" are directives for the stand-in (where an item belongs, how its pictures are
// described); they never reach the wire. Addresses hold "{S}", the server's origin, which is
// filled in when a reply is written because the port is only known at run time.
class SampleData {
public:
    static constexpr const char* OriginMark = "{S}";

    static QJsonValue load(const QString& name);

    // The size keys of item pictures and of home page picture entries.
    static const QStringList& itemPictureKeys();
    static const QStringList& widgetPictureKeys();
    // The pixel size a key gives for a picture of the original size.
    static QSize pictureSize(const QString& key, QSize original);

    // Creates the tables when they are missing and seeds the catalogue once per database.
    static void ensureCatalogue(Database& db);
    // Gives the items their fields of a test variant of the catalogue (an item's "$variants"):
    // "markup", a description in HTML. Returns how many items changed; none for an unknown name.
    static int applyItemsVariant(Database& db, const QString& variant);

    // Whole rupees after the discount, computed as the app computes them.
    static int finalPrice(const QJsonObject& item);
    // A number, or a numeric text, truncated toward zero to 32 bits; anything else gives 0.
    static int toInt32(const QJsonValue& value);
    static double toDouble(const QJsonValue& value); // NaN when not a number
};

} // namespace standin
