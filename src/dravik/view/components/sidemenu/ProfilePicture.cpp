/*
 * Stacks two square images of the same size, a stub and a picture, and shows one at a time.
 * setPictureURL() either goes back to the stub or starts a load; a finished load reaches
 * arrived(), which turns the image into a disc with circularAvatar() and swaps visibility. One
 * loader is made on first need and reused.
 */
#include "dravik/view/components/sidemenu/ProfilePicture.h"

#include "dravik/theme/DravikTheme.h"

#include "platform/display/Texture.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace dravik {

using namespace platform;

ProfilePicture::ProfilePicture()
{
    _stub = std::make_shared<ui::ImageLoader>();
    _stub->setStyleName(PROFILE_STUB);
    _picture = std::make_shared<ui::ImageLoader>();
    _picture->setVisible(false);
}

ProfilePicture::~ProfilePicture()
{
    if (_loader)
        _loader->cancel();
}

void ProfilePicture::initialize()
{
    LayoutGroup::initialize();
    _side = static_cast<int>(std::floor(200 * DravikTheme::designScaleFactor()));
    for (const auto& image : { _stub, _picture }) {
        image->setSize(_side, _side);
        image->setTouchable(false);
        addChild(image);
    }
    setSize(_side, _side);
}

void ProfilePicture::setPictureURL(const QUrl& pictureURL)
{
    if (pictureURL.isEmpty()) {
        // Cancelled first so that a load still running cannot bring a picture back later.
        if (_loader)
            _loader->cancel();
        _picture->clearSource();
        _picture->setVisible(false);
        _stub->setVisible(true);
        return;
    }
    if (!_loader) {
        _loader = std::make_shared<runtime::PictureLoader>();
        // The loader belongs to this object, so a shared pointer in its listener would keep both
        // alive for good. weak_from_this() also needs an existing owner, which rules out the
        // constructor.
        std::weak_ptr<DisplayObject> weak = weak_from_this();
        _loader->addEventListener(runtime::PictureEvent::COMPLETE, [weak](const mvc::EventPtr& e) {
            auto self = std::static_pointer_cast<ProfilePicture>(weak.lock());
            auto picture = std::dynamic_pointer_cast<runtime::PictureEvent>(e);
            if (self && picture)
                self->arrived(picture->image());
        });
        // A picture that cannot be had leaves the placeholder; nothing is reported.
    }
    _loader->load(pictureURL);
}

QImage ProfilePicture::circularAvatar(const QImage& picture, double designScaleFactor)
{
    // Drawn at twice the shown size: at scale 1, a is 100 and b is 95, so a 400 pixel canvas holds
    // a 380 pixel disc inside a ring 10 pixels wide.
    const int a = static_cast<int>(std::floor(100 * designScaleFactor));
    const int b = static_cast<int>(std::floor(95 * designScaleFactor));
    QImage canvas(4 * a, 4 * a, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(2 * a, 2 * a), 2 * a, 2 * a);
    QPainterPath disc;
    disc.addEllipse(QPointF(2 * a, 2 * a), 2 * b, 2 * b);
    // The clip keeps the picture's corners off the white ring.
    p.setClipPath(disc);
    // Squeezed into the circle, never cropped.
    p.drawImage(QRectF(2 * a - 2 * b, 2 * a - 2 * b, 4 * b, 4 * b), picture);
    p.end();
    return canvas;
}

void ProfilePicture::arrived(const QImage& image)
{
    // A null image leaves whatever is showing.
    if (image.isNull())
        return;
    _picture->setSource(display::Texture::fromImage(circularAvatar(image, DravikTheme::designScaleFactor())));
    _picture->setVisible(true);
    _stub->setVisible(false);
}

} // namespace dravik
