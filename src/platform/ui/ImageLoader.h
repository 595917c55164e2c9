#pragma once

#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "platform/ui/Control.h"

#include <QUrl>

namespace platform::runtime {
class PictureLoader;
}

namespace platform::ui {

// Shows a texture, or a picture loaded from a URL. COMPLETE follows a shown source (at once for
// a texture, when loaded for a URL), IO_ERROR a URL that could not be loaded. The picture fits
// the control's size inside its padding, keeping its proportions unless told not to; a size set
// on one side only takes the other from the picture's proportions.
class ImageLoader : public Control {
    PARVEL_STYLE_SLOT(ImageLoader)
public:
    ImageLoader();
    ~ImageLoader() override;

    void setSource(const display::TexturePtr& texture);
    void setSource(const QUrl& url);
    void clearSource();
    const QUrl& sourceUrl() const { return _url; }
    const display::TexturePtr& texture() const { return _texture; }
    bool isLoaded() const { return _texture != nullptr; }
    // The picture's own size, or 0 before it is known.
    double originalSourceWidth() const { return _texture ? _texture->width() : 0; }
    double originalSourceHeight() const { return _texture ? _texture->height() : 0; }

    bool maintainAspectRatio() const { return _keepAspect; }
    void setMaintainAspectRatio(bool value);
    bool scaleContent() const { return _scaleContent; }
    void setScaleContent(bool value);
    bool snapToPixels() const { return _snap; }
    void setSnapToPixels(bool value);
    quint32 color() const { return _color; }
    void setColor(quint32 rgb);
    void setSmoothing(display::TextureSmoothing smoothing);

    const std::shared_ptr<display::Image>& image() const { return _image; }

    // While set, a picture that arrives is held instead of shown, so that its first drawing (a
    // smooth scale of a large picture) does not fall into the frames of a scrolling list; turning
    // it off shows the held picture, and COMPLETE follows then. A texture given directly shows
    // at once all the same.
    void setDelayTextureCreation(bool value);
    bool delayTextureCreation() const { return _delay; }
    bool hasHeldPicture() const { return _heldTexture != nullptr; }

protected:
    void draw() override;
    // Shows a picture that has arrived and announces COMPLETE, or holds it while delayed.
    void showArrived(const display::TexturePtr& texture);

private:
    void showTexture(const display::TexturePtr& texture);

    QUrl _url;
    display::TexturePtr _texture;
    display::TexturePtr _heldTexture;
    bool _delay = false;
    std::shared_ptr<display::Image> _image;
    std::shared_ptr<runtime::PictureLoader> _loader;
    bool _keepAspect = true;
    bool _scaleContent = true;
    bool _snap = false;
    quint32 _color = 0xFFFFFF;
    display::TextureSmoothing _smoothing = display::TextureSmoothing::Bilinear;
};

using ImageLoaderPtr = std::shared_ptr<ImageLoader>;

} // namespace platform::ui
