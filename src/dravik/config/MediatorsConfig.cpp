/*
 * Registers the app's views in two maps: matchers go into the view processor map, and pairs of
 * view and mediator into the mediator map. The pairs let a view be served without knowing its
 * mediator. Both maps come from the injector and are filled in one pass, after the models,
 * services and commands in the bootstrap order. A new screen that needs a mediator gets its pair
 * here.
 */
#include "dravik/config/MediatorsConfig.h"

#include "dravik/view/AlertMediator.h"
#include "dravik/view/FilterScreenMediator.h"
#include "dravik/view/FAQScreenMediator.h"
#include "dravik/view/HomeScreenMediator.h"
#include "dravik/view/ItemOrderScreenMediator.h"
#include "dravik/view/ItemsScreenMediator.h"
#include "dravik/view/NewsScreenMediator.h"
#include "dravik/view/PayOnDeliveryScreenMediator.h"
#include "dravik/view/PayOnlineScreenMediator.h"
#include "dravik/view/PayOnlineUserInfoScreenMediator.h"
#include "dravik/view/PopupMediator.h"
#include "dravik/view/RootHeaderMediator.h"
#include "dravik/view/RootPanelMediator.h"
#include "dravik/view/ShareMediators.h"
#include "dravik/view/SideMenuMediator.h"
#include "dravik/view/SideProfileMediator.h"
#include "dravik/view/SignInMediators.h"
#include "dravik/view/SpecificItemMediator.h"
#include "dravik/view/UpdateMediator.h"
#include "dravik/view/WishListScreenMediator.h"
#include "dravik/view/WishListSingleItemScreenMediator.h"

namespace dravik {

// Both maps are held by reference and not owned, so they must outlive this object.
MediatorsConfig::MediatorsConfig(platform::mvc::Injector& injector)
    : _viewProcessorMap(*injector.getInstance<platform::mvc::ViewProcessorMap>())
    , _mediatorMap(*injector.getInstance<platform::mvc::MediatorMap>())
{
}

// The view matchers, then one row per view class, in this order. A commented row is entered when
// its classes exist.
void MediatorsConfig::configure()
{
    // Fourteen views get a matcher, fewer than the 25 paired with a mediator below. SideProfile,
    // FilterScreen, RootHeader and HomeScreen, for example, appear only in the second table.
    [[maybe_unused]] auto& v = _viewProcessorMap;
    v.mapMatcher<FAQScreen>();
    v.mapMatcher<ItemsScreen>();
    v.mapMatcher<PopupRoot>();
    v.mapMatcher<AlertRoot>();
    v.mapMatcher<RequestCoupon>();
    v.mapMatcher<SubmitEmail>();
    v.mapMatcher<LoginScreen>();
    v.mapMatcher<RootPanel>();
    v.mapMatcher<UpdateScreen>();
    v.mapMatcher<ForceUpdateScreen>();
    // v.mapMatcher<LoginScreen>();
    v.mapMatcher<ShareScreen>();
    v.mapMatcher<SideMenu>();
    v.mapMatcher<WishListScreen>();
    v.mapMatcher<NewsScreen>();

    // Each row names the view first and its mediator second, and each view class appears once.
    [[maybe_unused]] auto& m = _mediatorMap;
    m.mapView<SideMenu, SideMenuMediator>();
    m.mapView<SideProfile, SideProfileMediator>();
    m.mapView<ShareScreen, ShareScreenMediator>();
    m.mapView<LoginScreen, LoginScreenMediator>();
    m.mapView<FAQScreen, FAQScreenMediator>();
    m.mapView<NewsScreen, NewsScreenMediator>();
    m.mapView<ItemsScreen, ItemsScreenMediator>();
    m.mapView<FilterScreen, FilterScreenMediator>();
    // Mediator names do not always follow the view's: PopupRoot goes with PopupMediator, and
    // PushAlertPopup below with PushInfoPopupMediator. Search by the row, not by the name.
    m.mapView<PopupRoot, PopupMediator>();
    m.mapView<AlertRoot, AlertMediator>();
    m.mapView<SubmitEmail, SubmitEmailMediator>();
    m.mapView<RequestCoupon, RequestCouponMediator>();
    m.mapView<UpdateScreen, UpdateMediator>();
    m.mapView<PushAlertPopup, PushInfoPopupMediator>();
    m.mapView<ForceUpdateScreen, ForceUpdateMediator>();
    m.mapView<RootPanel, RootPanelMediator>();
    m.mapView<RootHeader, RootHeaderMediator>();
    m.mapView<WishListScreen, WishListScreenMediator>();
    m.mapView<WishListSingleItemScreen, WishListSingleItemScreenMediator>();
    m.mapView<SpecificItemScreen, SpecificItemMediator>();
    m.mapView<HomeScreen, HomeScreenMediator>();
    // The order screen and the three payment screens have separate mediators, so none of them
    // shares a mediator object with another.
    m.mapView<ItemOrderScreen, ItemOrderScreenMediator>();
    m.mapView<PayOnlineScreen, PayOnlineScreenMediator>();
    m.mapView<PayOnDeliveryScreen, PayOnDeliveryScreenMediator>();
    m.mapView<PayOnlineUserInfoScreen, PayOnlineUserInfoScreenMediator>();
}

} // namespace dravik
