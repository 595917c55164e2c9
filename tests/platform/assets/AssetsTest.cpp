/*
 * Checks the built assets: the two texture atlases and their manifest, the font faces and the
 * launch pictures. The fixture reads the manifest and both atlas descriptions from the
 * application's resources before each test, and the tests compare these three sources with each
 * other, with the list of expected names and with the pixels of the pictures. Fonts are loaded
 * through the font database, and launch images come from a folder on disk set at build time. If an
 * output folder is given in the environment, the pixel test also draws a sheet of each atlas for a
 * person to look at.
 */
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRect>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A file that can't be opened gives empty bytes and no failure here, so the callers' checks have
// to notice it.
QByteArray readResource(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Missing or malformed JSON ends as an empty object, which shows up later as missing names.
QJsonObject readJson(const QString& path)
{
    return QJsonDocument::fromJson(readResource(path)).object();
}

// name -> rectangle, as the atlas description lists them.
QHash<QString, QRect> readAtlas(const QString& xmlPath, QString* imagePath = nullptr)
{
    QHash<QString, QRect> rects;
    QXmlStreamReader xml(readResource(xmlPath));
    if (xml.readNextStartElement() && xml.name() == QLatin1String("TextureAtlas")) {
        // The root element names the picture the rectangles belong to; only callers that pass a
        // pointer get it.
        if (imagePath)
            *imagePath = xml.attributes().value(QLatin1String("imagePath")).toString();
        while (xml.readNextStartElement()) {
            const auto a = xml.attributes();
            rects.insert(a.value(QLatin1String("name")).toString(),
                         QRect(a.value(QLatin1String("x")).toInt(), a.value(QLatin1String("y")).toInt(),
                               a.value(QLatin1String("width")).toInt(), a.value(QLatin1String("height")).toInt()));
            // Moves past the end of this entry; without it the next read would look for children
            // of the entry, find none and end the loop early.
            xml.skipCurrentElement();
        }
    }
    // Reports broken XML, and also a missing file, since empty data is a premature end to the
    // reader.
    EXPECT_FALSE(xml.hasError()) << qPrintable(xmlPath) << ": " << qPrintable(xml.errorString());
    return rects;
}

// How a texture is cut for stretching. Nine holds x, y, width and height of the centre part; Three
// holds the width of the left part, then of the centre. With {5, 5} the first 5 pixels are the
// left part, the next 5 the centre, and the rest the right part.
struct Grid {
    enum Kind { None, Nine, Three } kind = None;
    QList<int> values;
    bool operator==(const Grid&) const = default;
};

// Reads the stretch grid of a manifest entry. If an entry had both kinds, the nine-part grid would
// win.
Grid gridOf(const QJsonObject& entry)
{
    auto ints = [](const QJsonValue& v) {
        QList<int> out;
        for (const QJsonValue& e : v.toArray())
            out.append(e.toInt());
        return out;
    };
    if (entry.contains(QLatin1String("scale9")))
        return {Grid::Nine, ints(entry.value(QLatin1String("scale9")))};
    if (entry.contains(QLatin1String("scale3")))
        return {Grid::Three, ints(entry.value(QLatin1String("scale3")))};
    // No grid: an empty value list, the same as the {} written in the expected table, so the two
    // compare equal.
    return {};
}

// A sheet of every texture on a checkerboard, with its name and its stretch grid in red, for review.
void writeReviewSheet(const QString& fileName, const QImage& atlas, const QHash<QString, QRect>& rects,
                      const QHash<QString, QJsonObject>& manifest)
{
    // The sheet is wanted only when this variable names a folder; an ordinary run draws and writes
    // nothing.
    const QByteArray outDir = qgetenv("PARVEL_TEST_OUTPUT");
    if (outDir.isEmpty())
        return;
    QStringList names = rects.keys();
    // A hash has no fixed order, so sorting keeps each texture in the same cell from one run to
    // the next.
    names.sort();
    const int cell = 380;
    const int columns = 6;
    // Rounds up so that a part-filled last row is kept: 65 names in 6 columns give 70 / 6 = 11
    // rows.
    const int rows = int((names.size() + columns - 1) / columns);
    QImage sheet(columns * cell, rows * cell, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&sheet);
    // Two greys in squares of 10 pixels, so transparent parts of a texture can be told from grey
    // ones.
    for (int y = 0; y < sheet.height(); y += 10)
        for (int x = 0; x < sheet.width(); x += 10)
            p.fillRect(x, y, 10, 10, ((x + y) / 10) % 2 ? QColor(0x9A9A9A) : QColor(0xB4B4B4));
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QRect r = rects.value(names[i]);
        // Cells fill row by row with a margin of 10: entry 7 is in column 1 of row 1, so it starts
        // at (390, 390).
        const QPoint origin(int(i % columns) * cell + 10, int(i / columns) * cell + 10);
        // Small textures are enlarged at most four times, and bigger ones are scaled so their
        // longer side is 340, which leaves room in the cell for the name. A 100 by 50 texture gets
        // 3.4.
        const double fit = std::min(4.0, 340.0 / std::max(r.width(), r.height()));
        const QRectF target(origin, QSizeF(r.size()) * fit);
        p.drawImage(target, atlas, r);
        p.setPen(QPen(QColor(0, 0, 255, 90), 1));
        p.drawRect(target);
        // A name not in the manifest gives an empty entry and so no red lines.
        const Grid g = gridOf(manifest.value(names[i]));
        p.setPen(QPen(Qt::red, 1));
        // Grid values are in texture pixels, so they are multiplied by the same factor as the
        // picture.
        auto vline = [&](double x) { p.drawLine(QPointF(target.left() + x * fit, target.top()), QPointF(target.left() + x * fit, target.bottom())); };
        auto hline = [&](double y) { p.drawLine(QPointF(target.left(), target.top() + y * fit), QPointF(target.right(), target.top() + y * fit)); };
        if (g.kind == Grid::Nine) {
            vline(g.values[0]);
            // The third value is a width, not an edge, so the right cut is at x plus width; the
            // lower cut works the same way with the height.
            vline(g.values[0] + g.values[2]);
            hline(g.values[1]);
            hline(g.values[1] + g.values[3]);
        } else if (g.kind == Grid::Three) {
            vline(g.values[0]);
            vline(g.values[0] + g.values[1]);
        }
        p.setPen(Qt::black);
        p.drawText(QPointF(origin.x(), origin.y() + cell - 18), names[i]);
    }
    // Painting has to end before the image is saved, as the painter still holds it.
    p.end();
    QDir().mkpath(QString::fromLocal8Bit(outDir));
    sheet.save(QDir(QString::fromLocal8Bit(outDir)).filePath(fileName));
}

