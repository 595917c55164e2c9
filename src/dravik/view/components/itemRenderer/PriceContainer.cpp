/*
 * Lays out three labels along a common bottom edge and fills them from one item. The current price
 * sits at the left with the previous price anchored to it, and the discount sits at the right. The
 * item is remembered, so setItem may come before or after initialize.
 */
#include "dravik/view/components/itemRenderer/PriceContainer.h"

#include "dravik/theme/DravikTheme.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"

namespace dravik {

using platform::ui::AnchorLayoutData;

PriceContainer::PriceContainer()
    : _current(std::make_shared<platform::ui::Label>())
    , _previous(std::make_shared<StrikeoutLabel>())
    , _discount(std::make_shared<platform::ui::Label>())
{
    setLayout(std::make_shared<platform::ui::AnchorLayout>());
}

void PriceContainer::initialize()
{
    styleNameList().add(PRICE_CONTAINER);

    _current->setStyleName(DravikTheme::ITEM_INFO_PRICE_CURRENT_STYLE_NAME);
    auto currentData = std::make_shared<AnchorLayoutData>();
    currentData->setLeft(0);
    currentData->setBottom(0);
    _current->setLayoutData(currentData);
    addChild(_current);

    // The style moves the previous price off the current one and lifts it onto the baseline.
    _previous->setStyleName(DravikTheme::ITEM_INFO_PRICE_PREVIOUS_STYLE_NAME);
    auto previousData = std::make_shared<AnchorLayoutData>();
    previousData->setLeft(0);
    previousData->setBottom(0);
    // Left is measured from the current price's right edge, so a longer price pushes this label
    // along.
    previousData->setLeftAnchorDisplayObject(_current);
    _previous->setLayoutData(previousData);
    _previous->setPaddingBottom(4);
    addChild(_previous);

    _discount->setStyleName(DravikTheme::ITEM_INFO_PRICE_DISCOUNT_STYLE_NAME);
    auto discountData = std::make_shared<AnchorLayoutData>();
    discountData->setRight(0);
    discountData->setBottom(0);
    _discount->setLayoutData(discountData);
    addChild(_discount);

    // Applies an item that was set before the labels had their styles and layout.
    if (_currentItem)
        setItem(_currentItem);
    else
        clear();
}

void PriceContainer::setItem(const ItemVOPtr& item)
{
    _currentItem = item;
    if (!item) {
        clear();
        return;
    }
    // A discount of 0 or less is no discount: the strike and the percentage go, the price stays
    // the one the grid tile and the order show.
    const bool discounted = item->discount() > 0;
    _current->setText(item->priceTitle());
    _previous->setText(item->previousPrice());
    _discount->setText(QString::number(item->discount()) + QStringLiteral("% off"));
    _previous->setVisible(discounted);
    _discount->setVisible(discounted);
    // Must follow the discount check, because it overrides it for the previous price: with a
    // discount of 20 and a price of 0, both prices are hidden.
    if (item->price() <= 0) {
        _current->setVisible(false);
        _previous->setVisible(false);
    } else {
        _current->setVisible(true);
    }
}

// Blanks and hides the labels but leaves _currentItem alone; setItem with null also forgets the
// item.
void PriceContainer::clear()
{
    _current->setText({});
    _previous->setText({});
    _discount->setText({});
    _current->setVisible(false);
    _previous->setVisible(false);
    _discount->setVisible(false);
}

} // namespace dravik
