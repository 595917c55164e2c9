#include "CardFixture.h"

#include "dravik/actions/WiredAppFixture.h"
#include "dravik/controller/event/ItemLikeChangeEvent.h"
#include "dravik/controller/event/PopupEvent.h"

#include <gtest/gtest.h>

using namespace itemcard_test;
using dravik::ItemRenderer;

namespace {

// A card on the app's own wiring: its like and unlike taps go to the bus as every host's
// mediator sends them, and the host refreshes the heart once a signed-in change is applied.
class CardLikesTest : public WiredAppFixture {
protected:
    CardLikesTest()
    {
        record({ "show_popup", "USER_LIKES_ITEM_UPDATE", "LOGIN_SUCCEEDED", "USER_DATA_LIKES_LOAD_COMPLETE" });
    }
    void showCard()
    {
        startBackend();
        stage.showList(stage.fetchItems(2));
        card = stage.cardAt(0);
        ASSERT_TRUE(card);
        item = card->item();
        // The init-capture copies the structured binding, which C++17 does not let a lambda
        // capture directly.
        for (const auto& [type, liked] : { std::pair { ItemRenderer::LIKE_BUTTON_TAPPED, true },
                 std::pair { ItemRenderer::DISLIKE_BUTTON_TAPPED, false } })
            stage.list->addEventListener(type, [this, liked = liked](const platform::mvc::EventPtr& e) {
                auto tapped = std::dynamic_pointer_cast<dravik::ItemRendererEvent>(e);
                dispatch(std::make_shared<dravik::ItemLikeChangeEvent>(
                    dravik::ItemLikeChangeEvent::ITEM_LIKE_CHANGE, tapped->itemVO, liked));
                // Signed out, the heart is left alone here; it changes later, when
                // USER_LIKES_ITEM_UPDATE arrives.
                if (user->isSignedIn())
                    card->updateLikeView(tapped->itemVO->liked());
            });
        context->bus()->addEventListener(
            "USER_LIKES_ITEM_UPDATE", [this](const platform::mvc::EventPtr&) { card->updateLikeView(item->liked()); });
    }
    void tap(const platform::display::DisplayObject& o) { stage.touch.tap(CardStage::centreOf(o)); }
    QList<standin::LoggedRequest> likeRequests() const { return standin.requestsTo("/api/item/" + item->id() + "/like"); }
    // Checks both buttons, so a state with both or neither showing does not count as liked.
    bool heartShowsLiked() const
    {
        return card->actions()->dislikeButton()->visible() && !card->actions()->likeButton()->visible();
    }

    CardStage stage { standin };
    dravik::ItemRendererPtr card;
    dravik::ItemVOPtr item;
};

TEST_F(CardLikesTest, SignedOutALikeAsksForTheSignInAndReachesTheShopOnceAfterIt)
{
    showCard();
    ASSERT_FALSE(heartShowsLiked());
    tap(*card->actions()->likeButton());
    ASSERT_EQ(count("show_popup"), 1);
    EXPECT_EQ(last<dravik::PopupEvent>("show_popup")->popupType, "Email_register_popup");
    EXPECT_FALSE(heartShowsLiked());
    EXPECT_FALSE(item->liked());

    signIn();
    closeAlert();
    EXPECT_TRUE(item->liked());
    EXPECT_TRUE(heartShowsLiked());
    ASSERT_TRUE(eventloop::waitUntil([&] { return likeRequests().size() >= 1; }));
    // The wait ends at one or more requests; this exact count then catches a like sent twice by
    // that moment.
    ASSERT_EQ(likeRequests().size(), 1);
    EXPECT_EQ(likeRequests().first().method, "POST");
}

TEST_F(CardLikesTest, SignedInTheHeartFollowsEachTap)
{
    showCard();
    signIn();
    tap(*card->actions()->likeButton());
    EXPECT_TRUE(heartShowsLiked());
    // Waiting for the first request before tapping again keeps the log in order, so last() below
    // is the unlike.
    ASSERT_TRUE(eventloop::waitUntil([&] { return likeRequests().size() >= 1; }));
    tap(*card->actions()->dislikeButton());
    EXPECT_FALSE(heartShowsLiked());
    ASSERT_TRUE(eventloop::waitUntil([&] { return likeRequests().size() >= 2; }));
    EXPECT_EQ(likeRequests().last().method, "DELETE");
    EXPECT_EQ(count("show_popup"), 0);
}

} // namespace
