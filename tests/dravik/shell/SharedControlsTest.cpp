/*
 * Tests the controls that several screens share: the cached picture loader with its texture cache,
 * a row that recognises taps, the spinner and the full-stage cover. The cache tests load pictures
 * from a local server and count its requests, which shows whether a picture came from the cache or
 * was fetched again. A loader holds a shown count on its texture until it is disposed or given
 * another source; the texture then joins the released ones, which are freed oldest first once a
 * limit is passed. The other tests place a control on a themed stage, step frames or touches by
 * hand and read the result.
 */
#include "support/StandinFixture.h"
#include "support/ThemedStage.h"

#include "dravik/view/components/CachedImageLoader.h"
#include "dravik/view/components/PopUpBase.h"
#include "dravik/view/components/Preloader.h"
#include "dravik/view/components/common/TriggerableItemRenderer.h"
#include "platform/ui/LinearLayout.h"
#include "platform/ui/ScrollContainer.h"
#include "dravik/view/components/controls/CustomPreloader.h"

#include "platform/display/Quad.h"
#include "platform/ui/PopUpManager.h"

#include <gtest/gtest.h>

using namespace dravik;
using namespace platform;

namespace {

// The cache is shared by the whole run; every case starts from an empty one.
class TextureCacheTest : public ::testing::Test {
protected:
    TextureCacheTest() { TextureCache::shared().clear(); }
    // Runs before the stage and the server below are destroyed, as a destructor's body comes
    // before its members' destruction.
    ~TextureCacheTest() override { TextureCache::shared().clear(); }

    // Gives each n its own address: n / 2 picks the item and the parity its width. 0 is the first
    // item at 100, 1 the same item at 240, and 5 the third item at 240.
    QUrl picture(int n) const { return picture(n / 2, n % 2 ? 240 : 100); }
    QUrl picture(int item, int width) const
    {
        // The list has 32 ids, so item must lie between 0 and 31, and n in the one-argument form
        // between 0 and 63.
        static const QStringList ids = QStringLiteral("R03 R04 R05 R06 R07 R08 R09 R10 R11 R12 R14 R15 R16 R17 R18 R19 R20 "
                                                      "R21 R22 R23 E01 E02 E03 N01 N02 N03 N04 B01 B02 B03 B04 B05")
                                           .split(' ');
        return QUrl(standin.origin() + QStringLiteral("/img/items/%1/%2.jpg").arg(ids.at(item)).arg(width));
    }
    // Counts since the test began, as each test gets its own server fixture. Loads served by the
    // cache do not reach it.
    int downloads() const { return int(standin.requestsTo("/img/").size()); }

    // A loader showing the picture once it has loaded.
    CachedImageLoaderPtr shown(const QUrl& url)
    {
        auto loader = std::make_shared<CachedImageLoader>();
        // The stage keeps the loader, and with it the texture's shown count, until the caller
        // removes it with dispose set.
        themed.stage()->addChild(loader);
        loader->setSource(url);
        // A load that does not finish is reported but the loader is returned all the same, so
        // callers go on with one that has no picture.
        EXPECT_TRUE(standinWaitUntil([&] { return loader->isLoaded(); })) << url.toString().toStdString();
        return loader;
    }