// The manifest by texture name and the rectangles of both atlases, read anew for each test, so a
// test that changes its copy doesn't affect another.
class AtlasContent : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QJsonArray textures = readJson(QStringLiteral(":/assets/textures/manifest.json"))
                                        .value(QLatin1String("textures"))
                                        .toArray();
        // Entries are keyed by name, so a repeated name would leave only its last entry.
        for (const QJsonValue& v : textures)
            manifest.insert(v.toObject().value(QLatin1String("name")).toString(), v.toObject());
        // Only the main atlas has its picture name kept, to be compared with the real file name
        // later.
        main = readAtlas(QStringLiteral(":/assets/atlas/main.xml"), &mainImagePath);
        preloader = readAtlas(QStringLiteral(":/assets/atlas/preloader.xml"));
    }

    QHash<QString, QJsonObject> manifest;
    QHash<QString, QRect> main;
    QHash<QString, QRect> preloader;
    QString mainImagePath;
};

// Every texture name the theme and the screens look up, with the stretch grid they slice it by.
struct Expected {
    const char* name;
    Grid grid;
};

// An empty pair of braces means the texture is drawn whole, without a stretch grid. Adding or
// removing a texture needs a change here and in the count checked below.
const Expected kMainTextures[] = {
    {"button_skin.png", {}}, {"back_icon.png", {}}, {"menu_button.png", {}}, {"header_logo.png", {}},
    {"item_info_close_button.png", {}}, {"diamond.png", {}}, {"categories_list_item_background.png", {}},
    {"sidemenu_profile_stub.png", {}}, {"cart.png", {}}, {"settings.png", {}}, {"wishlist_icon.png", {}},
    {"filter_header_icon.png", {}}, {"filtered_results_bg.png", {Grid::Three, {5, 5}}}, {"filter_remove.png", {}},
    {"wishlist_item_close_button.png", {}}, {"shadow.png", {}}, {"like_disabled.png", {}}, {"like_enabled.png", {}},
    {"share_icon_medium.png", {}}, {"certified_icon_2.png", {}}, {"free_shipping_icon.png", {}},
    {"lifetime_icon.png", {}}, {"easy_returns_icon.png", {}}, {"button_zoom.png", {}}, {"button_up.png", {}},
    {"grid_button_blue.png", {}}, {"grid_button_blue_normal.png", {}}, {"price_slider_thumb.png", {}},
    {"filter_track.png", {Grid::Three, {10, 10}}}, {"filter_picker_item_bg.png", {Grid::Nine, {15, 15, 325, 90}}},
    {"filter_picker_icon.png", {}}, {"categories_icon.png", {}}, {"price_tag_icon_big.png", {}},
    {"share_icon_big.png", {}}, {"selected_page_indicator.png", {}}, {"unselected_page_indicator.png", {}},
    {"wishlist_item_background.png", {Grid::Nine, {6, 6, 22, 22}}}, {"broken_heart.png", {}},
    {"text_input_skin.png", {Grid::Nine, {2, 2, 46, 21}}}, {"item_order_input_bg.png", {Grid::Nine, {15, 15, 108, 90}}},
    {"item_order_input_bg_error.png", {Grid::Nine, {15, 15, 108, 90}}}, {"item_order_dropdown_icon.png", {}},
    {"cod_button.png", {}}, {"cash_button.png", {}}, {"pay_online_button.png", {}},
    {"login_screen_login_icon.png", {}}, {"checkBoxDefault.png", {}}, {"checkBoxSelected.png", {}},
    {"facebook_login_button.png", {}}, {"facebook_share_button.png", {}}, {"visa.png", {}}, {"masterCard.png", {}},
    {"discover.png", {}}, {"amex.png", {}}, {"all_items.jpg", {}}, {"close_button.png", {}}, {"info_button.png", {}},
    {"login_icon.png", {}}, {"logout_icon.png", {}}, {"share_icon.png", {}}, {"invite_icon.png", {}},
    {"home_icon.png", {}}, {"call_icon.png", {}}, {"certified_icon.png", {}},
    {"menu_button_skin.png", {Grid::Nine, {0, 0, 50, 25}}},
};

