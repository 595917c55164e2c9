#include "support/StandinFixture.h"
#include "support/StandinHttp.h"

#include "standin/Pictures.h"
#include "standin/ShopApi.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QSet>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Every picture address a reply holds, with the size its entry states (w/h) when it does.
struct Address {
    QString url;
    QSize stated;
};

// Walks arrays and objects recursively. A bare string is stored with a default QSize, which is
// invalid, and that is how the size check later knows to skip it.
void collect(const QJsonValue& value, QList<Address>& found)
{
    if (value.isString() && value.toString().contains(QLatin1String("/img/"))) {
        found.append({value.toString(), {}});
    } else if (value.isArray()) {
        for (const QJsonValue& v : value.toArray())
            collect(v, found);
    } else if (value.isObject()) {
        const QJsonObject o = value.toObject();
        // An entry with a url and a width counts as one address with its stated size. The return
        // matters: walking on into the fields could add the same url again without a size.
        if (o.contains("url") && o.contains("w")) {
            found.append({o.value("url").toString(), QSize(o.value("w").toInt(), o.value("h").toInt())});
            return;
        }
        for (const QJsonValue& v : o)
            collect(v, found);
    }
}

class PicturesTest : public ::testing::Test {
protected:
    // Going through QVariant gives one QJsonValue whether the reply is an array or an object,
    // which is the form collect takes. A null document becomes a null value, in which collect
    // finds nothing.
    QJsonValue getJson(const QString& relative)
    {
        return QJsonValue::fromVariant(standinHttp("GET", standin.restBaseUrl() + relative).json().toVariant());
    }
    std::optional<standin::Pictures::Picture> resolve(const QString& url)
    {
        // The path /img/items/A17/100.jpg splits into an empty part, img, items, A17 and 100.jpg.
        // The first mid(1) drops the empty part, and the second, below, drops img.
        QStringList segments = QUrl(url).path().split('/').mid(1);
        // value(0) gives an empty string for an empty list, so an address without a path ends here
        // instead of reading out of range.
        if (segments.value(0) != "img")
            return std::nullopt;
        return standin.server().pictures().resolve(segments.mid(1));
    }

    StandinFixture standin;
};

TEST_F(PicturesTest, EveryAddressOfTheSampleDataIsServedAtItsSize)
{
    QList<Address> found;
    collect(getJson("items?v=2&user_id=null&skip=0&limit=100"), found);
    collect(getJson("brands?v=2"), found);
    collect(getJson("categories?v=2"), found);
    for (const QString& variant : standin.server().shop().homePageVariants()) {
        standin.setHomePageVariant(variant);
        collect(getJson("homepage"), found);
    }
    // Guards the loop below, which would pass without checking anything if the replies held no
    // addresses.
    ASSERT_GT(found.size(), 400);

    // The addresses that are meant to fail: one item's pictures, and one category picture.
    const QSet<QString> broken{"missing", "cat/missing.jpg"};
    int served = 0;
    for (const Address& address : std::as_const(found)) {
        SCOPED_TRACE(address.url.toStdString());
        ASSERT_TRUE(address.url.startsWith(standin.origin()));
        const QString path = QUrl(address.url).path().mid(5); // after "/img/"
        const std::optional<standin::Pictures::Picture> picture = resolve(address.url);
        if (path.startsWith("missing/") || broken.contains(path)) {
            EXPECT_FALSE(picture);
            continue;
        }
        ASSERT_TRUE(picture);
        ++served;
        if (address.stated.isValid()) {
            EXPECT_EQ(picture->size, address.stated);
        }
        // For items/A17/100.jpg the key is 100, a width in pixels. Keys such as original or
        // 2000x980 are no plain width and are left out. The bound is an upper one because a
        // picture narrower than the key keeps its own width.
        const QString key = path.section('/', -1).section('.', 0, 0);
        if (key != "original" && !key.contains('x') && path.startsWith("items/")) {
            EXPECT_LE(picture->size.width(), key.toInt());
        }
    }
    // Shows that most addresses took the successful path and were not passed over as broken ones.
    EXPECT_GT(served, 380);
}

struct FetchCase {
    QString path;
    int status;
    QByteArray type;
    // Left as {} it is an invalid QSize, which marks a reply that is not to be decoded: plain text
    // or an error.
    QSize size; // of the decoded picture
};

