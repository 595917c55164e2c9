#pragma once

#include "dravik/view/components/itemRenderer/PriceContainer.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/LayoutGroup.h"

namespace dravik {

// The lower band of the card: a soft shadow over a white band that carries the price line. Its
// height is the shadow's plus the band's; the card centres its picture with it.
class PriceBlock : public platform::ui::LayoutGroup {
    PARVEL_STYLE_SLOT(PriceBlock)
public:
    static inline const QString ITEM_INFO_SHADOW = QStringLiteral("ITEM_INFO_SHADOW");
    static inline const QString PRICE_CONTAINER_WRAPPER = QStringLiteral("PRICE_CONTAINER_WRAPPER");

    PriceBlock();

    void setItem(const ItemVOPtr& item);
    const std::shared_ptr<PriceContainer>& priceContainer() const { return _price; }
    const platform::ui::LayoutGroupPtr& wrapper() const { return _wrapper; }

protected:
    void initialize() override;

private:
    platform::ui::ImageLoaderPtr _shadow;
    platform::ui::LayoutGroupPtr _wrapper;
    std::shared_ptr<PriceContainer> _price;
};

} // namespace dravik
