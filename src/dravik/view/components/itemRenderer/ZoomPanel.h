#pragma once

#include "dravik/model/api/IZoomView.h"
#include "platform/animation/Animatable.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "platform/gestures/PanGesture.h"
#include "platform/runtime/PictureLoader.h"
#include "platform/gestures/PinchGesture.h"
#include "platform/gestures/TapGesture.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"

#include <QSizeF>
#include <QUrl>

namespace dravik {

class ItemRenderer;

// The full-screen layer in which the shopper looks closely at an item's picture: it grows out of
// the centre of the stage, shows the card's own picture at its own size ("fit"), and takes pinch,
// pan and double tap once it has opened; closing shrinks it back into the centre and removes it.
//
// The panel holds its own reference to the picture's texture while it is open, so the picture
// cache cannot free it under the panel. Closing is safe at any time and more than once.
class ZoomPanel : public platform::ui::LayoutGroup, public IZoomView {
    PARVEL_STYLE_SLOT(ZoomPanel)
public:
    static constexpr double SCALE_MORE_LIMIT = 0.05;
    static inline const QString CLOSE_BUTTON_STYLE_NAME = QStringLiteral("CLOSE_BUTTON_STYLE_NAME");
    static constexpr double ANIMATION_SECONDS = 0.3;

    enum class State { Created, Entering, Open, Closing, Gone };

    ZoomPanel();
    ~ZoomPanel() override;

    // The picture to show; computes the zoom factor again from it.
    void setTexture(const platform::display::TexturePtr& texture);
    const platform::display::TexturePtr& texture() const { return _texture; }
    // Counts the picture as shown in the shared picture cache while the panel is open, so the
    // cache keeps it however many other pictures pass through. When the cache holds it decoded
    // smaller than it is, the panel lays it out at its own size at once and decodes the original
    // for itself (off the display's thread), showing it once decoded and dropping it on closing.
    void holdCachedPicture(const QUrl& source);
    // The picture's own size: the texture's, or the original's while a smaller decode stands in.
    QSizeF pictureSize() const;
    // The card that opened the panel: its item sets the zoom limit, and it raises the closing event.
    void setItemRenderer(const std::shared_ptr<ItemRenderer>& renderer) { _itemRenderer = renderer; }
    std::shared_ptr<ItemRenderer> itemRenderer() const { return _itemRenderer.lock(); }

    // Closes the panel (the close button, the back key).
    void exitHandler() override;

    State state() const { return _state; }
    // The largest scale of the picture: 1 until the panel has opened.
    double zoomFactor() const { return _zoomFactor; }
    const std::shared_ptr<platform::display::Image>& image() const { return _image; }
    const platform::ui::ButtonPtr& closeButton() const { return _closeButton; }

protected:
    void initialize() override;

private:
    void entered();
    void releasePicture();
    void decodeHeld(const QSize& fitInto);
    void fittedDecoded(const platform::display::TexturePtr& fitted);
    void originalDecoded(const platform::display::TexturePtr& original);
    void attachGestures();
    void disposeGestures();
    void onPinch();
    void onPinchEnded();
    void onPan();
    void onDoubleTap();
    void animateTo(double scale, double x, double y);
    void animateToFit();
    void animateToMaximum();
    QPointF fitPosition() const;
    QPointF maximumPosition() const;
    double stageWidth() const;
    double stageHeight() const;

    State _state = State::Created;
    platform::display::TexturePtr _texture;
    QUrl _heldSource;
    QSize _originalSize;
    QByteArray _encoded;
    std::shared_ptr<platform::runtime::PictureLoader> _originalLoader;
    std::weak_ptr<ItemRenderer> _itemRenderer;
    std::shared_ptr<platform::display::Image> _image;
    platform::ui::ButtonPtr _closeButton;
    double _zoomFactor = 1;
    double _stageWidth = 0;
    double _stageHeight = 0;
    std::shared_ptr<platform::gestures::PinchGesture> _pinch;
    std::shared_ptr<platform::gestures::PanGesture> _pan;
    std::shared_ptr<platform::gestures::DoubleTapGesture> _doubleTap;
};

using ZoomPanelPtr = std::shared_ptr<ZoomPanel>;

} // namespace dravik
