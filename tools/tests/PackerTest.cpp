/*
 * Tests the packer from layout to finished files. The layout test works on plain sizes, while the
 * others write small SVG drawings and manifests into a temporary folder and run the real loading,
 * rendering and building code on them. Rendering needs a QGuiApplication, so main() creates one
 * before the tests start.
 */
#include "AtlasBuilder.h"
#include "Manifest.h"
#include "ShelfPacker.h"
#include "SvgRenderer.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class PackerFiles : public ::testing::Test {
protected:
    // The file is flushed and closed when f goes out of scope, so it is complete once the path is
    // returned. Writing the same name again replaces the content. EXPECT is used because ASSERT
    // needs a function returning void.
    QString write(const QString& name, const QByteArray& text)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    }

    // The view box equals the given size, so render() accepts the drawing at exactly w by h. The
    // fill is opaque, which the alpha checks on extruded edges depend on.
    static QByteArray square(int w, int h)
    {
        return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">"
                              "<rect width=\"%1\" height=\"%2\" fill=\"#189EB0\"/></svg>")
            .arg(w)
            .arg(h)
            .toUtf8();
    }

    // Leaves out the padding, so the default of 2 applies, and fixes the atlas width at 64.
    static QByteArray manifest(const QByteArray& textures)
    {
        return "{\"atlases\": {\"main\": {\"image\": \"main.png\", \"description\": \"main.xml\", \"width\": 64}},"
               " \"textures\": [" + textures + "]}";
    }

    // GoogleTest builds a new fixture for each test, so every test starts with an empty folder
    // that is removed afterwards.
    QTemporaryDir dir;
};

TEST(ShelfPacker, PlacesEveryRectangleApartAndInsideWithPadding)
{
    // Includes the widest size that still fits, 60 plus 2 on either side, and two equal sizes that
    // must still get separate places.
    const QList<QSize> sizes = {{30, 10}, {10, 30}, {20, 20}, {64 - 4, 5}, {7, 7}, {7, 7}, {25, 12}};
    const int padding = 2;
    const auto result = packer::ShelfPacker::pack(sizes, 64, padding);
    ASSERT_EQ(result.positions.size(), sizes.size());
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const QRect a(result.positions[i], sizes[i]);
        EXPECT_GE(a.left(), padding);
        EXPECT_GE(a.top(), padding);
        // right() is the last column inside the rectangle, so 1 is added to get the edge.
        EXPECT_LE(a.right() + 1 + padding, 64);
        EXPECT_LE(a.bottom() + 1 + padding, result.height);
        // Growing the first rectangle to the right and downwards demands the full padding there,
        // not just that the two do not overlap.
        for (qsizetype j = i + 1; j < sizes.size(); ++j)
            EXPECT_FALSE(a.adjusted(0, 0, padding, padding).intersects(QRect(result.positions[j], sizes[j])))
                << i << " and " << j;
    }
    const auto again = packer::ShelfPacker::pack(sizes, 64, padding);
    EXPECT_EQ(again.positions, result.positions);
    // 63 is narrower than the atlas, but with padding on both sides it needs 67.
    EXPECT_THROW(packer::ShelfPacker::pack({{63, 5}}, 64, padding), std::runtime_error);
}

TEST_F(PackerFiles, ManifestRefusesGridsThatLeaveNoRegion)
{
    write(QStringLiteral("a.svg"), square(10, 10));
    // All grids apply to a 10x10 texture. Those refused reach the far edge, have an empty middle,
    // hold too few numbers or give both kinds at once; 0, 0, 9, 9 is the largest centre allowed
    // from that corner.
    const struct {
        const char* grid;
        bool ok;
    } cases[] = {
        {"\"scale9\": [2, 2, 6, 6]", true},      {"\"scale9\": [0, 0, 9, 9]", true},
        {"\"scale9\": [2, 2, 8, 6]", false},     {"\"scale9\": [2, 2, 6, 0]", false},
        {"\"scale9\": [2, 2, 6]", false},        {"\"scale3\": [3, 3]", true},
        {"\"scale3\": [5, 5]", false},           {"\"scale3\": [3, 0]", false},
        {"\"scale9\": [1, 1, 1, 1], \"scale3\": [1, 1]", false},
    };
    for (const auto& c : cases) {
        // Adds the grid's text to a failure message, since all cases share the same lines.
        SCOPED_TRACE(c.grid);
        const QString path = write(QStringLiteral("manifest.json"),
                                   manifest(QByteArray("{\"name\": \"a.png\", \"atlas\": \"main\", \"source\": \"a.svg\","
                                                       " \"width\": 10, \"height\": 10, ") + c.grid + "}"));
        if (c.ok)
            EXPECT_NO_THROW(packer::Manifest::load(path));
        else
            EXPECT_THROW(packer::Manifest::load(path), std::runtime_error);
    }
}

