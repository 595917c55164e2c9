/*
 * Draws a stage into an image held in memory and lets tests read or save the result. Advancing
 * frames only moves the stage's time; pixels change when render() runs. Reading a pixel and saving
 * both go through the last image, so after a change to the stage render() must be called first.
 */
#include "support/OffscreenStage.h"

#include "platform/display/Painter.h"
#include "platform/runtime/DeviceProfile.h"

#include <QDir>
#include <QPainter>

namespace test {

OffscreenStage::OffscreenStage(int width, int height, QColor background)
    : _width(width)
    , _height(height)
    , _stage(std::make_shared<platform::display::Stage>(width, height, background))
{
}

OffscreenStage OffscreenStage::forDevice(const QString& deviceName, QColor background)
{
    // An unknown device name falls back to the desktop profile rather than failing.
    const auto profile = platform::runtime::DeviceProfile::byName(deviceName)
                             .value_or(platform::runtime::DeviceProfile::desktopDefault());
    return OffscreenStage(profile.screenWidth, profile.screenHeight, background);
}

void OffscreenStage::advanceFrames(int frames, double secondsPerFrame)
{
    for (int i = 0; i < frames; ++i)
        _stage->advanceTime(secondsPerFrame);
}

const QImage& OffscreenStage::render()
{
    if (_image.width() != _width || _image.height() != _height)
        _image = QImage(_width, _height, QImage::Format_ARGB32_Premultiplied);
    // The image is reused between renders, so the previous frame has to be wiped.
    _image.fill(Qt::transparent);
    QPainter qp(&_image);
    platform::display::QPainterBackend backend(qp);
    _stage->drawFrame(backend);
    return _image;
}

const QImage& OffscreenStage::lastImage()
{
    if (_image.isNull())
        render();
    return _image;
}

QColor OffscreenStage::pixel(int x, int y)
{
    const QImage& img = lastImage();
    // A point outside the picture gives an invalid colour.
    if (!img.rect().contains(x, y))
        return {};
    return img.pixelColor(x, y);
}

QString OffscreenStage::save(const QString& name)
{
    return savePicture(lastImage(), name);
}

QString testOutputDir()
{
    const QString dir = qEnvironmentVariable("PARVEL_TEST_OUTPUT");
    if (dir.isEmpty())
        return {};
    QDir().mkpath(dir);
    return dir;
}

QString savePicture(const QImage& image, const QString& name)
{
    const QString dir = testOutputDir();
    if (dir.isEmpty() || image.isNull())
        return {};
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    // A failed write gives the same empty path as having no output directory.
    return image.save(path) ? path : QString();
}

// The bound is inclusive and alpha counts as well: at tolerance 3, 100 matches 103 but not 104.
bool colorNear(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

} // namespace test
