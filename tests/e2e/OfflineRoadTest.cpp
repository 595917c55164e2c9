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
    HeldWorkers held;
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
