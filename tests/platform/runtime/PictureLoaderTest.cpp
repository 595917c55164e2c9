/*
 * Drives PictureLoader through downloads from a loopback server and through bytes handed over
 * directly, and checks what its COMPLETE and IO_ERROR events carry. Results arrive later through
 * the event loop, so the tests start a load, pump events until a listener has recorded something,
 * and then look at the recorded event. Further tests cover replaced, cancelled and destroyed
 * loaders, the memory left after many decodes, and decoding into a bounding box.
 */
#include "platform/runtime/PictureLoader.h"
#include "support/EventLoopWait.h"
#include "support/LoopbackResponder.h"

#include <QBuffer>
#include <QImageWriter>

#include <malloc.h>

#include <gtest/gtest.h>

using namespace platform::runtime;

namespace {

// Encodes a plain picture in memory, so that a test can recognise the result by its size and
// colour without needing files on disk.
QByteArray png(int w, int h, QColor color)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// What the allocator holds from the system in the heaps of all threads, once trimmed.
qint64 heapBytes()
{
    // Freed memory that the allocator still keeps would count as held; trimming first hands back
    // what it can, so that two readings can be compared.
    malloc_trim(0);
    return static_cast<qint64>(mallinfo2().arena);
}

class PictureLoading : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every reply has its own outcome: two good pictures of different sizes, an error status,
        // a body that is no picture, and a connection dropped without an answer.
        server.setReply("/ring.png", { LoopbackResponder::Behaviour::Answer, 200, png(40, 30, Qt::red) });
        server.setReply("/other.png", { LoopbackResponder::Behaviour::Answer, 200, png(5, 5, Qt::blue) });
        server.setReply("/missing.png", { LoopbackResponder::Behaviour::Answer, 404, "no" });
        server.setReply(
            "/page.html", { LoopbackResponder::Behaviour::Answer, 200, "<html>not a picture</html>" });
        server.setReply("/dropped.png", { LoopbackResponder::Behaviour::Drop, 200, {} });
        watch(loader);
    }

    // Collects both outcomes in one list, so a test can check the number of events as well as
    // their kind. A success followed by a stray error would show up as two entries.
    void watch(const PictureLoaderPtr& l)
    {
        for (const QString& type : { PictureEvent::COMPLETE, PictureEvent::IO_ERROR })
            l->addEventListener(type, [this](const platform::mvc::EventPtr& e) {
                events.push_back(std::static_pointer_cast<PictureEvent>(e));
            });
    }

    LoopbackResponder server;
    // Created before SetUp runs, which is why SetUp can attach the listeners to it.
    PictureLoaderPtr loader = std::make_shared<PictureLoader>();
    std::vector<std::shared_ptr<PictureEvent>> events;
};

} // namespace

TEST_F(PictureLoading, DownloadsAndDecodesOnTheMainThreadLater)
{
    loader->load(QUrl(server.url("/ring.png")));
    EXPECT_TRUE(events.empty()) << "never inside the call";
    EXPECT_TRUE(loader->isLoading());
    ASSERT_TRUE(eventloop::waitUntil([&] { return !events.empty(); }));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->type(), PictureEvent::COMPLETE);
    EXPECT_EQ(events[0]->image().size(), QSize(40, 30));
    EXPECT_EQ(events[0]->image().pixelColor(3, 3), QColor(Qt::red));
    EXPECT_FALSE(loader->isLoading());
}

TEST_F(PictureLoading, FailuresComeAsOneErrorEvent)
{
    for (const char* target : { "/missing.png", "/page.html", "/dropped.png" }) {
        events.clear();
        loader->load(QUrl(server.url(QString::fromLatin1(target))));
        ASSERT_TRUE(eventloop::waitUntil([&] { return !events.empty(); })) << target;
        // The wait above ends at the first event; pumping a little longer gives a wrong second one
        // the time to arrive before the count is checked.
        eventloop::pumpFor(50);
        ASSERT_EQ(events.size(), 1u) << target;
        EXPECT_EQ(events[0]->type(), PictureEvent::IO_ERROR) << target;
        EXPECT_FALSE(events[0]->errorText().isEmpty());
    }
    // An unusable address needs no network, yet its error must still come after load() has
    // returned, as the empty list right after the call shows.
    events.clear();
    loader->load(QUrl("not a url"));
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(eventloop::waitUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events[0]->type(), PictureEvent::IO_ERROR);
}