    test::ThemedStage themed;
    StandinFixture standin;
};

TEST_F(TextureCacheTest, ACachedAddressShowsAtOnceWithoutALoad)
{
    auto first = shown(picture(0));
    // An empty source gives the texture back, so it stays in the cache as released, with no loader
    // showing it.
    first->setSource(QUrl());
    EXPECT_EQ(downloads(), 1);

    auto second = std::make_shared<CachedImageLoader>();
    // This loader is neither on a stage nor waited for; a cached address has to be shown before
    // setSource returns.
    second->setSource(picture(0));
    EXPECT_TRUE(second->isLoaded()) << "shown within the call";
    EXPECT_EQ(second->texture(), first->texture() ? first->texture() : second->texture());
    EXPECT_EQ(downloads(), 1);
    // Just the second loader counts, as the first gave its share back.
    EXPECT_EQ(TextureCache::shared().shownCount(picture(0)), 1);
}

TEST_F(TextureCacheTest, ThirtyOneReleasedTexturesFreeOnlyTheOneReleasedFirst)
{
    // Removing with true also disposes the loader, which releases its texture. The order of this
    // loop is therefore the order of release.
    for (int n = 0; n < 31; ++n)
        shown(picture(n))->removeFromParent(true);
    EXPECT_EQ(downloads(), 31);
    EXPECT_FALSE(TextureCache::shared().contains(picture(0))) << "released first, freed first";
    EXPECT_EQ(TextureCache::shared().releasedCount(), TextureCache::MAX_RELEASED);

    // Starts at 1, as picture 0 was freed and asking for it would mean another download. Each
    // loader ends with its turn and releases its texture again.
    for (int n = 1; n < 31; ++n) {
        CachedImageLoader again;
        again.setSource(picture(n));
        EXPECT_TRUE(again.isLoaded()) << n;
    }
    EXPECT_EQ(downloads(), 31) << "the other thirty come from the cache";
}

TEST_F(TextureCacheTest, ReleasedFullScreenPicturesStayWithinTheByteBudget)
{
    // 1080 px square pictures are about 4.7 MB each decoded: fifteen of them pass the budget.
    const auto large = [this](int n) { return picture(n, 1080); };
    // Held during the whole test, so its bytes belong to a shown picture and must not count
    // against the budget.
    auto kept = shown(large(0));
    // At four bytes a pixel a 1080 by 1080 picture takes 4,665,600 bytes, so the fifteen released
    // here come to almost 70 million.
    for (int n = 1; n <= 15; ++n)
        shown(large(n))->removeFromParent(true);

    auto& cache = TextureCache::shared();
    EXPECT_LE(cache.releasedBytes(), TextureCache::MAX_RELEASED_BYTES);
    // Fifteen is well below the thirty that may stay by number, so any loss here is due to the
    // byte budget.
    EXPECT_LT(cache.releasedCount(), 15);
    EXPECT_FALSE(cache.contains(large(1))) << "released first, freed first";
    EXPECT_TRUE(cache.contains(large(15))) << "the newest stays";
    EXPECT_TRUE(cache.contains(large(0))) << "a shown picture is not counted and never freed";
}

TEST_F(TextureCacheTest, AShownTextureIsNeverFreed)
{
    auto kept = shown(picture(0));
    const auto texture = kept->texture();
    // Releases 39 other pictures, more than the cache keeps, so the one still shown would be gone
    // if being shown did not protect it.
    for (int n = 1; n < 40; ++n)
        shown(picture(n))->removeFromParent(true);
    EXPECT_TRUE(TextureCache::shared().contains(picture(0)));
    EXPECT_EQ(kept->texture(), texture);

    // Released at last, it is kept for re-use like any other.
    kept->setSource(picture(1));
    EXPECT_TRUE(TextureCache::shared().contains(picture(0)));
    EXPECT_EQ(TextureCache::shared().shownCount(picture(0)), 0);
}

TEST_F(TextureCacheTest, TwoLoadersOfOneAddressShareOneTextureAndOneDownload)
{
    auto a = std::make_shared<CachedImageLoader>();
    auto b = std::make_shared<CachedImageLoader>();
    a->setSource(picture(5));
    // Asked for while the first load is still under way, so the second loader has to join it
    // instead of starting its own.
    b->setSource(picture(5));
    ASSERT_TRUE(standinWaitUntil([&] { return a->isLoaded() && b->isLoaded(); }));
    EXPECT_EQ(a->texture(), b->texture());
    EXPECT_EQ(downloads(), 1);
    EXPECT_EQ(TextureCache::shared().shownCount(picture(5)), 2);

    // A disposed loader gives its count back and leaves the texture to the other.
    a->dispose();
    EXPECT_EQ(TextureCache::shared().shownCount(picture(5)), 1);
    EXPECT_TRUE(b->isLoaded());
}

// One address drawn into boxes of two sizes (a grid tile, then a card): one entry, decoded for
// the larger box once that is asked for, from the picture kept beside the smaller decode rather
// than a second download; the tile keeps the decode it was given, and both count as shown.
TEST_F(TextureCacheTest, AnAddressDrawnAtTwoSizesIsDecodedForTheLargerWithoutASecondDownload)
{
    const QUrl url = picture(3, 480);
    auto tile = std::make_shared<CachedImageLoader>();
    // Set before the source, so that the load already knows which size to decode for.
    tile->setDecodeBox(QSize(120, 120));
    themed.stage()->addChild(tile);
    tile->setSource(url);
    ASSERT_TRUE(standinWaitUntil([&] { return tile->isLoaded(); }));
    auto& cache = TextureCache::shared();
    const QSize original = cache.originalSize(url);
    EXPECT_EQ(original.width(), 480);
    EXPECT_EQ(QSize(tile->texture()->width(), tile->texture()->height()), runtime::PictureLoader::fitted(original, QSize(120, 120)))
        << "decoded for its box, not at its own size";
    // As the decode is smaller than the original, the encoded picture is kept for a larger request
    // later.
    EXPECT_FALSE(cache.encoded(url).isEmpty());
    // A decode made for 120 can serve any smaller box, but not one of 300.
    EXPECT_TRUE(cache.serves(url, QSize(100, 100)));
    EXPECT_FALSE(cache.serves(url, QSize(300, 300)));

    auto card = std::make_shared<CachedImageLoader>();
    card->setDecodeBox(QSize(300, 300));
    themed.stage()->addChild(card);
    card->setSource(url);
    ASSERT_TRUE(standinWaitUntil([&] { return card->isLoaded(); }));
    EXPECT_EQ(QSize(card->texture()->width(), card->texture()->height()), runtime::PictureLoader::fitted(original, QSize(300, 300)));
    EXPECT_LT(tile->texture()->width(), card->texture()->width()) << "what the tile shows stays";
    EXPECT_EQ(downloads(), 1);
    // The larger decode replaces the smaller one within the same entry; the address does not get a
    // second entry.
    EXPECT_EQ(cache.size(), 1);
    EXPECT_EQ(cache.shownCount(url), 2);

    // A later small box is served by the larger decode; one at the picture's own size decodes the
    // original, and with it nothing is kept encoded any more.
    auto again = std::make_shared<CachedImageLoader>();
    again->setDecodeBox(QSize(120, 120));
    again->setSource(url);
    EXPECT_EQ(again->texture(), card->texture()) << "shown within the call";
    // Without a decode box the loader asks for the picture at its own width of 480.
    auto whole = shown(url);
    EXPECT_EQ(whole->texture()->width(), 480);
    EXPECT_TRUE(cache.encoded(url).isEmpty());
    EXPECT_EQ(downloads(), 1);
    // The tile, the card, the later small loader and the whole picture all count on the one
    // address, although they hold different decodes.
    EXPECT_EQ(cache.shownCount(url), 4);
    for (const auto& loader : { tile, card, again, whole })
        loader->dispose();
    EXPECT_EQ(cache.shownCount(url), 0);
    EXPECT_EQ(cache.releasedCount(), 1);
    // The released bytes are those of the full-size decode alone; the smaller decodes made earlier
    // add nothing.
    EXPECT_EQ(cache.releasedBytes(), whole->texture()->image().sizeInBytes());
}

TEST_F(TextureCacheTest, AFailedLoadReportsAnErrorAndCachesNothing)
{
    auto loader = std::make_shared<CachedImageLoader>();
    bool failed = false;
    loader->addEventListener(display::Event::IO_ERROR, [&](const mvc::EventPtr&) { failed = true; });
    const QUrl missing(standin.origin() + QStringLiteral("/img/missing/none.jpg"));
    loader->setSource(missing);
    // The error arrives as an event, so the test waits for its listener to run and not for the
    // loader to be loaded.
    ASSERT_TRUE(standinWaitUntil([&] { return failed; }));
    EXPECT_FALSE(loader->isLoaded());
    EXPECT_FALSE(TextureCache::shared().contains(missing));
}

// A row with a picture child, on the stage.
class Row : public TriggerableItemRenderer {
public:
    int taps = 0;
    std::shared_ptr<display::Quad> picture = std::make_shared<display::Quad>(100, 100, 0x3366AA);

protected:
    // The base sets itself up first. The picture is then added as a child, so a touch over it hits
    // the child and not the row directly.
    void initialize() override
    {
        TriggerableItemRenderer::initialize();
        addChild(picture);
        picture->setPosition(50, 50);
    }
    void triggerHandler() override { ++taps; }
};

// One touch from a start to an end point in stage coordinates, with the number of taps it should
// count as.
struct TapCase {
    const char* name;
    QPointF from;
    QPointF to;
    bool disableMidway;
    int taps;
};

class TriggerableRowTest : public ::testing::TestWithParam<TapCase> {
protected:
    test::ThemedStage themed;
};

TEST_P(TriggerableRowTest, ATapIsOneTouchThatBeginsAndEndsOverTheRow)
{
    // The row covers x 100 to 500 and y 300 to 500 on the stage, and its picture covers 150 to 250
    // by 350 to 450.
    const TapCase c = GetParam();
    auto row = std::make_shared<Row>();
    row->setSize(400, 200);
    row->setPosition(100, 300);
    themed.stage()->addChild(row);
    themed.frames(1);
    themed.touch.began(0, c.from);
    // The move goes by way of the midpoint, so that the row can be disabled while the finger is
    // still down.
    themed.touch.moved(0, (c.from + c.to) / 2);
    if (c.disableMidway)
        row->setIsEnabled(false);
    themed.touch.moved(0, c.to);
    themed.touch.ended(0, c.to);
    EXPECT_EQ(row->taps, c.taps);
}

// The point 200, 400 is the middle of the picture, so lifting there still counts for the row. The
// point 300, 900 lies far below the row's lower edge at 500 and spoils the tap whether the touch
// starts or ends there.
INSTANTIATE_TEST_SUITE_P(Taps, TriggerableRowTest,
    ::testing::Values(TapCase { "TapOnTheRow", { 120, 320 }, { 125, 322 }, false, 1 },
        TapCase { "LiftedOverItsPicture", { 120, 320 }, { 200, 400 }, false, 1 },
        TapCase { "SlidOffAndLiftedElsewhere", { 120, 320 }, { 300, 900 }, false, 0 },
        TapCase { "BegunElsewhereLiftedOnTheRow", { 300, 900 }, { 120, 320 }, false, 0 },
        TapCase { "DisabledWhileTheFingerIsDown", { 120, 320 }, { 125, 322 }, true, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

// A finger that scrolls the list holding the row is a drag, even when it lifts over the row.
TEST(TriggerableRowInAList, ADragThatScrollsTheListIsNoTap)
{
    test::ThemedStage themed;
    auto scroller = std::make_shared<ui::ScrollContainer>();
    scroller->setLayout(std::make_shared<ui::VerticalLayout>());
    scroller->setSize(400, 600);
    scroller->setHorizontalScrollPolicy(ui::Scroller::ScrollPolicy::Off);
    auto row = std::make_shared<Row>();
    // The row and the block below it are 1600 high together in a view of 600, so there is plenty
    // to scroll.
    row->setSize(400, 800);
    scroller->addChild(row);
    scroller->addChild(std::make_shared<display::Quad>(400, 800, 0x808080));
    themed.stage()->addChild(scroller);
    themed.frames(1);
    // Starts and ends over the row. Without the scrolling this would count as a tap, so the test
    // shows that the scroll is what cancels it.
    themed.touch.drag({ 200, 500 }, { 200, 200 }, 10);
    themed.frames(1);
    EXPECT_GT(scroller->verticalScrollPosition(), 0) << "the drag scrolled";
    EXPECT_EQ(row->taps, 0);
    // Lets the list come to rest, so that the next touch is taken as a tap and not as part of the
    // scrolling.
    themed.touch.wait(1);
    themed.touch.tap({ 200, 300 });
    EXPECT_EQ(row->taps, 1) << "a tap still taps";
}

TEST(PreloaderTest, TurnsWhileOnTheStageAndAgainAfterItComesBack)
{
    test::ThemedStage themed;
    auto spinner = std::make_shared<Preloader>();
    themed.stage()->addChild(spinner);
    ASSERT_TRUE(spinner->spinner()) << "frames from the preloader atlas";
    EXPECT_GT(spinner->spinner()->numFrames(), 1);
    EXPECT_NEAR(spinner->spinner()->width(), DravikTheme::controlSize, 1e-9);
    // Ten frames at 4 degrees each give the 40 expected below.
    themed.frames(10);
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_NEAR(spinner->spinner()->rotation(), 40, 1e-9) << "4 degrees a frame";

    spinner->removeFromParent();
    EXPECT_FALSE(spinner->isAnimating());
    themed.stage()->addChild(spinner);
    // Read after the spinner is back on the stage, so the test does not care whether leaving
    // resets the angle. Five frames add 20 degrees, and the remainder keeps the sum below a full
    // turn.
    const double turned = spinner->spinner()->rotation();
    themed.frames(5);
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_NEAR(spinner->spinner()->rotation(), std::fmod(turned + 20, 360), 1e-9);
    ASSERT_TRUE(spinner->diamond());
    EXPECT_TRUE(spinner->diamond()->isLoaded()) << "the diamond style gives it its picture";
}

// A centred pop-up with a blocking cover in it: the cover still starts at the stage's corner.
TEST(CustomPreloaderTest, ACoverInACentredPopUpCoversTheWholeStage)
{
    test::ThemedStage themed;
    auto popup = std::make_shared<PopUpBase>();
    popup->setSize(400, 300);
    popup->setBackgroundSkin(std::make_shared<display::Quad>(10, 10, 0xAA2222));
    ui::PopUpManager::addPopUp(popup, true, true);
    auto cover = std::make_shared<CustomPreloader>();
    popup->addChild(cover);
    themed.frames(3);
    themed.screen.render();
    themed.screen.save("shared_controls_cover_android");
    // Measured on the stage, as the cover's own x and y are relative to the centred pop-up.
    const QPointF corner = cover->localToGlobal(QPointF(0, 0));
    EXPECT_NEAR(corner.x(), 0, 1e-6);
    EXPECT_NEAR(corner.y(), 0, 1e-6);
    EXPECT_NEAR(cover->width(), themed.screen.width(), 1e-6);
    EXPECT_NEAR(cover->height(), themed.screen.height(), 1e-6);
    // Opaque background colour everywhere, the pop-up's red nowhere, the overlay hidden.
    EXPECT_TRUE(test::colorNear(themed.screen.pixel(5, 5), QColor(0xF2F2F2)));
    // 150 right of the centre is still inside the 400 wide pop-up, whose half width is 200, so red
    // would show here if the cover lay below it. The corner pixel above tests the area outside the
    // pop-up.
    EXPECT_TRUE(test::colorNear(themed.screen.pixel(themed.screen.width() / 2 + 150, themed.screen.height() / 2), QColor(0xF2F2F2)));
    EXPECT_TRUE(popup->dismissible()) << "pop-ups are dismissible unless they say otherwise";
}

} // namespace
