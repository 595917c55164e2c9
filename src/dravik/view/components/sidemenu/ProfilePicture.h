#pragma once

#include "platform/display/Image.h"
#include "platform/runtime/PictureLoader.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/LayoutGroup.h"

#include <QImage>
#include <QUrl>

namespace dravik {

// The user's picture in the side menu: a placeholder until a picture has loaded, then the picture
// squeezed into a circle inside a white ring.
class ProfilePicture : public platform::ui::LayoutGroup {
public:
    static inline const QString PROFILE_STUB = QStringLiteral("PROFILE_STUB");

    ProfilePicture();
    ~ProfilePicture() override;

    // None: back to the placeholder. A URL: loaded, replacing a load still running; the
    // placeholder stays until it arrives, and stays for good when it fails.
    void setPictureURL(const QUrl& pictureURL);

    // The ring and disc, 4a by 4a pixels, for a loaded picture.
    static QImage circularAvatar(const QImage& picture, double designScaleFactor);

    int side() const { return _side; }
    const platform::ui::ImageLoaderPtr& stub() const { return _stub; }
    const platform::ui::ImageLoaderPtr& picture() const { return _picture; }

protected:
    void initialize() override;

private:
    void arrived(const QImage& image);

    int _side = 0;
    platform::ui::ImageLoaderPtr _stub;
    platform::ui::ImageLoaderPtr _picture;
    std::shared_ptr<platform::runtime::PictureLoader> _loader;
};

} // namespace dravik