TEST_F(PictureLoading, TooLargeBodiesFail)
{
    // A plain colour would compress to far below the limit. This pattern changes from pixel to
    // pixel, so the PNG stays large: pixel (1, 2) gets red (37 + 182) % 256 = 219, green 2 and
    // blue 1 ^ 2 = 3.
    QImage noise(300, 300, QImage::Format_RGB32);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            noise.setPixel(x, y, qRgb((x * 37 + y * 91) % 256, (x * y) % 256, (x ^ y) % 256));
    QByteArray big;
    QBuffer buffer(&big);
    buffer.open(QIODevice::WriteOnly);
    noise.save(&buffer, "PNG");
    server.setReply("/big.png", { LoopbackResponder::Behaviour::Answer, 200, big });
    loader->maxBytes = 10000;
    // Guards the test itself: with a smaller body the limit would not be exercised.
    ASSERT_GT(big.size(), 10000);
    loader->load(QUrl(server.url("/big.png")));
    ASSERT_TRUE(eventloop::waitUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events[0]->type(), PictureEvent::IO_ERROR);
}

TEST_F(PictureLoading, ANewLoadReplacesTheRunningOne)
{
    loader->load(QUrl(server.url("/ring.png")));
    loader->load(QUrl(server.url("/other.png")));
    ASSERT_TRUE(eventloop::waitUntil([&] { return !events.empty(); }));
    // Leaves time for the replaced download to report, which would make two events. The 5 by 5
    // size then tells that the survivor is the second request.
    eventloop::pumpFor(100);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->image().size(), QSize(5, 5));
}

TEST_F(PictureLoading, CancelledOrDestroyedLoadersDeliverNothing)
{
    loader->load(QUrl(server.url("/ring.png")));
    loader->cancel();
    // Destroyed right after a download and a decode were started, so that unfinished work has to
    // cope with its loader being gone.
    auto gone = std::make_shared<PictureLoader>();
    bool heard = false;
    gone->addEventListener(PictureEvent::COMPLETE, [&](const platform::mvc::EventPtr&) { heard = true; });
    gone->load(QUrl(server.url("/ring.png")));
    gone->loadBytes(png(2, 2, Qt::green));
    gone.reset();
    // Nothing is expected, so there is no condition to wait for; the test can only give late
    // events a fair time to appear.
    eventloop::pumpFor(300);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(heard);
}

TEST_F(PictureLoading, DecodesBytesOffTheMainThread)
{
    loader->loadBytes(png(7, 3, Qt::green));
    ASSERT_TRUE(eventloop::waitUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events[0]->image().size(), QSize(7, 3));
    // Cleared so that the wait below ends on the second result and not on the one already
    // recorded.
    events.clear();
    loader->loadBytes(QByteArray("garbage"));
    ASSERT_TRUE(eventloop::waitUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events[0]->type(), PictureEvent::IO_ERROR);
}