TEST_F(PackerFiles, ManifestRefusesDuplicatesAndUnknownAtlases)
{
    // No a.svg is written: loading only resolves the path, so the exceptions come from the
    // manifest checks.
    const QByteArray entry = "{\"name\": \"a.png\", \"atlas\": \"main\", \"source\": \"a.svg\", \"width\": 4, \"height\": 4}";
    EXPECT_THROW(packer::Manifest::load(write(QStringLiteral("m1.json"), manifest(entry + "," + entry))),
                 std::runtime_error);
    EXPECT_THROW(packer::Manifest::load(write(QStringLiteral("m2.json"),
                                              manifest("{\"name\": \"a.png\", \"atlas\": \"other\", \"source\": \"a.svg\","
                                                       " \"width\": 4, \"height\": 4}"))),
                 std::runtime_error);
}

TEST_F(PackerFiles, SourceDrawnForAnotherSizeIsRefused)
{
    const QString svg = write(QStringLiteral("a.svg"), square(10, 12));
    EXPECT_NO_THROW(packer::SvgRenderer::render(svg, QSize(10, 12)));
    // Only the width differs, so one mismatched side is enough to be refused.
    EXPECT_THROW(packer::SvgRenderer::render(svg, QSize(12, 12)), std::runtime_error);
    // The markup is cut off, so loading fails before any size is compared.
    EXPECT_THROW(packer::SvgRenderer::render(write(QStringLiteral("bad.svg"), "<svg"), QSize(10, 12)),
                 std::runtime_error);
}

TEST_F(PackerFiles, BuildsTheSameAtlasEveryTimeWithExtrudedEdges)
{
    write(QStringLiteral("a.svg"), square(10, 6));
    write(QStringLiteral("b.svg"), square(6, 6));
    // The manifest lists b.png first, so the order checked below can only come from sorting. Both
    // are 6 high and a.png is wider, so the packer puts it at (2, 2) and b.png at (14, 2).
    const QString path = write(
        QStringLiteral("manifest.json"),
        manifest("{\"name\": \"b.png\", \"atlas\": \"main\", \"source\": \"b.svg\", \"width\": 6, \"height\": 6},"
                 "{\"name\": \"a.png\", \"atlas\": \"main\", \"source\": \"a.svg\", \"width\": 10, \"height\": 6}"));
    const packer::Manifest m = packer::Manifest::load(path);
    QDir out(dir.path());
    packer::AtlasBuilder::build(m, m.atlases.first(), out);
    QFile xml(out.filePath(QStringLiteral("main.xml")));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QByteArray first = xml.readAll();
    // Closed so that the same QFile can be opened again after the second build.
    xml.close();
    EXPECT_TRUE(first.contains("<TextureAtlas imagePath=\"main.png\">"));
    // Listed in name order whatever the manifest's order.
    EXPECT_LT(first.indexOf("name=\"a.png\""), first.indexOf("name=\"b.png\""));

    const QImage picture(out.filePath(QStringLiteral("main.png")));
    ASSERT_EQ(picture.width(), 64);
    // a.png sits first on the first shelf, at the padding: its edge pixels are copied outwards.
    EXPECT_EQ(qAlpha(picture.pixel(1, 1)), 255);
    // a.png covers columns 2 to 11 and rows 2 to 7. Column 1 repeats column 2, while column 0 is
    // the outer padding pixel and stays transparent.
    EXPECT_EQ(picture.pixel(1, 4), picture.pixel(2, 4));
    EXPECT_EQ(qAlpha(picture.pixel(0, 4)), 0);

    // Building again over the existing files must give the same description bytes and the same
    // pixels.
    packer::AtlasBuilder::build(m, m.atlases.first(), out);
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    EXPECT_EQ(xml.readAll(), first);
    EXPECT_EQ(QImage(out.filePath(QStringLiteral("main.png"))), picture);
}

} // namespace

int main(int argc, char** argv)
{
    // Set before the application object is created, so the tests also run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
