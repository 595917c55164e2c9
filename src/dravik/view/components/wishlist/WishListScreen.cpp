/*
 * Shows the liked items as a scrolling list, or three centred parts when there are none, with a
 * spinner made on demand. The constructor creates the parts, while initialize places them and adds
 * them as children, so setupLikes and showPreloader first call initializeNow. setupLikes chooses
 * between rows and the empty state. showPreloader hides both, and hidePreloader brings back only
 * the list, so after a spinner the empty state returns only through setupLikes.
 */
#include "dravik/view/components/wishlist/WishListScreen.h"

#include "dravik/theme/DravikTheme.h"
#include "dravik/view/components/homescreen/CentredSpinner.h"
#include "dravik/view/components/wishlist/WishListItemRenderer.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"
#include "platform/ui/LinearLayout.h"

namespace dravik {

using namespace platform;

namespace {

std::shared_ptr<ui::AnchorLayoutData> centred()
{
    auto place = std::make_shared<ui::AnchorLayoutData>();
    place->setHorizontalCenter(0);
    place->setVerticalCenter(0);
    return place;
}

} // namespace

// Everything but the spinner exists from here on, so getters such as showsEmptyState have an
// object to ask even before initialize has run.
WishListScreen::WishListScreen()
{
    setLayout(std::make_shared<ui::AnchorLayout>());
    _list = std::make_shared<ui::List>();
    auto rows = std::make_shared<ui::VerticalLayout>();
    rows->setGap(ROW_GAP);
    rows->setHorizontalAlign(ui::HorizontalAlign::Justify);
    rows->setVerticalAlign(ui::VerticalAlign::Top);
    _list->setLayout(rows);
    _list->setVerticalScrollPolicy(ui::Scroller::ScrollPolicy::Auto);
    _list->setHorizontalScrollPolicy(ui::Scroller::ScrollPolicy::Off);
    _list->setScrollBarDisplayMode(ui::Scroller::ScrollBarDisplayMode::None);
    _list->setIsSelectable(false);
    _list->setItemRendererFactory([] { return std::make_shared<WishListItemRenderer>(); });

    _emptyPicture = std::make_shared<ui::Button>();
    _emptyPicture->setStyleName(DravikTheme::WISHLIST_EMPTY_STYLE_NAME);
    _emptyPicture->setLayoutData(centred());

    _emptyText = std::make_shared<ui::Label>();
    _emptyText->setText(EMPTY_TEXT);
    _emptyText->setTextAlign(ui::TextAlign::Center);

    _continue = std::make_shared<ui::Button>();
    _continue->setLabel(CONTINUE_LABEL);
    _continue->addEventListener(display::Event::TRIGGERED,
        [this](const mvc::EventPtr&) { dispatchEventWith(HOME_BUTTON_TRIGGERED, true); });
}

void WishListScreen::initialize()
{
    // Distances are multiplied by the theme's scale: at a factor of 2 the list stays 30 from each
    // edge.
    const double dsf = DravikTheme::designScaleFactor();
    const double inset = 15 * dsf;
    _list->setLayoutData(std::make_shared<ui::AnchorLayoutData>(inset, inset, inset, inset));

    // The line and the button below are both anchored to the picture, so moving or resizing the
    // picture carries them along.
    auto textPlace = std::make_shared<ui::AnchorLayoutData>();
    textPlace->setHorizontalCenter(0);
    textPlace->setBottomAnchorDisplayObject(_emptyPicture);
    textPlace->setBottom(35 * dsf);
    _emptyText->setLayoutData(textPlace);

    auto buttonPlace = std::make_shared<ui::AnchorLayoutData>();
    buttonPlace->setHorizontalCenter(0);
    buttonPlace->setTopAnchorDisplayObject(_emptyPicture);
    buttonPlace->setTop(70 * dsf);
    _continue->setLayoutData(buttonPlace);

    addChild(_list);
    addChild(_emptyPicture);
    addChild(_emptyText);
    addChild(_continue);
    setEmptyStateVisible(false);
}

void WishListScreen::setEmptyStateVisible(bool visible)
{
    _emptyPicture->setVisible(visible);
    _emptyText->setVisible(visible);
    _continue->setVisible(visible);
}

void WishListScreen::setupLikes(const ItemVOListPtr& items)
{
    initializeNow();
    // Read before the data provider is replaced, because the new collection may change the scroll
    // position.
    const double position = _list->verticalScrollPosition();
    std::vector<ui::ListItem> rows;
    if (items)
        for (const auto& item : *items)
            rows.push_back(ui::ListItem::of(item));
    // Has to be asked before the rows are moved into the collection; afterwards the vector no
    // longer tells. A null list counts as empty.
    const bool empty = rows.empty();
    _list->setDataProvider(std::make_shared<ui::ListCollection>(std::move(rows)));
    setEmptyStateVisible(empty);
    // The scroll maximum depends on the laid out rows, so the layout must run before the limit is
    // read. An old position of 500 with a new maximum of 320 becomes 320.
    _list->validate();
    _list->setVerticalScrollPosition(std::min(position, _list->maxVerticalScrollPosition()));
}

void WishListScreen::showPreloader()
{
    initializeNow();
    // A repeated call keeps the one spinner instead of stacking a second.
    if (!_preloader) {
        _preloader = makeCentredSpinner();
        addChild(_preloader);
    }
    _list->setVisible(false);
    setEmptyStateVisible(false);
}

void WishListScreen::hidePreloader()
{
    if (_preloader) {
        _preloader->removeFromParent(true);
        _preloader.reset();
    }
    _list->setVisible(true);
}

} // namespace dravik