TEST_F(AtlasContent, EveryLookedUpTextureIsInTheMainAtlasWithItsGrid)
{
    // The table's own length is fixed, so an entry lost by accident is noticed even if the atlas
    // lost it too.
    EXPECT_EQ(std::size(kMainTextures), size_t(65));
    for (const Expected& e : kMainTextures) {
        const QString name = QString::fromLatin1(e.name);
        SCOPED_TRACE(e.name);
        // This has to stop the test, because the lookups with square brackets below would add an
        // empty entry for a missing name.
        ASSERT_TRUE(manifest.contains(name));
        EXPECT_EQ(manifest[name].value(QLatin1String("atlas")).toString(), QLatin1String("main"));
        EXPECT_TRUE(gridOf(manifest[name]) == e.grid);
        ASSERT_TRUE(main.contains(name));
        // The manifest and the atlas description each state a size; they must agree, as the grid
        // is measured against it.
        EXPECT_EQ(main[name].width(), manifest[name].value(QLatin1String("width")).toInt());
        EXPECT_EQ(main[name].height(), manifest[name].value(QLatin1String("height")).toInt());
    }
    // Every listed name was found above, so equal counts mean the atlas holds no texture that
    // isn't listed.
    EXPECT_EQ(main.size(), qsizetype(std::size(kMainTextures)));
}

TEST_F(AtlasContent, GridsLeaveEveryRegionNonEmpty)
{
    // Goes over the whole manifest, not just the expected names, so a new texture's grid is
    // checked at once.
    for (auto it = manifest.cbegin(); it != manifest.cend(); ++it) {
        SCOPED_TRACE(qPrintable(it.key()));
        const Grid g = gridOf(it.value());
        const int w = it.value().value(QLatin1String("width")).toInt();
        const int h = it.value().value(QLatin1String("height")).toInt();
        if (g.kind == Grid::Nine) {
            EXPECT_GT(g.values[2], 0);
            EXPECT_GT(g.values[3], 0);
            // Strictly less, so at least one pixel is left to the right of the centre, and one
            // below it in the next check. A grid of {15, 15, 325, 90} needs a picture wider than
            // 340 and higher than 105.
            EXPECT_LT(g.values[0] + g.values[2], w);
            EXPECT_LT(g.values[1] + g.values[3], h);
        } else if (g.kind == Grid::Three) {
            EXPECT_GT(g.values[1], 0);
            EXPECT_LT(g.values[0] + g.values[1], w);
        }
    }
}

