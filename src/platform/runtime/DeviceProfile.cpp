/*
 * Holds a fixed table of device profiles, picks one by name and makes the runtime report it. A
 * name from the command line or the environment is normalised and looked up in the table, with the
 * desktop profile as the fallback. Choosing changes nothing by itself: apply() copies the values
 * into the Capabilities overrides and remembers the profile for current().
 */
#include "platform/runtime/DeviceProfile.h"

#include "platform/logging/Log.h"
#include "platform/runtime/Capabilities.h"

namespace platform::runtime {

namespace {

// "iPhone-6_Plus" becomes "iphone6plus". Names in the table must already have this form, since
// byName() normalises only its argument.
QString key(QString name)
{
    name = name.toLower();
    name.remove(QLatin1Char('-'));
    name.remove(QLatin1Char('_'));
    name.remove(QLatin1Char(' '));
    return name;
}

// The model ends the version text, as in "IOS 9.3 iPhone3,1".
DeviceProfile ios(
    const char* name, const char* display, int w, int h, int dpi, bool tablet, const char* model)
{
    return { QString::fromLatin1(name), QString::fromLatin1(display), w, h, dpi, tablet,
        DeviceProfile::Os::IOS, QStringLiteral("Apple iOS"),
        QStringLiteral("IOS 9.3 %1").arg(QString::fromLatin1(model)) };
}

DeviceProfile android(const char* name, const char* display, int w, int h, int dpi, bool tablet)
{
    return { QString::fromLatin1(name), QString::fromLatin1(display), w, h, dpi, tablet,
        DeviceProfile::Os::Android, QStringLiteral("Android Linux"), QStringLiteral("AND 6.0.1") };
}

DeviceProfile desktop()
{
    // The host's code, except that a desktop profile never passes for a phone.
    QString code = Capabilities::hostPlatformCode();
    if (code == u"AND" || code == u"IOS")
        code = QStringLiteral("DSK");
    // The screen equals that of the iphone6 profile; 326 dpi gives a pixelRatio() of 2, as 326 /
    // 160 is about 2.04.
    return { QStringLiteral("desktop"), QStringLiteral("Desktop"), 750, 1334, 326, false,
        DeviceProfile::Os::Desktop, QStringLiteral("Parvel Desktop"),
        code + QLatin1Char(' ') + QString::fromLatin1(qVersion()) };
}

std::optional<DeviceProfile>& applied()
{
    static std::optional<DeviceProfile> profile;
    return profile;
}

} // namespace

const std::vector<DeviceProfile>& DeviceProfile::all()
{
    // Built once on first use and never changed, so references into it stay valid. desktop() must
    // stay last, because desktopDefault() takes the last element.
    static const std::vector<DeviceProfile> profiles {
        ios("iphone4", "iPhone 4", 640, 960, 326, false, "iPhone3,1"),
        ios("iphone5", "iPhone 5", 640, 1136, 326, false, "iPhone5,1"),
        ios("iphone6", "iPhone 6", 750, 1334, 326, false, "iPhone7,2"),
        ios("iphone6plus", "iPhone 6 Plus", 1242, 2208, 401, false, "iPhone7,1"),
        ios("ipad", "iPad", 768, 1024, 132, true, "iPad2,1"),
        ios("ipadretina", "iPad retina", 1536, 2048, 264, true, "iPad3,4"),
        android("androidphone", "Android phone", 1080, 1920, 480, false),
        android("androidtablet", "Android tablet", 1200, 1920, 240, true),
        desktop(),
    };
    return profiles;
}

std::optional<DeviceProfile> DeviceProfile::byName(const QString& name)
{
    const QString k = key(name);
    for (const auto& p : all())
        if (p.name == k)
            return p;
    return std::nullopt;
}

const DeviceProfile& DeviceProfile::desktopDefault()
{
    return all().back();
}

DeviceProfile DeviceProfile::fromCommandLine(const QStringList& arguments)
{
    QString wanted;
    // The scan runs to the end, so the last option wins: "--device ipad --device=iphone5" picks
    // iphone5. A trailing "--device" without a value is passed over, and 9 is the length of
    // "--device=".
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--device") && i + 1 < arguments.size())
            wanted = arguments[i + 1];
        else if (a.startsWith(QLatin1String("--device=")))
            wanted = a.mid(9);
    }
    // An empty value, as from a bare "--device=", also falls through to the environment.
    if (wanted.isEmpty())
        wanted = qEnvironmentVariable("PARVEL_DEVICE");
    if (wanted.isEmpty())
        return desktopDefault();
    if (auto p = byName(wanted))
        return *p;
    // The warning carries the known names, so the log shows what could have been asked for.
    QStringList names;
    for (const auto& p : all())
        names << p.name;
    logging::Log::getLogger().warn(QStringLiteral("runtime: unknown device, using the desktop default"),
        { wanted, names.join(QStringLiteral(", ")) });
    return desktopDefault();
}

void DeviceProfile::apply() const
{
    // Every value a profile can override is set, so nothing of a profile applied earlier remains.
    Capabilities::setManufacturer(manufacturer);
    Capabilities::setVersion(version);
    Capabilities::setScreenResolution(screenWidth, screenHeight);
    Capabilities::setScreenDPI(dpi);
    Capabilities::setTablet(tablet);
    applied() = *this;
}

const DeviceProfile& DeviceProfile::current()
{
    // After an apply() this refers to the shared copy, whose contents the next apply() overwrites;
    // copy the profile to keep it.
    return applied() ? *applied() : desktopDefault();
}

} // namespace platform::runtime
