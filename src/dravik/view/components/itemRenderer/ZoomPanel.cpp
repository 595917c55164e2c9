/*
 * Moves the zoom layer through its states: initialize starts the entrance, entered attaches the
 * gestures and sets the zoom limit, and exitHandler undoes this. The picture comes in two ways:
 * setTexture shows one at once, and holdCachedPicture may start decodes that later supply better
 * ones. Gestures move and scale _image inside the panel, while the entrance and the closing
 * animate the panel itself. Listeners and completion callbacks hold the panel weakly, since they
 * can fire when it no longer exists.
 */
#include "dravik/view/components/itemRenderer/ZoomPanel.h"

#include "dravik/theme/DravikTheme.h"
#include "dravik/view/components/CachedImageLoader.h"
#include "dravik/view/components/itemRenderer/ItemRenderer.h"
#include "platform/animation/Animator.h"
#include "platform/animation/DisplayProperties.h"
#include "platform/animation/Easing.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/StageHost.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"

#include <algorithm>

namespace dravik {

using platform::animation::Animator;
using platform::gestures::GestureEvent;
namespace props = platform::animation::props;
namespace easing = platform::animation::easing;

namespace {

// The zoom's picture. Drawn at another size than in the frame before (the panel growing or
// shrinking, a zoom animating or a pinch), it is drawn cheaply for that frame alone (see
// DrawnSize), and at rest in full quality from the painter's one scaled copy for that size. Given the picture decoded at the size it has on the
// window at fit, it draws from that one whenever it is drawn no larger (the opening, the closing,
// fit itself: copied as it is at fit), and from the texture (the original) only beyond.
class ZoomPicture : public platform::display::Image {
public:
    // Null drops the fitted picture, after which drawing goes back to the texture. The redraw is
    // requested here because no size or position changes with it.
    void setFitted(const platform::display::TexturePtr& fitted)
    {
        _fitted = fitted;
        setRequiresRedraw();
    }
    const platform::display::TexturePtr& fitted() const { return _fitted; }

