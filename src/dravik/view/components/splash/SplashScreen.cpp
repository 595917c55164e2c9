/*
 * Puts up the launch picture and runs a row of dots as a progress sign, both driven by reaching
 * and leaving the stage. SplashScreen reads its file, hands the bytes to a loader and places the
 * decoded image from the loader's event; leaving the stage cancels a pending decode.
 * SplashAnimation builds its dots on arrival, then steps through them by delayed calls that each
 * schedule the next. A generation number tells a current call from one left over from an earlier
 * run.
 */
#include "dravik/view/components/splash/SplashScreen.h"

#include "platform/animation/Animator.h"
#include "platform/display/CachedPicture.h"
#include "platform/display/Event.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/logging/Log.h"
#include "platform/runtime/ApplicationDirectory.h"

#include <QTimer>

#include <cmath>

namespace dravik {

using namespace platform;

SplashScreen::SplashScreen(QString fileName)
    : _fileName(std::move(fileName))
{
    setTouchable(false);
    addEventListener(display::Event::ADDED_TO_STAGE, [this](const mvc::EventPtr&) { start(); });
    addEventListener(display::Event::REMOVED_FROM_STAGE, [this](const mvc::EventPtr&) { cancel(); });
}

SplashScreen::~SplashScreen()
{
    cancel();
}

void SplashScreen::cancel()
{
    // Clearing the pointer also lets start() run again if the screen returns to the stage before a
    // picture was placed.
    if (_decoder) {
        _decoder->cancel();
        _decoder.reset();
    }
}

void SplashScreen::setTintColor(quint32 rgb)
{
    _tintColor = rgb;
    if (_picture)
        _picture->setTintColor(rgb);
}

void SplashScreen::setTintAmount(double amount)
{
    _tintAmount = amount;
    if (_picture)
        _picture->setTintAmount(amount);
}

void SplashScreen::start()
{
    // A decode under way or a picture already placed is kept, so a second arrival on the stage
    // does not read the file again.
    if (_decoder || _picture)
        return;
    // Read in one piece now; only the decoding runs elsewhere.
    const auto bytes = runtime::ApplicationDirectory::readAll(_fileName);
    if (!bytes)
        return;
    _decoder = std::make_shared<runtime::PictureLoader>();
    _decoder->addEventListener(runtime::PictureEvent::COMPLETE, [this](const mvc::EventPtr& e) {
        auto picture = std::dynamic_pointer_cast<runtime::PictureEvent>(e);
        if (picture && stage())
            place(picture->image());
    });
    _decoder->addEventListener(runtime::PictureEvent::IO_ERROR, [this](const mvc::EventPtr& e) {
        auto picture = std::dynamic_pointer_cast<runtime::PictureEvent>(e);
        logging::Log::getLogger().error(QStringLiteral("The launch image cannot be decoded"),
            { _fileName, picture ? picture->errorText() : QString() });
    });
    _decoder->loadBytes(*bytes);
}

void SplashScreen::place(const QImage& image)
{
    auto decoder = std::move(_decoder); // released once decoded, after this handler returns
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return;
    _picture = std::make_shared<display::Image>(display::Texture::fromImage(image));
    _picture->setSmoothing(display::TextureSmoothing::Bilinear);
    _picture->setTintColor(_tintColor);
    _picture->setTintAmount(_tintAmount);
    addChild(_picture);
    // The smallest size that covers the stage, keeping the picture's proportions; the overflow is
    // cropped equally on both sides.
    const double sw = stage()->stageWidth();
    const double sh = stage()->stageHeight();
    // The larger ratio wins. A 1000 x 1000 picture on a 1080 x 1920 stage has ratios 1.08 and
    // 1.92, so it becomes 1920 x 1920.
    const double s = std::max(sw / image.width(), sh / image.height());
    const double w = std::round(image.width() * s);
    const double h = std::round(image.height() * s);
    _picture->setWidth(w);
    _picture->setHeight(h);
    // The container is moved, not the picture inside it. In the same example x is (1080 - 1920) /
    // 2 = -420 and y is 0.
    setPosition((sw - w) / 2, (sh - h) / 2);
    // Sent last, so listeners find the picture already sized and positioned.
    dispatchEventWith(SPLASH_IMAGE_LOADED);
    // place() runs inside the loader's own event, so the queued call holds a reference until the
    // event loop comes round again.
    QTimer::singleShot(0, [decoder] { (void)decoder; });
}

SplashAnimation::SplashAnimation()
{
    setTouchable(false);
    addEventListener(display::Event::ADDED_TO_STAGE, [this](const mvc::EventPtr&) { build(); });
    addEventListener(display::Event::REMOVED_FROM_STAGE, [this](const mvc::EventPtr&) { stop(); });
}

SplashAnimation::~SplashAnimation()
{
    ++_generation;
}

void SplashAnimation::build()
{
    if (_running)
        return;
    _frameIndex = 0;
    for (int n = 1; n <= DOTS_COUNT; ++n) {
        auto dot = std::make_shared<display::CachedPicture>(
            [](QPainter& p, const QSizeF& size) {
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(0xFFFFFF));
                p.drawEllipse(QRectF(QPointF(0, 0), size));
            },
            QSizeF(2 * DOT_RADIUS, 2 * DOT_RADIUS));
        // Centred DOT_RADIUS below its own origin, DOT_RADIUS + DOT_INDENT apart.
        dot->setPosition((DOT_RADIUS + DOT_INDENT) * n - DOT_RADIUS, 0);
        addChild(dot);
        _dots.push_back(dot);
    }
    _running = true;
    schedule();
}

void SplashAnimation::schedule()
{
    // Each call carries the number current when it was made. If the row leaves and returns within
    // one interval, the old call no longer matches and ends there; otherwise two chains would step
    // the dots at once.
    const quint64 generation = ++_generation;
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    // The delay is in seconds; dividing by 1000.0 gives 0.2, where an integer division would give
    // 0.
    animation::Animator::shared().delayedCall(ANIMATION_INTERVAL / 1000.0, [weak, generation] {
        auto self = std::static_pointer_cast<SplashAnimation>(weak.lock());
        if (self && self->_running && self->_generation == generation) {
            self->step();
            self->schedule();
        }
    });
}

void SplashAnimation::step()
{
    for (int i = 0; i < static_cast<int>(_dots.size()); ++i)
        _dots[i]->setAlpha(i == static_cast<int>(_frameIndex) ? 1 : DOT_ALPHA);
    // Advanced after lighting, so the first step after build() lights the leftmost dot; after
    // index 6 it wraps to 0.
    _frameIndex = (_frameIndex + 1) % DOTS_COUNT;
}

void SplashAnimation::stop()
{
    _running = false;
    // Makes a call still waiting out of date, even if build() sets _running again before it fires.
    ++_generation;
    for (const auto& dot : _dots)
        removeChild(dot);
    _dots.clear();
}

} // namespace dravik
