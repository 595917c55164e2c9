#pragma once

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/runtime/PictureLoader.h"

namespace dravik {

// The launch image: read from the application directory when it reaches the stage, decoded off
// the main thread, then scaled to cover the stage, centred, and announced. Taken off the stage
// before its picture is decoded, it places nothing. Its tint (towards one colour) holds from the
// start, so a picture placed during a fade-out comes in as far faded as the rest.
class SplashScreen : public platform::display::DisplayObjectContainer {
public:
    static inline const QString SPLASH_IMAGE_LOADED = QStringLiteral("SPLASH_IMAGE_LOADED");

    explicit SplashScreen(QString fileName);
    ~SplashScreen() override;

    const QString& fileName() const { return _fileName; }
    // The picture once placed, or none.
    const std::shared_ptr<platform::display::Image>& picture() const { return _picture; }
    // Stops a decode still running: nothing will be placed.
    void cancel();

    void setTintColor(quint32 rgb);
    double tintAmount() const { return _tintAmount; }
    void setTintAmount(double amount);

private:
    void start();
    void place(const QImage& image);

    QString _fileName;
    std::shared_ptr<platform::runtime::PictureLoader> _decoder;
    std::shared_ptr<platform::display::Image> _picture;
    quint32 _tintColor = 0xFFFFFF;
    double _tintAmount = 0;
};

// Seven white dots under the launch image's centre; the lit one walks left to right a step every
// 200 ms on the animation clock while the row is on the stage.
class SplashAnimation : public platform::display::DisplayObjectContainer {
public:
    static constexpr int DOTS_COUNT = 7;
    static constexpr int DOT_RADIUS = 5;
    static constexpr int DOT_INDENT = 10;
    static constexpr double DOT_ALPHA = 0.5;
    static constexpr int ANIMATION_INTERVAL = 200;
    // The width the launch image's layout gives the row.
    static constexpr int ROW_WIDTH = 100;

    SplashAnimation();
    ~SplashAnimation() override;

    int litIndex() const { return static_cast<int>(_frameIndex); }
    const std::vector<platform::display::DisplayObjectPtr>& dots() const { return _dots; }
    bool isRunning() const { return _running; }

private:
    void build();
    void stop();
    void step();
    void schedule();

    std::vector<platform::display::DisplayObjectPtr> _dots;
    unsigned _frameIndex = 0;
    bool _running = false;
    quint64 _generation = 0;
};

} // namespace dravik