    void render(platform::display::Painter& painter) override
    {
        const QRectF bounds = localBounds();
        // The size after the painter's transform, which includes both the panel's scale and the
        // picture's own, so it can be compared with the fitted picture's pixels.
        const QSizeF drawn = painter.transform().mapRect(bounds).size();
        const bool moving = _drawn.changes(painter, bounds);
        // The extra pixel absorbs rounding: a fitted picture 400 wide still serves a drawn width
        // of 401, but at 402 the texture takes over.
        const bool fromFitted = _fitted && !_fitted->image().isNull()
            && drawn.width() <= _fitted->width() + 1 && drawn.height() <= _fitted->height() + 1;
        if (fromFitted) {
            const QImage& image = _fitted->image();
            if (moving)
                painter.drawImageInMotion(bounds, image, QRectF(image.rect()), platform::display::TextureSmoothing::None);
            else
                painter.drawImage(bounds, image, QRectF(image.rect()), smoothing());
        } else {
            const Source s = source();
            // At rest, or without a source image or texture to work from, the ordinary image
            // drawing does the job.
            if (!moving || !s.image || !texture()) {
                Image::render(painter);
                return;
            }
            // The source's box is in texture pixels and has to be scaled to the bounds. With a
            // texture 200 wide in bounds 800 wide, sx is 4, and a box starting at 10 is drawn from
            // 40.
            const double sx = bounds.width() / texture()->width();
            const double sy = bounds.height() / texture()->height();
            painter.drawImageInMotion(
                QRectF(s.box.x() * sx, s.box.y() * sy, s.box.width() * sx, s.box.height() * sy), *s.image, s.rect,
                platform::display::TextureSmoothing::None);
        }
        // Asks for one more frame after a cheap one. Without it the picture could stay in low
        // quality once the movement stops; the first frame of unchanged size is drawn in full
        // quality.
        if (moving)
            setRequiresRedraw();
    }

private:
    platform::display::TexturePtr _fitted;
    platform::display::DrawnSize _drawn;
};

} // namespace

ZoomPanel::ZoomPanel()
    : _image(std::make_shared<ZoomPicture>())
    , _closeButton(std::make_shared<platform::ui::Button>())
{
    setLayout(std::make_shared<platform::ui::AnchorLayout>());
}

// Covers a panel dropped without being closed. After a normal close both calls find nothing left
// to do.
ZoomPanel::~ZoomPanel()
{
    disposeGestures();
    releasePicture();
}

// Gives back the picture held before, then takes the new one. If the cache cannot supply it,
// nothing is held and the texture already set stays as it is. A texture has to be set by the time
// a decode arrives, or the result is discarded.
void ZoomPanel::holdCachedPicture(const QUrl& source)
{
    releasePicture();
    auto& cache = TextureCache::shared();
    if (source.isEmpty() || !cache.acquire(source))
        return;
    // Remembered as soon as the cache has counted the picture, so that releasePicture returns
    // exactly this reference, even when no decode follows.
    _heldSource = source;
    const QByteArray encoded = cache.encoded(source);
    if (encoded.isEmpty())
        return;
    _originalSize = cache.originalSize(source);
    // Sets the same texture again, because pictureSize now reports the original's size and the
    // image must be laid out to it.
    setTexture(_texture);
    _encoded = encoded;
    // At fit the original shows at its own size on the stage; on a window with fewer pixels than
    // the stage a decode at that size is drawn at fit and while the panel grows and shrinks, and
    // the original only beyond it.
    double scale = 1;
    if (auto* runtime = platform::runtime::Runtime::instance())
        scale = runtime->host().scale();
    // The size in window pixels: an 800 by 600 original at scale 0.5 is first decoded at 400 by
    // 300. At scale 1 or more this step is skipped and the original is decoded directly.
    const QSize fitted(qRound(_originalSize.width() * scale), qRound(_originalSize.height() * scale));
    if (scale < 1 && !fitted.isEmpty())
        decodeHeld(fitted);
    else
        decodeHeld({});
}

// Starts one decode of the kept bytes. A non-empty size asks for the fitted picture, an empty one
// for the original; the flag captured below sends the result to the matching method.
void ZoomPanel::decodeHeld(const QSize& fitInto)
{
    _originalLoader = std::make_shared<platform::runtime::PictureLoader>();
    _originalLoader->fitInto = fitInto;
    std::weak_ptr<platform::display::DisplayObject> weak = weak_from_this();
    const bool original = fitInto.isEmpty();
    const auto arrived = [weak, original](const platform::mvc::EventPtr& e) {
        auto panel = std::static_pointer_cast<ZoomPanel>(weak.lock());
        if (!panel)
            return;
        auto picture = std::dynamic_pointer_cast<platform::runtime::PictureEvent>(e);
        const auto texture = picture && !picture->image().isNull() ? platform::display::Texture::fromImage(picture->image()) : nullptr;
        if (original)
            panel->originalDecoded(texture);
        else
            panel->fittedDecoded(texture);
    };
    _originalLoader->addEventListener(platform::runtime::PictureEvent::COMPLETE, arrived);
    // A failed decode leaves the smaller one standing in (and the original still comes).
    if (!original)
        _originalLoader->addEventListener(platform::runtime::PictureEvent::IO_ERROR, arrived);
    _originalLoader->loadBytes(_encoded, _heldSource);
}

// Second step of the chain: takes the fitted picture, if there is one, and then starts decoding
// the original. Null means that the decode failed, and the chain still goes on. A panel that is
// closing stops it here.
void ZoomPanel::fittedDecoded(const platform::display::TexturePtr& fitted)
{
    _originalLoader.reset();
    if (_state == State::Closing || _state == State::Gone || !_texture)
        return;
    if (fitted)
        std::static_pointer_cast<ZoomPicture>(_image)->setFitted(fitted);
    decodeHeld({});
}

void ZoomPanel::originalDecoded(const platform::display::TexturePtr& original)
{
    _originalLoader.reset();
    // No further decode follows, so the encoded bytes can go.
    _encoded.clear();
    if (_state == State::Closing || _state == State::Gone || !_texture || !original)
        return;
    // The layout size still comes from _originalSize, so the sharper texture takes over at the
    // same size.
    setTexture(original);
}

QSizeF ZoomPanel::pictureSize() const
{
    if (_originalSize.isValid())
        return _originalSize;
    return _texture ? QSizeF(_texture->width(), _texture->height()) : QSizeF();
}

// Cancels a running decode and returns the cache reference. Clearing _heldSource makes repeated
// calls harmless: the cache gets one release for each successful acquire.
void ZoomPanel::releasePicture()
{
    if (_originalLoader) {
        _originalLoader->cancel();
        _originalLoader.reset();
    }
    _originalSize = QSize();
    _encoded.clear();
    std::static_pointer_cast<ZoomPicture>(_image)->setFitted(nullptr);
    if (_heldSource.isEmpty())
        return;
    TextureCache::shared().release(_heldSource);
    _heldSource = QUrl();
}

double ZoomPanel::stageWidth() const
{
    return _stageWidth;
}

double ZoomPanel::stageHeight() const
{
    return _stageHeight;
}

void ZoomPanel::setTexture(const platform::display::TexturePtr& texture)
{
    _texture = texture;
    _image->setTexture(texture);
    const QSizeF size = pictureSize();
    _image->readjustSize(size.width(), size.height());
    // The limit stays 1 until the panel is open; entered then calls this method again to work out
    // the real one.
    if (_state == State::Created || _state == State::Entering || !texture) {
        _zoomFactor = 1;
        return;
    }
    // Compares the shorter sides: a 400 by 700 stage and a 300 by 500 picture give 400 and 300.
    const int screenSide = static_cast<int>(std::min(stageWidth(), stageHeight()));
    const int pictureSide = static_cast<int>(std::min(size.width(), size.height()));
    _zoomFactor = ItemVO::calculateZoomFactor(screenSide, pictureSide);
}

void ZoomPanel::initialize()
{
    LayoutGroup::initialize();
    // The stage size is read once here, and the layout, the pan limits and the closing all use
    // these stored values.
    if (auto* s = stage()) {
        _stageWidth = s->stageWidth();
        _stageHeight = s->stageHeight();
    }
    setSize(_stageWidth, _stageHeight);

    _image->setScale(1);
    const QPointF fit = fitPosition();
    _image->setPosition(fit.x(), fit.y());
    addChild(_image);

    _closeButton->setStyleName(CLOSE_BUTTON_STYLE_NAME);
    auto closeData = std::make_shared<platform::ui::AnchorLayoutData>();
    closeData->setTop(DravikTheme::smallGutterSize);
    closeData->setRight(DravikTheme::smallGutterSize);
    _closeButton->setLayoutData(closeData);
    std::weak_ptr<platform::display::DisplayObject> weak = weak_from_this();
    _closeButton->addEventListener(platform::display::Event::TRIGGERED, [weak](const platform::mvc::EventPtr&) {
        if (auto self = std::static_pointer_cast<ZoomPanel>(weak.lock()))
            self->exitHandler();
    });
    addChild(_closeButton);

    _state = State::Entering;
    // Position and scale run in one tween, which keeps the panel centred while it grows. On a
    // stage 400 wide, at half scale x is 100 and the panel spans 100 to 300, around the centre at
    // 200.
    setPosition(_stageWidth / 2, _stageHeight / 2);
    setScale(0);
    setAlpha(0);
    auto self = std::static_pointer_cast<ZoomPanel>(shared_from_this());
    Animator::shared()
        .tween(self, ANIMATION_SECONDS)
        .to(props::x, 0)
        .to(props::y, 0)
        .to(props::scaleX, 1)
        .to(props::scaleY, 1)
        .to(props::alpha, 1)
        .easing(easing::easeInOut())
        .onComplete([weak] {
            if (auto panel = std::static_pointer_cast<ZoomPanel>(weak.lock()))
                panel->entered();
        })
        .start();
}

void ZoomPanel::entered()
{
    // A close during the entrance has already changed the state, and the gestures must not be
    // attached then.
    if (_state != State::Entering)
        return;
    _state = State::Open;
    attachGestures();
    auto renderer = _itemRenderer.lock();
    // Now that the state is Open, this computes the zoom limit. Without a card that has an item,
    // the limit stays 1.
    if (renderer && renderer->item() && _texture)
        setTexture(_texture);
}

void ZoomPanel::attachGestures()
{
    using namespace platform::gestures;
    std::weak_ptr<platform::display::DisplayObject> weak = weak_from_this();
    auto guarded = [weak](void (ZoomPanel::*handler)()) {
        return [weak, handler](const platform::mvc::EventPtr&) {
            if (auto panel = std::static_pointer_cast<ZoomPanel>(weak.lock()))
                (panel.get()->*handler)();
        };
    };
    _pinch = std::make_shared<PinchGesture>(_image);
    _pinch->addEventListener(GestureEvent::GESTURE_BEGAN, guarded(&ZoomPanel::onPinch));
    _pinch->addEventListener(GestureEvent::GESTURE_CHANGED, guarded(&ZoomPanel::onPinch));
    _pinch->addEventListener(GestureEvent::GESTURE_ENDED, guarded(&ZoomPanel::onPinchEnded));
    _pan = std::make_shared<PanGesture>(_image);
    _pan->addEventListener(GestureEvent::GESTURE_BEGAN, guarded(&ZoomPanel::onPan));
    _pan->addEventListener(GestureEvent::GESTURE_CHANGED, guarded(&ZoomPanel::onPan));
    // Listens on the whole panel, so a double tap beside the picture counts too, while pinch and
    // pan need the picture itself.
    _doubleTap = std::make_shared<DoubleTapGesture>(shared_from_this());
    _doubleTap->addEventListener(GestureEvent::GESTURE_RECOGNIZED, guarded(&ZoomPanel::onDoubleTap));
}

void ZoomPanel::disposeGestures()
{
    for (platform::gestures::GesturePtr g : { platform::gestures::GesturePtr(_pinch),
             platform::gestures::GesturePtr(_pan), platform::gestures::GesturePtr(_doubleTap) })
        if (g)
            g->dispose();
    _pinch.reset();
    _pan.reset();
    _doubleTap.reset();
}

void ZoomPanel::exitHandler()
{
    if (_state == State::Closing || _state == State::Gone)
        return;
    // Read before the state changes: a panel that was never initialized has nothing to animate and
    // is finished at once.
    const bool wasShown = _state != State::Created;
    _state = State::Closing;
    disposeGestures();
    std::weak_ptr<platform::display::DisplayObject> weak = weak_from_this();
    auto finish = [weak] {
        auto panel = std::static_pointer_cast<ZoomPanel>(weak.lock());
        if (!panel)
            return;
        // The locked pointer keeps the panel alive through removeFromParent, even if the parent
        // held the last other reference.
        panel->_state = State::Gone;
        panel->removeFromParent();
        // The picture stays the card's: only this panel's own reference goes.
        panel->_image->setTexture(nullptr);
        panel->_texture.reset();
        panel->releasePicture();
    };
    if (wasShown) {
        auto self = std::static_pointer_cast<ZoomPanel>(shared_from_this());
        Animator::shared()
            .tween(self, ANIMATION_SECONDS)
            .to(props::x, _stageWidth / 2)
            .to(props::y, _stageHeight / 2)
            .to(props::scaleX, 0)
            .to(props::scaleY, 0)
            .to(props::alpha, 0)
            .easing(easing::easeInOut())
            .onComplete(finish)
            .start();
    }
    // Sent once the shrinking has been started, not when it ends, so listeners must not take the
    // panel as already removed.
    if (auto renderer = _itemRenderer.lock())
        renderer->dispatchEvent(std::make_shared<ItemRendererEvent>(ItemRenderer::ZOOM_PANEL_CLOSED, true));
    if (!wasShown)
        finish();
}

// -- gestures

void ZoomPanel::onPinch()
{
    if (!_pinch)
        return;
    const double step = _pinch->scale();
    // The step multiplies the current scale at each event. With a limit of 2, results from 0.95 to
    // 2.05 are accepted and others are ignored, which leaves a little play that onPinchEnded takes
    // back.
    const double proposed = _image->scaleX() * step;
    if (proposed < 1 - SCALE_MORE_LIMIT || proposed > _zoomFactor + SCALE_MORE_LIMIT)
        return;
    Animator::shared().removeTweens(_image);
    // The point of the picture under the pinch's centre stays in place.
    const QPointF centre = _pinch->locationIn(this);
    // With the centre at 200, the picture at 100 and a step of 1.1, x becomes 200 - 100 * 1.1 =
    // 90.
    _image->setX(centre.x() - (centre.x() - _image->x()) * step);
    _image->setY(centre.y() - (centre.y() - _image->y()) * step);
    _image->setScale(proposed);
}

void ZoomPanel::onPinchEnded()
{
    const double scale = _image->scaleX();
    if (scale > _zoomFactor) {
        animateToMaximum();
        return;
    }
    if (scale < 1) {
        animateToFit();
        return;
    }
    // Within the limits the scale is kept; an axis on which the picture is smaller than the stage
    // is centred, and the other keeps its position.
    const double w = _image->width();
    const double h = _image->height();
    const double x = w < _stageWidth ? (_stageWidth - w) / 2 : _image->x();
    const double y = h < _stageHeight ? (_stageHeight - h) / 2 : _image->y();
    animateTo(scale, x, y);
}

void ZoomPanel::onPan()
{
    if (!_pan)
        return;
    // Unlike a pan at scale 1 being ignored, a picture larger than the stage pans at fit too.
    const double w = _image->width();
    const double h = _image->height();
    double x = _image->x() + _pan->offsetX();
    double y = _image->y() + _pan->offsetY();
    // A picture 600 wide on a stage of 400 may move between -200 and 0, so no gap opens at its
    // edges. The width check also keeps the clamp's lower bound below its upper one.
    x = w > _stageWidth ? std::clamp(x, _stageWidth - w, 0.0) : (_stageWidth - w) / 2;
    y = h > _stageHeight ? std::clamp(y, _stageHeight - h, 0.0) : (_stageHeight - h) / 2;
    _image->setPosition(x, y);
}

void ZoomPanel::onDoubleTap()
{
    // A running animation would otherwise go on changing the picture alongside the new one.
    Animator::shared().removeTweens(_image);
    if (_image->scaleX() > 1)
        animateToFit();
    else
        animateToMaximum();
}

void ZoomPanel::animateTo(double scale, double x, double y)
{
    Animator::shared()
        .tween(_image, ANIMATION_SECONDS)
        .to(props::scaleX, scale)
        .to(props::scaleY, scale)
        .to(props::x, x)
        .to(props::y, y)
        .easing(easing::easeInOut())
        .start();
}

void ZoomPanel::animateToFit()
{
    const QPointF p = fitPosition();
    animateTo(1, p.x(), p.y());
}

void ZoomPanel::animateToMaximum()
{
    const QPointF p = maximumPosition();
    animateTo(_zoomFactor, p.x(), p.y());
}

// Centres the unscaled picture. The result is negative when it is larger than the stage: 600 on
// 400 gives -100.
QPointF ZoomPanel::fitPosition() const
{
    const double w = pictureSize().width();
    const double h = pictureSize().height();
    return { (_stageWidth - w) / 2, (_stageHeight - h) / 2 };
}

// Centres the picture at the zoom limit: 300 wide at a limit of 2 on a stage of 400 gives -(600 -
// 400) / 2 = -100.
QPointF ZoomPanel::maximumPosition() const
{
    const double w = pictureSize().width();
    const double h = pictureSize().height();
    return { -(w * _zoomFactor - _stageWidth) / 2, -(h * _zoomFactor - _stageHeight) / 2 };
}

} // namespace dravik
