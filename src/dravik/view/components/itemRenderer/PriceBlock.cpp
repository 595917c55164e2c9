/*
 * Stacks a shadow image and a price band at full width and hands the item on to the price line
 * inside the band.
 */
#include "dravik/view/components/itemRenderer/PriceBlock.h"

#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"

namespace dravik {

using platform::ui::AnchorLayoutData;

PriceBlock::PriceBlock()
    : _shadow(std::make_shared<platform::ui::ImageLoader>())
    , _wrapper(std::make_shared<platform::ui::LayoutGroup>())
    , _price(std::make_shared<PriceContainer>())
{
    setLayout(std::make_shared<platform::ui::AnchorLayout>());
}

void PriceBlock::initialize()
{
    _shadow->setStyleName(ITEM_INFO_SHADOW);
    // With the ratio kept, the shadow could not stretch to the card's width independently of its
    // height.
    _shadow->setMaintainAspectRatio(false);
    auto shadowData = std::make_shared<AnchorLayoutData>();
    shadowData->setTop(0);
    shadowData->setPercentWidth(100);
    _shadow->setLayoutData(shadowData);
    addChild(_shadow);

    _wrapper->setStyleName(PRICE_CONTAINER_WRAPPER);
    _wrapper->setLayout(std::make_shared<platform::ui::AnchorLayout>());
    auto wrapperData = std::make_shared<AnchorLayoutData>();
    wrapperData->setTop(0);
    // Top 0 now counts from the shadow's lower edge, so the band follows the shadow's height.
    wrapperData->setTopAnchorDisplayObject(_shadow);
    wrapperData->setPercentWidth(100);
    _wrapper->setLayoutData(wrapperData);
    addChild(_wrapper);

    _wrapper->addChild(_price);
}

void PriceBlock::setItem(const ItemVOPtr& item)
{
    _price->setItem(item);
}

} // namespace dravik