// Covers both the sizes served and the addresses refused. Item A17 has no 999 width and does not
// take the 2000x980 form that a widget has, so both give 404 with a JSON content type.
TEST_F(PicturesTest, PicturesAreDrawnAndEncoded)
{
    const std::vector<FetchCase> cases{
        {"items/A17/100.jpg", 200, "image/jpeg", {100, 100}},
        {"items/42/original.jpg", 200, "image/jpeg", {1600, 1600}},
        {"items/R22/1080.jpg", 200, "image/jpeg", {500, 2000}}, // never wider than the original
        {"items/R21/original.jpg", 200, "image/jpeg", {2048, 2048}},
        {"widgets/summer-1/2000x980.jpg", 200, "image/jpeg", {2000, 980}},
        {"widgets/opening/480.jpg", 200, "image/jpeg", {480, 240}},
        {"brands/lumen.png", 200, "image/png", {320, 320}},
        {"cat/rings.jpg", 200, "image/jpeg", {600, 600}},
        {"cat/pendants.txt", 200, "text/plain", {}},
        {"cat/missing.jpg", 404, "application/json", {}},
        {"missing/R13/480.jpg", 404, "application/json", {}},
        {"items/A17/999.jpg", 404, "application/json", {}},
        {"items/NOPE/100.jpg", 404, "application/json", {}},
        {"items/A17/2000x980.jpg", 404, "application/json", {}},
    };
    const QString out = qEnvironmentVariable("PARVEL_TEST_OUTPUT");
    if (!out.isEmpty())
        QDir().mkpath(out + "/standin");
    for (const FetchCase& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const StandinHttpReply reply = standinHttp("GET", standin.origin() + "/img/" + c.path);
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.header("Content-Type"), c.type);
        if (!c.size.isValid())
            continue;
        const QImage image = QImage::fromData(reply.body);
        EXPECT_EQ(image.size(), c.size);
        // Slashes become underscores so that the file needs no further folders: cat/rings.jpg is
        // saved as cat_rings.jpg.png.
        if (!out.isEmpty())
            image.save(out + "/standin/" + QString(c.path).replace('/', '_') + ".png");
    }
}

TEST_F(PicturesTest, EveryItemLooksDifferent)
{
    QList<QImage> pictures;
    for (const QString id : {"A17", "42", "R03", "E01", "N01", "B01", "K04", "H01"})
        pictures.append(QImage::fromData(standinHttp("GET", standin.origin() + "/img/items/" + id + "/240.jpg").body));
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        // A failed fetch decodes to a null image of size 0x0 and stops the test here. Without
        // this, a missing picture would count as different from the others.
        ASSERT_EQ(pictures.at(i).size(), QSize(240, 240));
        for (qsizetype j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures.at(i), pictures.at(j)) << i << " " << j;
    }
    // The same address gives the same picture again.
    EXPECT_EQ(QImage::fromData(standinHttp("GET", standin.origin() + "/img/items/A17/240.jpg").body), pictures.at(0));

    const QString out = qEnvironmentVariable("PARVEL_TEST_OUTPUT");
    if (out.isEmpty())
        return;
    // A new QImage holds uninitialised pixels. The eight tiles of 240 fill the 4 by 2 sheet
    // exactly, so a change in the number of items needs a change of the sheet's size too.
    QImage sheet(240 * 4, 240 * 2, QImage::Format_RGB32);
    QPainter painter(&sheet);
    // Fills the sheet row by row: index 5 gives column 1 and row 1, so its tile starts at (240,
    // 240).
    for (qsizetype i = 0; i < pictures.size(); ++i)
        painter.drawImage(QPoint(int(i % 4) * 240, int(i / 4) * 240), pictures.at(i));
    painter.end();
    QDir().mkpath(out + "/standin");
    sheet.save(out + "/standin/item-pictures.png");
}

} // namespace

namespace {

// A shop's pictures carry nothing written on them.
class ShopPictures : public ::testing::Test {};

// The corner where a label was written holds only the picture's own background: no dark
// writing in the bottom-right strip, and each of its rows one colour from side to side.
TEST_F(ShopPictures, CarryNoWriting)
{
    StandinFixture standin;
    const QString out = qEnvironmentVariable("PARVEL_TEST_OUTPUT");
    if (!out.isEmpty())
        QDir().mkpath(out + "/standin");
    for (const QString path : {"items/A17/1080.jpg", "items/42/480.jpg", "items/B05/240.jpg", "widgets/summer-1/2000x980.jpg",
             "cat/rings.jpg", "brands/lumen.png"}) {
        SCOPED_TRACE(path.toStdString());
        const QImage image = QImage::fromData(standinHttp("GET", standin.origin() + "/img/" + path).body);
        // Needed because a null image would pass the checks below: with no columns to read,
        // darkest stays 255 and widest stays 0.
        ASSERT_FALSE(image.isNull());
        if (!out.isEmpty())
            image.save(out + "/standin/shop-" + QString(path).replace('/', '_') + ".png");
        const int w = image.width();
        const int h = image.height();
        int darkest = 255;
        int widest = 0;
        // The strip is a fortieth of the height, at least 4 rows, less the last row. For the 320
        // pixel brand picture that is rows 312 to 318. Columns run over the right half, less the
        // last one.
        for (int y = h - std::max(4, h / 40); y < h - 1; ++y) {
            int lo = 255;
            int hi = 0;
            for (int x = w / 2; x < w - 1; ++x) {
                const int l = image.pixelColor(x, y).lightness();
                lo = std::min(lo, l);
                hi = std::max(hi, l);
            }
            darkest = std::min(darkest, lo);
            // The spread is taken within a row, so a background that changes from top to bottom
            // still passes. The limit of 12 leaves room for the small differences that JPEG
            // encoding brings into a flat colour.
            widest = std::max(widest, hi - lo);
        }
        EXPECT_GT(darkest, 150) << "dark writing in the corner";
        EXPECT_LE(widest, 12) << "the corner's rows are not of one colour";
    }
}

} // namespace
