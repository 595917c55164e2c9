#pragma once

// An offscreen stage of a device size for view and control tests: draw it, read pixels back,
// save the picture for review and pump frames deterministically.
//
//   test::OffscreenStage screen(1080, 1920);          // or OffscreenStage::forDevice("iphone5")
//   screen.stage()->addChild(view);
//   screen.advanceFrames(10);                          // ten frames of 1/60 s
//   QImage img = screen.render();                      // draws the stage (RENDER first)
//   QColor c = screen.pixel(10, 10);                   // from the last render (renders if none)
//   screen.save("buttons");                            // $PARVEL_TEST_OUTPUT/buttons.png

#include "platform/display/Stage.h"

#include <QColor>
#include <QImage>
#include <QString>

namespace test {

class OffscreenStage {
public:
    OffscreenStage(int width, int height, QColor background = QColor(0xF2F2F2));
    // The size of a device profile of the runtime ("android-phone", "iphone5", ...).
    static OffscreenStage forDevice(const QString& deviceName, QColor background = QColor(0xF2F2F2));

    const std::shared_ptr<platform::display::Stage>& stage() const { return _stage; }
    int width() const { return _width; }
    int height() const { return _height; }

    void advanceFrames(int frames, double secondsPerFrame = 1.0 / 60);
    const QImage& render();
    const QImage& lastImage();
    QColor pixel(int x, int y);
    QColor pixel(const QPointF& p) { return pixel(qRound(p.x()), qRound(p.y())); }
    // Path of the saved picture; empty when PARVEL_TEST_OUTPUT is not set.
    QString save(const QString& name);

private:
    int _width;
    int _height;
    std::shared_ptr<platform::display::Stage> _stage;
    QImage _image;
};

// Where tests write their pictures ($PARVEL_TEST_OUTPUT, created on demand), or empty.
QString testOutputDir();
// Saves a picture under the test output directory as <name>.png; returns the path or empty.
QString savePicture(const QImage& image, const QString& name);
// True when two colours differ by at most tolerance in every channel.
bool colorNear(const QColor& a, const QColor& b, int tolerance = 3);

} // namespace test
