/*
 * Covers four small models: user data, the action held back until a popup closes, the navigation
 * state and the order fields. The first two are built from the fixture's injector, and their
 * events are checked through its bus; the other two are plain holders of state, made without an
 * injector. Much of the checking is about empty values, where null, empty and absent mean
 * different things, and about when a stored value is let go.
 */
#include "ModelFixture.h"

#include "dravik/controller/event/ItemLikeChangeEvent.h"
#include "dravik/controller/event/ItemRequestEvent.h"
#include "dravik/controller/event/ScreenHistoryEvent.h"
#include "dravik/controller/event/ShareEvent.h"
#include "dravik/controller/event/UserDataModelEvent.h"
#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/model/OrderModel.h"
#include "dravik/model/UserActionModel.h"
#include "dravik/model/UserDataModel.h"

using namespace dravik;

using UserDataModelTest = ModelFixture;

TEST_F(UserDataModelTest, StartsEmptyWithItsDefaults)
{
    const UserDataModel model(injector);
    EXPECT_TRUE(model.floxID().isNull());
    EXPECT_TRUE(model.email().isNull());
    // Gender starts as an empty string that isn't null, unlike the id and email above, so isNull()
    // can't serve as one test for all three.
    EXPECT_TRUE(model.gender().isEmpty() && !model.gender().isNull());
    EXPECT_EQ(model.timezone(), 2147483647);
    EXPECT_FALSE(model.isSignedIn());
    EXPECT_FALSE(model.isEmailVerified());
    EXPECT_TRUE(model.isGridViewSelected());
    EXPECT_FALSE(model.homePage());
    // Likes start as an empty list, so they can be walked without a null check, while the home
    // page starts as null.
    ASSERT_TRUE(model.likes());
    EXPECT_TRUE(model.likes()->isEmpty());
}

TEST_F(UserDataModelTest, AvatarAndHomePageAnnounceTheirChange)
{
    UserDataModel model(injector);
    listen({ UserDataModelEvent::USER_AVATAR_AVAILABLE, UserDataModelEvent::USER_HOMEPAGE_UPDATE });

    // Null and empty addresses are both silent: there is no avatar to announce.
    model.setAvatarHref(QString());
    model.setAvatarHref(QStringLiteral(""));
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(model.avatarHref().isEmpty());

    model.setAvatarHref("http://x/a.jpg");
    // Repeating the same address sends a second event, as the setter doesn't compare it with the
    // stored one.
    model.setAvatarHref("http://x/a.jpg");
    model.setHomePage(nullptr);
    ASSERT_EQ(receivedTypes(), (QStringList { "USER_AVATAR_AVAILABLE", "USER_AVATAR_AVAILABLE", "USER_HOMEPAGE_UPDATE" }));
    EXPECT_EQ(model.avatarHref(), "http://x/a.jpg");
    const auto homeUpdate = std::dynamic_pointer_cast<UserDataModelEvent>(received[2]);
    ASSERT_TRUE(homeUpdate);
    // A null home page is still announced, so listeners must expect an event without an item.
    EXPECT_FALSE(homeUpdate->itemVO());

    received.clear();
    auto likes = std::make_shared<ItemVOList>(ItemVOList { item("a") });
    model.setLikes(likes);
    model.setEmail("a@b.in");
    model.setTimezone(330);
    EXPECT_EQ(model.likes(), likes);
    // Covers only the two types listened to above: these three setters send neither of them.
    EXPECT_TRUE(received.empty());
}

using UserActionModelTest = ModelFixture;

TEST_F(UserActionModelTest, ThePendingActionArrivesWithItsWholePayloadThenIsForgotten)
{
    const ItemVOPtr ring = item("A17");
    // Four event classes are used because the model holds the action by its base type. Had it
    // rebuilt the event from its type string, the item, flag or share data would be missing on
    // arrival.
    const std::vector<platform::mvc::EventPtr> actions = {
        std::make_shared<ItemRequestEvent>(ItemRequestEvent::ITEM_CALL_TAPPED, ring),
        std::make_shared<ItemLikeChangeEvent>(ItemLikeChangeEvent::ITEM_LIKE_CHANGE, ring, true),
        std::make_shared<ShareEvent>(ShareEvent::FACEBOOK_SHARE, "A17", "http://x/o.jpg", "A ring"),
        std::make_shared<ScreenHistoryEvent>(ScreenHistoryEvent::NAVIGATE_BACK),
    };
    listen({ ItemRequestEvent::ITEM_CALL_TAPPED, ItemLikeChangeEvent::ITEM_LIKE_CHANGE, ShareEvent::FACEBOOK_SHARE,
        ScreenHistoryEvent::NAVIGATE_BACK });
    UserActionModel model(injector);

    // Closing a popup with no action pending sends nothing.
    model.dispatchPopupCloseAction();
    EXPECT_TRUE(received.empty());

    for (const auto& action : actions) {
        SCOPED_TRACE(action->type().toStdString());
        received.clear();
        model.setPopupCloseAction(action);
        model.dispatchPopupCloseAction();
        // The second call shows that the action is used up: received must still hold one event.
        model.dispatchPopupCloseAction();
        ASSERT_EQ(received.size(), 1u);
        EXPECT_FALSE(model.popupCloseAction());
        if (auto call = std::dynamic_pointer_cast<ItemRequestEvent>(received[0])) {
            EXPECT_EQ(call->itemVO(), ring);
        } else if (auto like = std::dynamic_pointer_cast<ItemLikeChangeEvent>(received[0])) {
            EXPECT_EQ(like->itemVO(), ring);
            EXPECT_TRUE(like->liked());
        } else if (auto share = std::dynamic_pointer_cast<ShareEvent>(received[0])) {
            EXPECT_EQ(share->itemID(), "A17");
            EXPECT_EQ(share->url(), "http://x/o.jpg");
            EXPECT_EQ(share->title(), "A ring");
        } else {
            // Reached by the back request, and also by an event that lost its class, which then
            // fails here.
            EXPECT_TRUE(std::dynamic_pointer_cast<ScreenHistoryEvent>(received[0]));
        }
    }
}

