/*
 * Draws a busy spinner by playing atlas frames and rotating them at the same time. initialize()
 * builds the parts and ties start() and stop() to entering and leaving the stage. Between those
 * two, a frame listener plays or pauses the animation according to isShown(). If the atlas is
 * absent or has no matching frames, no spinner is made and start() does nothing.
 */
#include "dravik/view/components/Preloader.h"

#include "dravik/theme/DravikTheme.h"
#include "platform/animation/Animator.h"
#include "platform/display/Event.h"
#include "platform/display/TextureAtlas.h"

#include <cmath>

namespace dravik {

using namespace platform;

namespace {
constexpr double FRAMES_PER_SECOND = 60;
// Added on each ENTER_FRAME, so a full turn takes 90 of them: 1.5 seconds at 60 a second.
constexpr double DEGREES_PER_FRAME = 4;
}

Preloader::Preloader()
{
    setTouchable(false);
}

Preloader::~Preloader()
{
    // The shared animator outlives this object, and destruction need not follow a stop().
    if (_spinner)
        animation::Animator::shared().remove(_spinner.get());
}

void Preloader::initialize()
{
    Button::initialize();
    const double side = DravikTheme::controlSize;
    // The control size is only a default for the button's own bounds; the spinner below is sized
    // by it in either case.
    if (!explicitWidth())
        setWidth(side);
    if (!explicitHeight())
        setHeight(side);

    std::vector<display::TexturePtr> frames;
    if (DravikTheme::PRELOADER_ATLAS)
        frames = DravikTheme::PRELOADER_ATLAS->getTextures(QStringLiteral("frame_"));
    if (!frames.empty()) {
        _spinner = std::make_shared<animation::FrameAnimation>(frames, FRAMES_PER_SECOND);
        const double fw = frames.front()->width();
        const double fh = frames.front()->height();
        // The pivot is given in the frame's own pixels and makes the picture turn about its
        // middle; the position set below then places that middle.
        _spinner->setPivotX(fw / 2);
        _spinner->setPivotY(fh / 2);
        _spinner->setWidth(side);
        _spinner->setHeight(side);
        _spinner->setPosition(side / 2, side / 2);
        addChild(_spinner);

        // The diamond scales with the frames: with a side of 88 and frames 176 wide, sx is 0.5 and
        // dw is 32 * 0.5 * 1.4 = 22.4.
        const double sx = side / fw;
        const double sy = side / fh;
        _diamond = std::make_shared<ui::ImageLoader>();
        _diamond->setStyleName(DIAMOND);
        _diamond->setTouchable(false);
        const double dw = 32 * sx * 1.4;
        const double dh = 26 * sy * 1.4;
        _diamond->setSize(dw, dh);
        // Its lower part overlaps the top of the turning frames.
        _diamond->setPosition(side / 2 - dw / 2, -0.4 * dh);
        addChild(_diamond);
    }

    // The object owns these listeners, so a strong reference to itself would keep it alive for
    // good.
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    _addedListener = addEventListener(display::Event::ADDED_TO_STAGE, [weak](const mvc::EventPtr&) {
        if (auto self = std::static_pointer_cast<Preloader>(weak.lock()))
            self->start();
    });
    _removedListener = addEventListener(display::Event::REMOVED_FROM_STAGE, [weak](const mvc::EventPtr&) {
        if (auto self = std::static_pointer_cast<Preloader>(weak.lock()))
            self->stop();
    });
    // When already on the stage, the added event has passed and would not start it.
    if (stage())
        start();
}

void Preloader::start()
{
    // A listener id other than 0 means it is already running, so a repeated start() is harmless.
    if (!_spinner || _frameListener)
        return;
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    _frameListener = addEventListener(display::Event::ENTER_FRAME, [weak](const mvc::EventPtr&) {
        auto self = std::static_pointer_cast<Preloader>(weak.lock());
        if (!self || !self->_spinner)
            return;
        // A spinner under a hidden parent (a faded cover, a list's spare row) stands still, so
        // that a screen at rest is not drawn again every frame.
        const bool shown = self->isShown();
        if (shown != self->_spinner->isPlaying())
            shown ? self->_spinner->play() : self->_spinner->pause();
        // The remainder keeps the angle below 360: 356 + 4 becomes 0.
        if (shown)
            self->_spinner->setRotation(std::fmod(self->_spinner->rotation() + DEGREES_PER_FRAME, 360.0));
    });
    animation::Animator::shared().add(_spinner);
    _spinner->play();
}

bool Preloader::isShown() const
{
    // One hidden or fully transparent ancestor is enough to hide the spinner, whatever its own
    // flags say.
    for (const DisplayObject* o = this; o; o = o->parent())
        if (!o->visible() || o->alpha() <= 0)
            return false;
    return true;
}

void Preloader::stop()
{
    if (_frameListener) {
        removeEventListener(display::Event::ENTER_FRAME, _frameListener);
        // Back to 0, or the next start() would return early and the spinner would stand still.
        _frameListener = 0;
    }
    if (_spinner) {
        animation::Animator::shared().remove(_spinner.get());
        _spinner->stop();
    }
}

} // namespace dravik