TEST_F(PictureLoading, DecodedPicturesGiveTheirMemoryBack)
{
    // Many loaders decoding big pictures at once, again and again, as a fast swipe does.
    constexpr int side = 1024;
    // 1024 * 1024 * 4 = 4,194,304 bytes, or 4 MiB. Sixteen at once come to 64 MiB a round, while
    // the final check allows a growth of less than 16 MiB.
    constexpr qint64 pictureBytes = qint64(side) * side * 4;
    constexpr int atOnce = 16;
    const QByteArray bytes = png(side, side, Qt::darkYellow);
    const qint64 before = heapBytes();
    for (int round = 0; round < 3; ++round) {
        std::vector<PictureLoaderPtr> loaders;
        int decoded = 0;
        for (int i = 0; i < atOnce; ++i) {
            auto l = std::make_shared<PictureLoader>();
            l->addEventListener(PictureEvent::COMPLETE, [&](const platform::mvc::EventPtr&) { ++decoded; });
            l->loadBytes(bytes);
            // Keeps the loader alive until its event has come; a destroyed loader delivers nothing
            // and the count would not reach atOnce.
            loaders.push_back(l);
        }
        ASSERT_TRUE(eventloop::waitUntil([&] { return decoded == atOnce; }, 20000));
    }
    // A few pictures' worth of slack at most, not one per decoding thread.
    EXPECT_LT(heapBytes() - before, 4 * pictureBytes);
}

namespace {

// A picture as the shop sends it, in a format, with the orientation a camera writes beside it.
QByteArray encoded(int w, int h, const char* format, QImageIOHandler::Transformations turn = QImageIOHandler::TransformationNone)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Has to be set before write(). For JPEG the turn is stored as orientation data beside the
    // pixels, which stay 400 by 200 in the file.
    writer.setTransformation(turn);
    writer.write(image);
    return bytes;
}

// The original size is the one after the orientation is applied: a 400 by 200 JPEG marked as
// turned by 90 degrees counts as 200 by 400.
struct FitCase {
    const char* name;
    QByteArray bytes;
    QSize box;
    QSize decoded;
    QSize original;
};

class PictureFitting : public ::testing::TestWithParam<FitCase> { };

// Larger than the box: decoded to fit it, keeping its proportions, with its own size told and its
// encoded bytes kept for a larger decode; fitting already (or no box): decoded as it is, nothing kept.
TEST_P(PictureFitting, DecodesNoLargerThanTheBox)
{
    const FitCase& c = GetParam();
    auto loader = std::make_shared<PictureLoader>();
    // An invalid size, as QSize() gives, means no limit. The box is set before loading starts.
    loader->fitInto = c.box;
    std::shared_ptr<PictureEvent> done;
    loader->addEventListener(PictureEvent::COMPLETE, [&](const platform::mvc::EventPtr& e) {
        done = std::static_pointer_cast<PictureEvent>(e);
    });
    loader->loadBytes(c.bytes);
    ASSERT_TRUE(eventloop::waitUntil([&] { return done != nullptr; }));
    // For 400 by 200 in a box of 100 by 100 the wider side decides: the factor is 100 / 400 =
    // 0.25, which gives 100 by 50.
    EXPECT_EQ(done->image().size(), c.decoded);
    EXPECT_EQ(done->originalSize(), c.original);
    // The encoded bytes must be there exactly when the picture was reduced, so that a caller can
    // tell from them whether a larger decode is possible.
    EXPECT_EQ(done->encoded().isEmpty(), c.decoded == c.original);
    EXPECT_EQ(PictureLoader::decode(c.bytes, c.box).image.size(), c.decoded) << "the same on any thread";
}

// The turned JPEG is the case that catches fitting before turning: its result must be 50 by 100,
// not 100 by 50.
INSTANTIATE_TEST_SUITE_P(Boxes, PictureFitting,
    ::testing::Values(FitCase { "jpegWide", encoded(400, 200, "JPEG"), QSize(100, 100), QSize(100, 50), QSize(400, 200) },
        FitCase { "pngTall", encoded(200, 400, "PNG"), QSize(100, 100), QSize(50, 100), QSize(200, 400) },
        FitCase { "jpegTurnedByItsOrientation", encoded(400, 200, "JPEG", QImageIOHandler::TransformationRotate90),
            QSize(100, 100), QSize(50, 100), QSize(200, 400) },
        FitCase { "fitsAlready", encoded(80, 60, "JPEG"), QSize(100, 100), QSize(80, 60), QSize(80, 60) },
        FitCase { "noBox", encoded(400, 200, "JPEG"), QSize(), QSize(400, 200), QSize(400, 200) }),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

} // namespace
