#pragma once

// What every texture-drawing object shares: the texture, a colour multiplier (0xFFFFFF: none),
// a tint towards a colour (amount 0..1: 0 none, 1 every pixel that colour, keeping its alpha)
// and the smoothing used when the picture is scaled. A picture with colour effects is built once
// and kept until the texture, the colours or the texture's root picture change.

#include "platform/display/DisplayObject.h"
#include "platform/display/Painter.h"
#include "platform/display/Texture.h"

namespace platform::display {

class TexturedObject : public DisplayObject {
public:
    explicit TexturedObject(TexturePtr texture);

    const TexturePtr& texture() const { return _texture; }
    virtual void setTexture(const TexturePtr& texture);
    quint32 color() const { return _color; }
    void setColor(quint32 rgb);
    quint32 tintColor() const { return _tintColor; }
    void setTintColor(quint32 rgb);
    double tintAmount() const { return _tintAmount; }
    void setTintAmount(double amount);
    TextureSmoothing smoothing() const { return _smoothing; }
    void setSmoothing(TextureSmoothing smoothing);

protected:
    // The picture to draw from: `rect` of `image` shows the texture's box `box` (its own coordinates).
    struct Source {
        const QImage* image = nullptr;
        QRectF rect;
        QRectF box;
    };
    Source source();
    // Draws part of the texture's box into a target rectangle of own coordinates.
    void drawPart(Painter& painter, const Source& s, const QRectF& boxPart, const QRectF& target);

private:
    bool hasEffects() const { return _color != 0xFFFFFF || _tintAmount > 0; }

    TexturePtr _texture;
    quint32 _color = 0xFFFFFF;
    quint32 _tintColor = 0xFFFFFF;
    double _tintAmount = 0;
    TextureSmoothing _smoothing = TextureSmoothing::Bilinear;
    QImage _effectImage;
    const void* _effectFor = nullptr;
    quint64 _effectGeneration = 0;
    bool _effectValid = false;
};

} // namespace platform::display