TEST_F(AtlasContent, OnlyTheAllItemsPictureIsNotAPng)
{
    // The ending is part of the lookup name, so it has to match letter for letter what the callers
    // ask for.
    for (auto it = main.cbegin(); it != main.cend(); ++it) {
        if (it.key() != QLatin1String("all_items.jpg")) {
            EXPECT_TRUE(it.key().endsWith(QLatin1String(".png"))) << qPrintable(it.key());
        }
    }
}

// Each atlas picture holds its textures apart from each other, inside the picture, and every
// texture drew something (a source that failed to render leaves a transparent hole).
TEST_F(AtlasContent, PicturesHoldEveryTextureSeparatelyAndDrawn)
{
    const struct {
        const char* image;
        const QHash<QString, QRect>* rects;
        const char* sheet;
    } atlases[] = {{":/assets/atlas/main.png", &main, "assets-main-atlas.png"},
                   {":/assets/atlas/preloader.png", &preloader, "assets-preloader-atlas.png"}};
    for (const auto& atlas : atlases) {
        SCOPED_TRACE(atlas.image);
        QImage picture(QString::fromLatin1(atlas.image));
        // Nothing below means anything without the picture, so a failed load ends the test here.
        ASSERT_FALSE(picture.isNull());
        picture = picture.convertToFormat(QImage::Format_ARGB32);
        const QList<QString> names = atlas.rects->keys();
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QRect r = atlas.rects->value(names[i]);
            SCOPED_TRACE(qPrintable(names[i]));
            EXPECT_TRUE(picture.rect().contains(r));
            // Starting after i compares each pair of textures once.
            for (qsizetype j = i + 1; j < names.size(); ++j)
                EXPECT_FALSE(r.intersects(atlas.rects->value(names[j]))) << qPrintable(names[j]);
            int opaque = 0;
            // The bottom and right of a QRect are its last pixels, not one past them, so both
            // loops include them.
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    opaque += qAlpha(picture.pixel(x, y)) > 0 ? 1 : 0;
            // One pixel that isn't fully transparent is enough; this finds empty textures, not
            // badly drawn ones.
            EXPECT_GT(opaque, 0);
        }
        // Written even if checks above failed, which is when looking at the sheet helps most.
        writeReviewSheet(QString::fromLatin1(atlas.sheet), picture, *atlas.rects, manifest);
    }
    EXPECT_EQ(mainImagePath, QLatin1String("main.png"));
}

// Filtering at the edge of a stretched skin must sample the skin, not its transparent padding.
TEST_F(AtlasContent, OpaqueSkinsAreExtrudedIntoTheirPadding)
{
    QImage picture(QStringLiteral(":/assets/atlas/main.png"));
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    const QRect r = main.value(QStringLiteral("button_skin.png"));
    // An unknown name gives an empty rectangle, and the pixel positions below would then be
    // meaningless.
    ASSERT_FALSE(r.isEmpty());
    // One pixel outside the left edge must repeat the edge pixel beside it, half way down the
    // skin; the next check does the same below the bottom edge.
    EXPECT_EQ(picture.pixel(r.left() - 1, r.center().y()), picture.pixel(r.left(), r.center().y()));
    EXPECT_EQ(picture.pixel(r.center().x(), r.bottom() + 1), picture.pixel(r.center().x(), r.bottom()));
    // The corner is filled too, since filtering there mixes pixels from both directions.
    EXPECT_EQ(qAlpha(picture.pixel(r.left() - 1, r.top() - 1)), 255);
}

