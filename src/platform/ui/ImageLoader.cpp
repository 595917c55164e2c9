/*
 * Shows one texture at a time, given directly or loaded from a URL. Each new source drops the held
 * picture and goes through showTexture, which keeps the image child in step with the texture; draw
 * then sizes and centres that child inside the padding. The loader is created on the first URL and
 * reused, so its listeners compare each event's URL with the current one.
 */
#include "platform/ui/ImageLoader.h"

#include "platform/logging/Log.h"
#include "platform/runtime/PictureLoader.h"

#include <cmath>

namespace platform::ui {

ImageLoader::ImageLoader()
{
    setTouchable(true);
}

ImageLoader::~ImageLoader()
{
    if (_loader)
        _loader->cancel();
}

void ImageLoader::setSource(const display::TexturePtr& texture)
{
    if (_loader)
        _loader->cancel();
    // With the URL cleared, an event still arriving for the old one no longer matches and is
    // dropped.
    _url = QUrl();
    _heldTexture.reset();
    showTexture(texture);
    if (texture)
        dispatchEventWith(display::Event::COMPLETE);
}

void ImageLoader::showArrived(const display::TexturePtr& texture)
{
    if (_delay) {
        _heldTexture = texture;
        return;
    }
    showTexture(texture);
    dispatchEventWith(display::Event::COMPLETE);
}

void ImageLoader::setDelayTextureCreation(bool value)
{
    _delay = value;
    if (_delay || !_heldTexture)
        return;
    // Taken out of the member first, so COMPLETE listeners no longer see a held picture. The delay
    // is off by now, so showArrived shows it.
    auto held = std::move(_heldTexture);
    _heldTexture.reset();
    showArrived(held);
}

void ImageLoader::setSource(const QUrl& url)
{
    // Setting the same URL again does nothing while its picture is shown or loading, but after a
    // failure it starts a new load.
    if (_url == url && (_texture || (_loader && _loader->isLoading())))
        return;
    _url = url;
    _heldTexture.reset();
    showTexture(nullptr);
    if (!_loader) {
        _loader = std::make_shared<runtime::PictureLoader>();
        // The loader belongs to this object and owns the listeners, so a strong pointer captured
        // in them would form a cycle and keep both alive.
        std::weak_ptr<DisplayObject> weak = weak_from_this();
        _loader->addEventListener(runtime::PictureEvent::COMPLETE, [weak](const mvc::EventPtr& e) {
            auto self = std::dynamic_pointer_cast<ImageLoader>(weak.lock());
            auto picture = std::dynamic_pointer_cast<runtime::PictureEvent>(e);
            // Drops a picture that belongs to an earlier URL, since the loader is shared by
            // successive loads.
            if (!self || !picture || picture->url() != self->_url)
                return;
            self->showArrived(display::Texture::fromImage(picture->image()));
        });
        _loader->addEventListener(runtime::PictureEvent::IO_ERROR, [weak](const mvc::EventPtr& e) {
            auto self = std::dynamic_pointer_cast<ImageLoader>(weak.lock());
            auto picture = std::dynamic_pointer_cast<runtime::PictureEvent>(e);
            if (!self || !picture || picture->url() != self->_url)
                return;
            self->dispatchEventWith(display::Event::IO_ERROR, false, picture->errorText());
        });
    }
    if (url.isEmpty())
        _loader->cancel();
    else
        _loader->load(url);
}

void ImageLoader::clearSource()
{
    if (_loader)
        _loader->cancel();
    _url = QUrl();
    _heldTexture.reset();
    showTexture(nullptr);
}

void ImageLoader::showTexture(const display::TexturePtr& texture)
{
    _texture = texture;
    if (!texture) {
        if (_image) {
            removeChild(_image);
            _image.reset();
        }
    } else {
        if (!_image) {
            _image = std::make_shared<display::Image>(texture);
            addChild(_image);
        } else {
            _image->setTexture(texture);
        }
        // Takes the new texture's own size as the base; draw sets the final size afterwards.
        // Colour and smoothing are applied again because a newly made image has not received them.
        _image->readjustSize();
        _image->setColor(_color);
        _image->setSmoothing(_smoothing);
    }
    invalidate(INVALIDATION_FLAG_DATA);
}

void ImageLoader::setMaintainAspectRatio(bool value)
{
    _keepAspect = value;
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void ImageLoader::setScaleContent(bool value)
{
    _scaleContent = value;
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void ImageLoader::setSnapToPixels(bool value)
{
    _snap = value;
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void ImageLoader::setColor(quint32 rgb)
{
    _color = rgb;
    if (_image)
        _image->setColor(rgb);
}

void ImageLoader::setSmoothing(display::TextureSmoothing smoothing)
{
    _smoothing = smoothing;
    if (_image)
        _image->setSmoothing(smoothing);
}

void ImageLoader::draw()
{
    const double padH = paddingLeft() + paddingRight();
    const double padV = paddingTop() + paddingBottom();
    const double tw = originalSourceWidth();
    const double th = originalSourceHeight();
    double w = tw + padH;
    double h = th + padV;
    // One side given: the other follows the picture's proportions.
    if (_texture && tw > 0 && th > 0 && _keepAspect) {
        // A 200 x 100 picture with an explicit width of 120 and 20 of padding in each direction is
        // 100 wide inside, so the height becomes 50 + 20 = 70.
        if (explicitWidth() && !explicitHeight())
            h = (*explicitWidth() - padH) * th / tw + padV;
        else if (explicitHeight() && !explicitWidth())
            w = (*explicitHeight() - padV) * tw / th + padH;
    }
    // Saved before the early return, so a loader without a picture still measures as its padding.
    saveMeasurements(w, h);
    if (!_image || tw <= 0 || th <= 0)
        return;
    const double boxW = std::max(0.0, width() - padH);
    const double boxH = std::max(0.0, height() - padV);
    double iw = tw;
    double ih = th;
    if (_scaleContent) {
        if (_keepAspect) {
            // The smaller ratio makes the whole picture fit: 200 x 100 in a box of 100 x 100
            // scales by 0.5 to 100 x 50, and centring leaves 25 above and below.
            const double s = std::min(boxW / tw, boxH / th);
            iw = tw * s;
            ih = th * s;
        } else {
            iw = boxW;
            ih = boxH;
        }
    }
    // An unscaled picture larger than the box gets a negative offset and overhangs evenly on both
    // sides.
    double x = paddingLeft() + (boxW - iw) / 2;
    double y = paddingTop() + (boxH - ih) / 2;
    // Snapping rounds the position only; the size may stay fractional.
    if (_snap) {
        x = std::round(x);
        y = std::round(y);
    }
    _image->setWidth(iw);
    _image->setHeight(ih);
    _image->setPosition(x, y);
}

} // namespace platform::ui
