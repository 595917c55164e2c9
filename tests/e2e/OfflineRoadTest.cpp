#include "Road.h"

#include "support/EventLoopWait.h"
#include "support/HeldWorkers.h"
#include "support/QtPrinters.h"

#include "dravik/controller/event/AlertEvent.h"
#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/model/ConfigModel.h"
#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/model/ScreenHistoryModel.h"
#include "dravik/model/UserDataModel.h"
#include "dravik/theme/DravikTheme.h"
#include "dravik/view/components/RootPanel.h"
#include "dravik/view/consts/ScreensNames.h"

#include "platform/runtime/StageHost.h"

#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace dravik;

namespace e2e {
namespace {

using LaunchRoad = Road;

// Keeps a stopped stand-in's port bound and not listening, so connections to it are refused and
// no other server of a parallel test can take it before the stand-in comes back.
class RefusedPort {
public:
    explicit RefusedPort(const QString& origin)
    {
        const int port = QUrl(origin).port();
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        _bound = _fd >= 0 && ::bind(_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~RefusedPort() { release(); }
    bool bound() const { return _bound; }
    void release()
    {
        if (_fd >= 0)
            ::close(_fd);
        _fd = -1;
    }

private:
    int _fd = -1;
    bool _bound = false;
};

// Launch to the home page from the stand-in: brands and home page asked for once each, the first
// screen is the home page, with nothing of the launch image left over it.
TEST_P(LaunchRoad, Launch)
{
    AppRun& a = start();
    ASSERT_TRUE(a.until([&] { return a.get<UserDataModel>()->homePage() != nullptr && a.screenId() == ScreensNames::HOME_SCREEN; }));
    a.seconds(3); // the launch image's fade and the root panel's
    a.snap(QStringLiteral("home"));
    EXPECT_EQ(a.get<ScreenHistoryModel>()->history().size(), 1);
    EXPECT_EQ(a.get<NavigationAndScreensModel>()->currentScreenName, ScreensNames::HOME_SCREEN);
    EXPECT_EQ(standin.requestsTo(QStringLiteral("/api/homepage")).size(), 1);
    EXPECT_EQ(standin.requestsTo(QStringLiteral("/api/brands")).size(), 1);
    EXPECT_EQ(a.runtime().classicStage()->numChildren(), 0) << "the launch image is still up";
}

// The start-up requests do not wait for the theme's atlases: with their decoding held back on its
// worker, brands and home page reach the stand-in; once it goes on, the home page shows with the
// theme's pictures drawn (the header's logo, from the main atlas).
TEST_P(LaunchRoad, TheStartUpRequestsGoOutWhileTheAtlasesAreDecoded)
{
    if (AppRun::realTimeRequested())
        GTEST_SKIP() << "holds the decoding back, which a frame drawn on the real clock would wait for";
    HeldWorkers held(platform::display::Texture::decodingPool());
    app = std::make_unique<AppRun>(standin, GetParam());
    AppRun& a = *app;
    a.runtime().show();
    ASSERT_TRUE(a.app().start());
    const auto atlas = DravikTheme::mainAtlas()->texture()->root();
    EXPECT_TRUE(atlas->isPending());
    EXPECT_TRUE(eventloop::waitUntil([&] {
        return !standin.requestsTo(QStringLiteral("/api/brands")).isEmpty()
            && !standin.requestsTo(QStringLiteral("/api/homepage")).isEmpty();
    }));
    EXPECT_TRUE(atlas->isPending()) << "the main atlas came in before the start-up requests went out";

    held.release();
    ASSERT_TRUE(a.until([&] { return a.get<UserDataModel>()->homePage() != nullptr && a.screenId() == ScreensNames::HOME_SCREEN; }));
    a.seconds(3);
    a.snap(QStringLiteral("home"));
    EXPECT_FALSE(atlas->isPending());
    const QRect logo = AppRun::boundsOf(*a.app().main()->rootPanel()->header->logo()).toAlignedRect();
    ASSERT_FALSE(logo.isEmpty());
    const QImage shot = a.picture();
    const QColor background = QColor::fromRgb(ThemeColors::HEADER_BG_COLOR);
    int drawn = 0;
    for (int y = logo.top(); y <= logo.bottom(); ++y)
        for (int x = logo.left(); x <= logo.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            drawn += std::abs(c.red() - background.red()) + std::abs(c.green() - background.green())
                    + std::abs(c.blue() - background.blue())
                > 60;
        }
    EXPECT_GT(drawn, logo.width() * logo.height() / 20) << "the header's logo is not drawn";
}

// The largest difference of a channel between two pictures.
int largestDifference(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            worst = std::max({ worst, std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                std::abs(qBlue(pa[x]) - qBlue(pb[x])) });
    }
    return worst;
}

// The root panel's fade is drawn from a picture of the panel, kept from frame to frame and drawn
// again where its content changes (pictures coming in, spinners turning): each frame shows what
// the same frame shows from a picture drawn afresh. (Drawn child by child instead, the frame
// differs where a child lies over another, a tile on the page: faded as one layer, the one below
// does not show through.)
TEST_P(LaunchRoad, TheFadeFromThePanelsKeptPictureShowsWhatAFreshPictureShows)
{
    AppRun& a = start();
    const auto panel = a.app().main()->rootPanel();
    ASSERT_TRUE(a.until([&] { return panel->isRevealed(); }));
    // The window's own frames keep the picture, at the window's scale; a grab of the window paints
    // it once more from what it keeps.
    auto& window = a.runtime().host();
    int compared = 0;
    int worst = 0;
    int frames = 0;
    while (compared < 40) {
        for (int i = 0; i < 3; ++i)
            frames += a.drawnFrame();
        if (panel->alpha() >= 1)
            break;
        ASSERT_TRUE(panel->cachedAsPicture());
        const QImage kept = window.grab().toImage();
        panel->setCachedAsPicture(false);
        panel->setCachedAsPicture(true);
        const QImage fresh = window.grab().toImage();
        ++compared;
        worst = std::max(worst, largestDifference(kept, fresh));
    }
    EXPECT_GT(compared, 10);
    EXPECT_GT(frames, 30);
    EXPECT_LE(worst, 2);
    a.seconds(1);
    EXPECT_FALSE(panel->cachedAsPicture()) << "the picture outlives the fade";
}

// A start with the stand-in down: the offline alert; then the stand-in comes up and the home
// page shows without a restart.
TEST_P(LaunchRoad, Offline)
{
    standin.stop();
    RefusedPort down(standin.origin());
    ASSERT_TRUE(down.bound()) << "the stand-in's port was taken while it was down";
    AppRun& a = start();
    // The alert may come up within the launch itself: it is read off the stage.
    const QString message = a.get<ConfigModel>()->offlineMessage();
    ASSERT_TRUE(a.until([&] { return a.shows(message); })) << standin.requests().size() << " requests reached a server; "
                                                           << a.texts().join('|').toStdString();
    a.seconds(2.5);
    a.snap(QStringLiteral("offline"));

    down.release();
    standin.restart();
    // The home page is asked again on a back-off of up to 20 s of real time.
    ASSERT_TRUE(a.until([&] { return a.get<UserDataModel>()->homePage() != nullptr; }, 1800, 75000));
    // The alert is the shopper's to close.
    ASSERT_TRUE(a.tapText(QStringLiteral("OK")));
    EXPECT_TRUE(a.until([&] { return a.screenId() == ScreensNames::HOME_SCREEN && !a.shows(message); }));
    a.snap(QStringLiteral("home"));
}

INSTANTIATE_TEST_SUITE_P(Devices, LaunchRoad, ::testing::ValuesIn(roadDevices()), deviceName);

} // namespace
} // namespace e2e
