#include "support/EventLoopWait.h"
#include "support/HeldWorkers.h"

#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTemporaryDir>

using namespace platform::display;

namespace {

// A picture file of 40 x 30 in four colours.
struct PictureFile {
    QTemporaryDir dir;
    QImage picture { 40, 30, QImage::Format_ARGB32_Premultiplied };
    QString path = dir.filePath(QStringLiteral("picture.png"));

    PictureFile()
    {
        picture.fill(0xFF189EB0);
        QPainter p(&picture);
        p.fillRect(0, 0, 20, 15, QColor(0x40205F));
        p.fillRect(20, 15, 20, 15, QColor(0xFAD873));
        p.end();
        picture.save(path);
    }
};

QImage drawn(const TexturePtr& texture)
{
    auto stage = std::make_shared<Stage>(40, 30, QColor(Qt::white));
    stage->addChild(std::make_shared<Image>(texture));
    return stage->drawToImage();
}

} // namespace

// The texture has its size at once; its picture comes in on this thread once decoded, and not
// before: a decoding held back keeps it out however long the event loop runs.
TEST(TextureDecodedAside, ComesInOnThisThreadOnceDecoded)
{
    PictureFile file;
    HeldWorkers held(platform::display::Texture::decodingPool());
    const TexturePtr texture = Texture::fromFileDecodedAside(file.path);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 40);
    EXPECT_EQ(texture->height(), 30);
    eventloop::pumpFor(50);
    EXPECT_TRUE(texture->root()->isPending());
    const quint64 generation = texture->root()->generation();

    held.release();
    ASSERT_TRUE(eventloop::waitUntil([&] { return !texture->root()->isPending(); }));
    EXPECT_GT(texture->root()->generation(), generation);
    EXPECT_EQ(texture->image().convertToFormat(QImage::Format_ARGB32_Premultiplied), file.picture);
}

// Nothing is drawn without the picture: a frame that draws it first waits for the decoding.
TEST(TextureDecodedAside, AFrameDrawingItFirstWaitsForIt)
{
    PictureFile file;
    const TexturePtr texture = Texture::fromFileDecodedAside(file.path);
    ASSERT_TRUE(texture);
    ASSERT_TRUE(texture->root()->isPending()) << "in before the event loop ran";
    EXPECT_EQ(drawn(texture), file.picture);
    EXPECT_FALSE(texture->root()->isPending());
}

TEST(TextureDecodedAside, AFileThatIsNoPictureGivesNoTexture)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("not.png"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    EXPECT_EQ(Texture::fromFileDecodedAside(path), nullptr);
    EXPECT_EQ(Texture::fromFileDecodedAside(dir.filePath(QStringLiteral("missing.png"))), nullptr);
}