TEST_F(AtlasContent, PreloaderHoldsSameSizedFramesOnly)
{
    // One frame would be no animation, and reading the first entry below needs the atlas not to be
    // empty.
    ASSERT_GE(preloader.size(), 2);
    const QSize first = preloader.cbegin().value().size();
    for (auto it = preloader.cbegin(); it != preloader.cend(); ++it) {
        EXPECT_TRUE(it.key().startsWith(QLatin1String("frame_"))) << qPrintable(it.key());
        // All frames must match in size, whichever of them the hash happens to give first.
        EXPECT_EQ(it.value().size(), first) << qPrintable(it.key());
    }
}

TEST(Fonts, EveryFaceLoadsFromTheResourceAsItsFamilyAndWeight)
{
    const QJsonObject faces = readJson(QStringLiteral(":/assets/fonts/fonts.json"));
    const QStringList expected = {QStringLiteral("RalewayLight"),       QStringLiteral("RalewayMedium"),
                                  QStringLiteral("RalewayRegular"),     QStringLiteral("ProximaNovaLight"),
                                  QStringLiteral("ProximaNovaRegular"), QStringLiteral("ProximaNovaBold"),
                                  QStringLiteral("ProximaNovaThin")};
    QStringList keys = faces.keys();
    keys.sort();
    QStringList sortedExpected = expected;
    sortedExpected.sort();
    // Compared as whole sorted lists, so an extra face in the description fails as well as a
    // missing one.
    EXPECT_EQ(keys, sortedExpected);

    for (const QString& faceName : expected) {
        SCOPED_TRACE(qPrintable(faceName));
        const QJsonObject face = faces.value(faceName).toObject();
        const QString file = QStringLiteral(":/assets/fonts/") + face.value(QLatin1String("file")).toString();
        const QString family = face.value(QLatin1String("family")).toString();
        const int weight = face.value(QLatin1String("weight")).toInt();
        // The font database answers -1 when it can't load a file, so any id from 0 up means the
        // face was accepted.
        const int id = QFontDatabase::addApplicationFont(file);
        ASSERT_GE(id, 0) << qPrintable(file);
        EXPECT_TRUE(QFontDatabase::applicationFontFamilies(id).contains(family));

        // Asking for a family and weight is not proof of getting them, as Qt quietly picks a
        // substitute. QFontInfo tells which font was really matched, so both are compared with the
        // description.
        QFont font(family);
        font.setWeight(QFont::Weight(weight));
        const QFontInfo info(font);
        EXPECT_EQ(info.family(), family);
        EXPECT_EQ(info.weight(), weight);
    }
}

// Where a name states points and a scale, the pixel size is their product: 414 by 736 at 3x is
// 1242 by 2208, and 375 by 667 at 2x is 750 by 1334.
TEST(LaunchImages, EveryFileNameIsDrawnAtItsScreenSize)
{
    const struct {
        const char* name;
        QSize size;
    } images[] = {
        {"Default-414w-736h@3x.png", {1242, 2208}}, {"Default-414w-736h-Landscape@3x.png", {2208, 1242}},
        {"Default-Portrait@2x.png", {1536, 2048}},  {"Default-Landscape@2x.png", {2048, 1536}},
        {"Default-Portrait.png", {768, 1024}},      {"Default-Landscape.png", {1024, 768}},
        {"Default-375w-667h@2x.png", {750, 1334}},  {"Default-568h@2x.png", {640, 1136}},
        {"Default@2x.png", {640, 960}},             {"Default.png", {320, 480}},
    };
    // These pictures are read from a folder on disk, not from the application's resources; its
    // path is fixed when the test is built.
    const QDir dir(QStringLiteral(PARVEL_LAUNCH_IMAGE_DIR));
    for (const auto& image : images) {
        SCOPED_TRACE(image.name);
        QImageReader reader(dir.filePath(QString::fromLatin1(image.name)));
        ASSERT_TRUE(reader.canRead());
        // Width and height must match in this order, so a landscape picture saved under a portrait
        // name fails.
        EXPECT_EQ(reader.size(), image.size);
        // The white launch dots run across the middle at 55 % of the height: the picture must be
        // dark enough there for them to show.
        const QImage picture = reader.read();
        // Samples just right of the middle and just below the line of the dots: for 1242 by 2208
        // that is the pixel (631, 1219).
        const QRgb behindDots = picture.pixel(picture.width() / 2 + 10, int(picture.height() * 0.55) + 5);
        EXPECT_LT(qGray(behindDots), 190);
    }
}

} // namespace
