#include "dravik/view/components/homescreen/HomeScreen.h"

#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetCategories.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetDiscount.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetItemsList.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetSpecialOffer.h"
#include "platform/logging/Log.h"
#include "dravik/view/components/homescreen/CentredSpinner.h"
#include "platform/display/Stage.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"

#include <algorithm>
#include <cmath>

namespace dravik {

using namespace platform;

HomeScreen::HomeScreen()
{
    setVerticalScrollPolicy(ScrollPolicy::Auto);
    setHorizontalScrollPolicy(ScrollPolicy::Off);
    setScrollBarDisplayMode(ScrollBarDisplayMode::None);
    setDecelerationRate(DECELERATION_RATE);
    setLayout(std::make_shared<ui::AnchorLayout>());
}

void HomeScreen::initialize()
{
    ScrollContainer::initialize();
    if (!_widgets.empty())
        return;
    _spinner = makeCentredSpinner();
    addChild(_spinner);
}

void HomeScreen::draw()
{
    // The page scrolls, so its layout has no height to centre in: the spinner is put in the
    // middle of the screen's own height.
    if (_spinner) {
        if (auto place = std::dynamic_pointer_cast<ui::AnchorLayoutData>(_spinner->layoutData())) {
            _spinner->validate();
            const double screen = explicitHeight().value_or(stage() ? stage()->stageHeight() : 0);
            const double top = std::max(0.0, std::floor((screen - _spinner->height()) / 2));
            if (place->top() != top) {
                place->setVerticalCenter(std::nullopt);
                place->setTop(top);
            }
        }
    }
    ScrollContainer::draw();
}

HomeScreenWidgetPtr HomeScreen::makeWidget(const QString& type)
{
    if (type == HomePageWidgetVO::WIDGET_ITEMS_LIST)
        return std::make_shared<HomeScreenWidgetItemsList>();
    if (type == HomePageWidgetVO::WIDGET_DISCOUNT)
        return std::make_shared<HomeScreenWidgetDiscount>();
    if (type == HomePageWidgetVO::WIDGET_SPECIAL_OFFER)
        return std::make_shared<HomeScreenWidgetSpecialOffer>();
    if (type == HomePageWidgetVO::WIDGET_NEWS)
        return std::make_shared<HomeScreenWidgetNews>();
    if (type == HomePageWidgetVO::WIDGET_CATEGORIES)
        return std::make_shared<HomeScreenWidgetCategories>();
    return nullptr;
}

void HomeScreen::setData(const HomePageVOPtr& homePage)
{
    initializeNow();
    if (_spinner) {
        _spinner->removeFromParent(true);
        _spinner.reset();
    }
    for (const auto& widget : _widgets)
        removeChild(widget, true);
    _widgets.clear();
    setVerticalScrollPosition(0);
    if (!homePage)
        return;

    // A screen the navigator has not sized yet will fill the stage; its widgets are built at that
    // width rather than at none.
    const double across = width() > 0 ? width() : stage() ? stage()->stageWidth() : explicitWidth().value_or(0);
    HomeScreenWidgetPtr above;
    for (const auto& record : homePage->widgets()) {
        auto widget = makeWidget(record->type());
        if (!widget) {
            // The page parser refuses such records already; one that gets here is left out.
            platform::logging::Log::getLogger().error(NO_VIEW_ERROR + QLatin1Char(' ') + record->type());
            continue;
        }
        auto place = std::make_shared<ui::AnchorLayoutData>();
        place->setLeft(0);
        place->setPercentWidth(100);
        if (above) {
            place->setTopAnchorDisplayObject(above);
            place->setTop(WIDGET_GAP);
        } else {
            place->setTop(0);
        }
        widget->setLayoutData(place);
        widget->setWidth(across);
        // Added first: the widget builds its controls, and its title its font, on the stage.
        addChild(widget);
        widget->setData(record);
        _widgets.push_back(widget);
        above = widget;
    }
}

void HomeScreen::updateWidget(const QString& widgetType, const HomePageWidgetVOPtr& widgetData)
{
    for (const auto& widget : _widgets)
        if (widget->getData() && widget->getData()->type() == widgetType)
            widget->setData(widgetData);
}

} // namespace dravik