TEST_F(UserActionModelTest, AnActionStoredDuringTheReplayIsForgottenToo)
{
    UserActionModel model(injector);
    int replays = 0;
    bus->addEventListener(ItemRequestEvent::ITEM_CALL_TAPPED, [&](const platform::mvc::EventPtr& e) {
        ++replays;
        // Stores the action again while dispatchPopupCloseAction is still running. The slot
        // therefore has to be empty after the dispatch, not just before it; otherwise the same
        // action would come back at the next close.
        model.setPopupCloseAction(e); // still not signed in: stored again
    });
    model.setPopupCloseAction(std::make_shared<ShareEvent>(ShareEvent::FACEBOOK_SHARE));
    // There is one slot, so this call replaces the share action stored just before.
    model.setPopupCloseAction(std::make_shared<ItemRequestEvent>(ItemRequestEvent::ITEM_CALL_TAPPED, item("a")));
    model.dispatchPopupCloseAction();
    EXPECT_EQ(replays, 1);
    EXPECT_FALSE(model.popupCloseAction());
    model.dispatchPopupCloseAction();
    EXPECT_EQ(replays, 1);

    model.setPopupCloseAction(std::make_shared<ItemRequestEvent>(ItemRequestEvent::ITEM_CALL_TAPPED, item("b")));
    // Drops the action without sending it, so replays stays at 1.
    model.clearPopupCloseAction();
    model.dispatchPopupCloseAction();
    EXPECT_EQ(replays, 1);
}

namespace {
class ZoomView : public IZoomView {
public:
    void exitHandler() override { ++exits; }
    int exits = 0;
};
} // namespace

TEST(NavigationAndScreensModel, ZoomViewIsNeverReachedOnceGone)
{
    NavigationAndScreensModel model;
    EXPECT_EQ(model.currentScreenName, "Home");
    EXPECT_TRUE(model.userInteractionEnabled);
    EXPECT_FALSE(model.zoom.lock());
    auto view = std::make_shared<ZoomView>();
    // The model refers to the view weakly and doesn't keep it alive; view is the only owner here.
    model.zoom = view;
    // The temporary from lock() holds the view for the length of the call. Code that can't be sure
    // the view exists has to test it for null first.
    model.zoom.lock()->exitHandler();
    EXPECT_EQ(view->exits, 1);
    view.reset();
    EXPECT_FALSE(model.zoom.lock());
}

TEST(OrderModel, HoldsTheOrderUntilReset)
{
    OrderModel model;
    auto coupon = std::make_shared<CouponVO>("C1", 100, 0, 9900, 0);
    // Eleven of the arguments are strings, so a mix-up between them would still compile; mostly
    // distinct values let the comparison below catch it. "022" must come back with its leading
    // zero, which a number would lose.
    model.setOrderInfo("A17", "p1", "", "Asha", "", "Pune", "1 MG Road", "98200", "022", coupon, "Enjoy", "12");
    const QStringList fields = { model.item_id(), model.user_id(), model.email(), model.name(), model.fb_id(),
        model.city(), model.address(), model.phone(), model.pan_id(), model.gift_message(), model.ring_size() };
    EXPECT_EQ(fields,
        (QStringList { "A17", "p1", "", "Asha", "", "Pune", "1 MG Road", "98200", "022", "Enjoy", "12" }));
    EXPECT_EQ(model.coupon(), coupon);

    model.reset();
    // Null is stricter than empty: email and fb_id were already "" before the reset, so isEmpty()
    // would prove nothing for them.
    for (const QString& field : { model.item_id(), model.user_id(), model.email(), model.name(), model.fb_id(),
             model.city(), model.address(), model.phone(), model.pan_id(), model.gift_message(), model.ring_size() })
        EXPECT_TRUE(field.isNull());
    EXPECT_FALSE(model.coupon());
}
