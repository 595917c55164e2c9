/*
 * Connects the home page in the user data model to the view, and the view's record events to the
 * rest of the app. Widget taps arrive as RecordViewEvent objects; onView unpacks the record and
 * passes it to a typed handler, which dispatches a request on the bus. The home page can come in
 * two ways: it is already in the model when the screen opens, or an update event announces it
 * later.
 */
#include "dravik/view/HomeScreenMediator.h"

#include "dravik/controller/event/ItemRequestEvent.h"
#include "dravik/controller/event/LinkNavigationEvent.h"
#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/controller/event/UserDataModelEvent.h"
#include "dravik/model/vo/homepage/HomePageWidgetNewsVO.h"
#include "dravik/model/vo/homepage/HomePageWidgetSpecialOfferVO.h"
#include "dravik/service/GAnalyticsService.h"
#include "dravik/view/components/homescreen/RecordViewEvent.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetCategories.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetDiscountRenderer.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetItemsList.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetSpecialOffer.h"
#include "dravik/view/consts/ScreensNames.h"

namespace dravik {

using namespace platform;

HomeScreenMediator::HomeScreenMediator(mvc::Injector& injector, std::shared_ptr<HomeScreen> view)
    : mvc::Mediator(injector)
    , _view(std::move(view))
    , _userData(injector.getInstance<UserDataModel>())
    , _news(injector.getInstance<NewsModel>())
    , _viewListeners(_view)
{
}

// Record must be the type the widget raises under this event name: the cast yields null for
// another type and the tap is dropped silently. A null record is dropped as well, so handlers may
// dereference what they get.
template <class Record>
void HomeScreenMediator::onView(const QString& type, std::function<void(const std::shared_ptr<Record>&)> handler)
{
    _viewListeners.add(type, guarded([handler = std::move(handler)](const mvc::EventPtr& e) {
        if (auto raised = std::dynamic_pointer_cast<RecordViewEvent<Record>>(e); raised && raised->record)
            handler(raised->record);
    }));
}

// Shared by the items list and the discount widget, so taps on both are tracked under the items
// list's event name, told apart by nothing but the item's id.
void HomeScreenMediator::showItem(const ItemVOPtr& item)
{
    GAnalyticsService::trackEvent(GAnalyticsService::WIDGET,
        HomeScreenWidgetItemsList::HOME_SCREEN_WIDGET_ITEMS_LIST_TRIGGERED, item->id());
    auto show = std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::SPECIFIC_ITEM_SCREEN);
    show->itemVO = item;
    dispatch(show);
}

void HomeScreenMediator::initialize()
{
    addContextListener(UserDataModelEvent::USER_HOMEPAGE_UPDATE,
        [this](const mvc::EventPtr&) { _view->setData(_userData->homePage()); });

    onView<ItemVO>(HomeScreenWidgetItemsList::HOME_SCREEN_WIDGET_ITEMS_LIST_TRIGGERED,
        [this](const ItemVOPtr& item) { showItem(item); });
    onView<ItemVO>(HomeScreenWidgetDiscountRenderer::ITEM_TRIGGERED, [this](const ItemVOPtr& item) { showItem(item); });
    onView<CategoryVO>(HomeScreenWidgetCategoryRenderer::HOME_SCREEN_WIDGET_CATEGORIES_LIST_TRIGGERED,
        [this](const CategoryVOPtr& category) {
            GAnalyticsService::trackEvent(GAnalyticsService::WIDGET,
                HomeScreenWidgetCategoryRenderer::HOME_SCREEN_WIDGET_CATEGORIES_LIST_TRIGGERED, category->id());
            auto show = std::make_shared<ShowScreenEvent>(
                ShowScreenEvent::SHOW, ScreensNames::CATEGORY_SCREEN, category->title());
            // The filter names the tapped category alone and sets no price or brand; the
            // category's title travels separately as the screen's title.
            show->filterVO = std::make_shared<FilterVO>();
            show->filterVO->categories = std::make_shared<CategoryVOList>(CategoryVOList { category });
            dispatch(show);
        });
    onView<HomePageWidgetSpecialOfferVO>(HomeScreenWidgetSpecialOffer::HOME_SCREEN_WIDGET_SPECIAL_OFFER_TRIGGERED,
        [this](const std::shared_ptr<HomePageWidgetSpecialOfferVO>& offer) {
            dispatch(std::make_shared<LinkNavigationEvent>(LinkNavigationEvent::NAVIGATE_TO_LINK, offer->navigation()));
        });
    onView<HomePageWidgetNewsVO>(HomeScreenWidgetNews::HOME_SCREEN_WIDGET_NEWS_TRIGGERED,
        [this](const std::shared_ptr<HomePageWidgetNewsVO>& news) {
            // The screen request below names just the screen and carries no news record, so the
            // choice must be in the model before the request goes out.
            _news->currentNews = news->newsVO();
            dispatch(std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::NEWS_SCREEN));
        });
    onView<ItemVO>(BUY_BUTTON_TRIGGERED, [this](const ItemVOPtr& item) {
        dispatch(std::make_shared<ItemRequestEvent>(ItemRequestEvent::ITEM_CALL_TAPPED, item));
    });

    // A home page loaded before this screen opened may not be announced again, so it is shown at
    // once. With none stored yet, the view is left alone until the update event.
    if (_userData->homePage())
        _view->setData(_userData->homePage());
}

// The handlers added through onView capture this mediator by raw pointer, so they are taken off
// the view when the mediator ends.
void HomeScreenMediator::destroy()
{
    _viewListeners.clear();
}

} // namespace dravik
