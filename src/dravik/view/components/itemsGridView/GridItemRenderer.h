#pragma once

#include "dravik/model/vo/ItemVO.h"
#include "dravik/view/components/common/TriggerableItemRenderer.h"

namespace platform::display {
class Stage;
}
namespace platform::ui {
class AnchorLayoutData;
}

namespace dravik {

class CachedImageLoader;
class Preloader;
class Price;

// One tile of the item grid: the picture for half the stage's width, its price lines over the
// lower edge, and a spinner while a picture not yet cached loads. A tap opens the item.
class GridItemRenderer : public TriggerableItemRenderer {
public:
    static inline const QString GRID_ELEMENT_TRIGGERED = QStringLiteral("GRID_ELEMENT_TRIGGERED");
    static constexpr quint32 BACKGROUND_COLOR = 0xF2F2F2;
    // The price overlay's distance from the tile's bottom edge.
    static constexpr double PRICE_BOTTOM = 20;

    GridItemRenderer();
    ~GridItemRenderer() override;

    const ItemVOPtr& item() const { return _itemInfo; }
    const std::shared_ptr<CachedImageLoader>& image() const { return _image; }
    const std::shared_ptr<Price>& price() const { return _price; }
    const std::shared_ptr<Preloader>& preloader() const { return _preloader; }

protected:
    void initialize() override;
    void draw() override;
    void triggerHandler() override;
    void ownerChanged(platform::ui::List* previous) override;
    void itemLost() override;

private:
    void sizeToStage(const platform::display::Stage* on);
    void commitItem();
    void pictureLoaded();
    void pictureFailed();
    void removePreloader();

    ItemVOPtr _itemInfo;
    std::shared_ptr<CachedImageLoader> _image;
    std::shared_ptr<platform::ui::AnchorLayoutData> _imageBox;
    std::shared_ptr<Price> _price;
    std::shared_ptr<Preloader> _preloader;
    bool _pictureFailed = false;
    platform::mvc::ListenerId _completeListener = 0;
    platform::mvc::ListenerId _errorListener = 0;
};

} // namespace dravik
