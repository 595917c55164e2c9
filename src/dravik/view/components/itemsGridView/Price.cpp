/*
 * Arranges a tile's current price, previous price and discount, and shows or hides them by the
 * item's figures. The current price is the fixed point: the other two labels are anchored to it
 * and move with its size.
 */
#include "dravik/view/components/itemsGridView/Price.h"

#include "dravik/theme/ItemBrowsingStyleNames.h"
#include "dravik/view/components/itemRenderer/StrikeoutLabel.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"

namespace dravik {

using namespace platform;

Price::Price()
{
    setLayout(std::make_shared<ui::AnchorLayout>());
    // The name is registered for the card's price line only; a tile's lines get no style from it.
    styleNameList().add(PRICE_CONTAINER);

    _current = std::make_shared<ui::Label>();
    _current->styleNameList().add(GridViewStyle::GRID_PRICE_CURRENT_STYLE_NAME);
    auto current = std::make_shared<ui::AnchorLayoutData>();
    current->setLeft(LINE_INSET);
    current->setBottom(LINE_INSET);
    _current->setLayoutData(current);
    addChild(_current);

    _previous = std::make_shared<StrikeoutLabel>();
    _previous->styleNameList().add(GridViewStyle::GRID_PRICE_PREVIOUS_STYLE_NAME);
    auto previous = std::make_shared<ui::AnchorLayoutData>();
    // The 4 counts from the right edge of the current price, so a longer price pushes this label
    // along; the bottom of 6 still counts from the container.
    previous->setLeft(4);
    previous->setLeftAnchorDisplayObject(_current);
    previous->setBottom(6);
    _previous->setLayoutData(previous);
    addChild(_previous);

    _discount = std::make_shared<ui::Label>();
    _discount->styleNameList().add(GridViewStyle::GRID_PRICE_DISCOUNT_STYLE_NAME);
    auto discount = std::make_shared<ui::AnchorLayoutData>();
    discount->setLeft(4);
    discount->setBottom(4);
    discount->setBottomAnchorDisplayObject(_current);
    _discount->setLayoutData(discount);
    addChild(_discount);
}

void Price::setItem(const ItemVOPtr& itemVO)
{
    if (!itemVO)
        return;
    _current->setText(itemVO->priceTitle());
    _previous->setText(itemVO->previousPrice());
    _discount->setText(QString::number(itemVO->discount()) + QStringLiteral("% off"));
    // A discount of 0 or less is no discount: neither the struck-out price nor a percentage.
    const bool discounted = itemVO->discount() > 0;
    _previous->setVisible(discounted);
    _discount->setVisible(discounted);
    // Comes after the discount test because it overrides it: with price 0 and discount 20, the
    // previous price just shown is hidden again.
    if (itemVO->price() <= 0) {
        _current->setVisible(false);
        _previous->setVisible(false);
    } else {
        // Tiles are reused, so a label hidden for an earlier item has to be shown again.
        _current->setVisible(true);
    }
}

double Price::linesHeight()
{
    _current->validate();
    _discount->validate();
    return LINE_INSET + _current->height() + LINE_INSET + _discount->height();
}

void Price::clear()
{
    _current->setText({});
    _previous->setText({});
    _discount->setText({});
}

} // namespace dravik
