/*
 * Looks up built-in device profiles by name, compares their screen numbers, and applies them to
 * see the same numbers come back through the static Capabilities getters. A second test covers how
 * a profile is picked from the arguments and the environment. Both work on process-wide state: the
 * fixture resets Capabilities after a case, and the choice test removes its environment variable
 * at the end.
 */
#include "platform/runtime/DeviceProfile.h"
#include "platform/runtime/Capabilities.h"

#include <gtest/gtest.h>

using namespace platform::runtime;

namespace {

struct ProfileCase {
    const char* name;
    int width, height, dpi;
    bool tablet;
    DeviceProfile::Os os;
};

class DeviceProfiles : public ::testing::TestWithParam<ProfileCase> {
protected:
    void TearDown() override { Capabilities::reset(); }
};

} // namespace

TEST_P(DeviceProfiles, GiveTheirScreenAndPlatformTexts)
{
    const auto& c = GetParam();
    const auto profile = DeviceProfile::byName(QString::fromLatin1(c.name));
    // Must stop the test here, since the lines below dereference the result.
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->screenWidth, c.width);
    EXPECT_EQ(profile->screenHeight, c.height);
    EXPECT_EQ(profile->dpi, c.dpi);
    EXPECT_EQ(profile->tablet, c.tablet);

    profile->apply();
    EXPECT_EQ(Capabilities::screenResolutionX(), c.width);
    EXPECT_EQ(Capabilities::screenResolutionY(), c.height);
    EXPECT_EQ(Capabilities::screenDPI(), c.dpi);
    EXPECT_EQ(Capabilities::isTablet(), c.tablet);
    EXPECT_EQ(&DeviceProfile::current() != nullptr, true);
    EXPECT_EQ(DeviceProfile::current().name, profile->name);
    // What the application's platform tests read.
    const QString manufacturer = Capabilities::manufacturer();
    const QString prefix = Capabilities::version().left(3);
    // Comparing two booleans checks both directions: an iOS profile must show the text, and
    // Android and desktop must not. The desktop profile therefore has to fail both prefix tests
    // below.
    EXPECT_EQ(manufacturer.contains(QLatin1String("iOS")), c.os == DeviceProfile::Os::IOS);
    EXPECT_EQ(prefix == QLatin1String("IOS"), c.os == DeviceProfile::Os::IOS);
    EXPECT_EQ(prefix == QLatin1String("AND"), c.os == DeviceProfile::Os::Android);
}

// The profile name doubles as the test name, which GoogleTest limits to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Runtime, DeviceProfiles,
    ::testing::Values(ProfileCase { "iphone4", 640, 960, 326, false, DeviceProfile::Os::IOS },
        ProfileCase { "iphone5", 640, 1136, 326, false, DeviceProfile::Os::IOS },
        ProfileCase { "iphone6", 750, 1334, 326, false, DeviceProfile::Os::IOS },
        ProfileCase { "iphone6plus", 1242, 2208, 401, false, DeviceProfile::Os::IOS },
        ProfileCase { "ipad", 768, 1024, 132, true, DeviceProfile::Os::IOS },
        ProfileCase { "ipadretina", 1536, 2048, 264, true, DeviceProfile::Os::IOS },
        ProfileCase { "androidphone", 1080, 1920, 480, false, DeviceProfile::Os::Android },
        ProfileCase { "androidtablet", 1200, 1920, 240, true, DeviceProfile::Os::Android },
        ProfileCase { "desktop", 750, 1334, 326, false, DeviceProfile::Os::Desktop }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeviceProfileChoice, CommandLineThenEnvironmentThenDesktop)
{
    // A value inherited from the shell would otherwise decide the case below that expects
    // "desktop".
    qunsetenv("PARVEL_DEVICE");
    // Names match loosely: case, hyphens, spaces and underscores make no difference, so "iPhone-5"
    // finds "iphone5" and "android_tablet" finds "androidtablet".
    EXPECT_EQ(DeviceProfile::fromCommandLine({ "parvel", "--device", "iPhone-5" }).name, "iphone5");
    EXPECT_EQ(DeviceProfile::fromCommandLine({ "parvel", "--device=iPad retina" }).name, "ipadretina");
    EXPECT_EQ(DeviceProfile::fromCommandLine({ "parvel" }).name, "desktop");
    qputenv("PARVEL_DEVICE", "android_tablet");
    EXPECT_EQ(DeviceProfile::fromCommandLine({ "parvel" }).name, "androidtablet");
    EXPECT_EQ(DeviceProfile::fromCommandLine({ "parvel", "--device", "iphone4" }).name, "iphone4")
        << "the command line wins";
    // An unknown name falls back to the desktop profile instead of failing.
    qputenv("PARVEL_DEVICE", "a-phone-nobody-makes");
    EXPECT_EQ(DeviceProfile::fromCommandLine({ "parvel" }).name, "desktop");
    qunsetenv("PARVEL_DEVICE");
    // Equals the number of cases in the table above; a new profile needs a row there too.
    EXPECT_EQ(DeviceProfile::all().size(), 9u);
}
