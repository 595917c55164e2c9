/*
 * Answers questions about the device from overrides first and from the host second. One shared
 * object holds the overrides; the setters fill it and reset() empties it. Where no override is
 * set, the texts and screen figures are taken from Qt at each call, so they follow the host, while
 * the tablet flag stays unknown.
 */
#include "platform/runtime/Capabilities.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>

#include <optional>

namespace platform::runtime {

namespace {

// An empty optional means "ask the host", so 0 or an empty text is still a valid override.
struct Overrides {
    std::optional<QString> manufacturer;
    std::optional<QString> version;
    std::optional<int> width;
    std::optional<int> height;
    std::optional<int> dpi;
    std::optional<bool> tablet;
};

Overrides& overrides()
{
    static Overrides values;
    return values;
}

// The host platform's display name: fixed words, so that no distribution name can make a
// desktop look like iOS.
QString hostPlatformName()
{
    const QString code = Capabilities::hostPlatformCode();
    if (code == u"AND")
        return QStringLiteral("Android");
    if (code == u"IOS")
        return QStringLiteral("iOS");
    if (code == u"WIN")
        return QStringLiteral("Windows");
    if (code == u"MAC")
        return QStringLiteral("macOS");
    return QStringLiteral("Linux");
}

QScreen* primaryScreen()
{
    // The cast yields null without an application or with a console-only one, where no screen may
    // be asked for; the screen getters then return 0.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                         : nullptr;
}

} // namespace

QString Capabilities::hostPlatformCode()
{
    const QString type = QSysInfo::productType();
    if (type == u"android")
        return QStringLiteral("AND");
    if (type == u"ios")
        return QStringLiteral("IOS");
    if (type == u"windows")
        return QStringLiteral("WIN");
    // Qt has used both names for the same system.
    if (type == u"macos" || type == u"osx")
        return QStringLiteral("MAC");
    // On Linux Qt reports the distribution's name, such as "ubuntu", so whatever matched nothing
    // above ends here.
    return QStringLiteral("LNX");
}

QString Capabilities::manufacturer()
{
    if (overrides().manufacturer)
        return *overrides().manufacturer;
    return QStringLiteral("Parvel ") + hostPlatformName();
}

QString Capabilities::version()
{
    if (overrides().version)
        return *overrides().version;
    // qVersion() is the Qt loaded at run time, not the one compiled against.
    return hostPlatformCode() + QLatin1Char(' ') + QString::fromLatin1(qVersion());
}

int Capabilities::screenResolutionX()
{
    if (overrides().width)
        return *overrides().width;
    QScreen* screen = primaryScreen();
    // size() is in device-independent pixels; the ratio turns it into real ones: 1280 wide at 1.5
    // gives 1920.
    return screen ? qRound(screen->size().width() * screen->devicePixelRatio()) : 0;
}

int Capabilities::screenResolutionY()
{
    if (overrides().height)
        return *overrides().height;
    QScreen* screen = primaryScreen();
    return screen ? qRound(screen->size().height() * screen->devicePixelRatio()) : 0;
}

int Capabilities::screenDPI()
{
    if (overrides().dpi)
        return *overrides().dpi;
    QScreen* screen = primaryScreen();
    return screen ? qRound(screen->physicalDotsPerInch()) : 0;
}

std::optional<bool> Capabilities::isTablet()
{
    // Empty until setTablet() is called, and again after reset(); callers must handle the unknown
    // case.
    return overrides().tablet;
}

void Capabilities::setTablet(bool tablet)
{
    overrides().tablet = tablet;
}

void Capabilities::setManufacturer(const QString& manufacturer)
{
    overrides().manufacturer = manufacturer;
}

void Capabilities::setVersion(const QString& version)
{
    overrides().version = version;
}

void Capabilities::setScreenResolution(int width, int height)
{
    overrides().width = width;
    overrides().height = height;
}

void Capabilities::setScreenDPI(int dpi)
{
    overrides().dpi = dpi;
}

void Capabilities::reset()
{
    // Assigning a fresh object clears every field at once, including fields added later.
    // DeviceProfile::current() is not affected.
    overrides() = Overrides {};
}

} // namespace platform::runtime
