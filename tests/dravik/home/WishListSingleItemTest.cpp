/*
 * Drives the screen that shows one liked item as a card, from opening through closing, unliking
 * and zooming. The item reaches the screen through the history: a SHOW event carrying it is saved
 * in ScreenHistoryModel, and the screen is then shown without arguments. The tests act by taps, a
 * direct openZoom() or a dispatched back event, and judge the result by the recorded events and by
 * the state of the card and the models.
 */
#include "HomeFixture.h"

#include "dravik/controller/event/NavigationEvent.h"
#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/model/ScreenHistoryModel.h"
#include "dravik/view/components/itemRenderer/ZoomPanel.h"
#include "dravik/view/components/wishlist/WishListSingleItemScreen.h"

using namespace dravik;

namespace {

class WishListSingleItem : public HomeFixture {
protected:
    // Saves the request before showing the screen, since the screen has no other way here to learn
    // its item. The outcome of settle is not passed on, so a card that fails to appear must be
    // caught by the caller, as the first test does with its ASSERT_TRUE.
    std::shared_ptr<WishListSingleItemScreen> open(const ItemVOPtr& liked)
    {
        ShowScreenEvent request(ShowScreenEvent::SHOW, "WishlistSingleItem");
        request.itemVO = liked;
        get<ScreenHistoryModel>()->saveCurrentScreenEvent(request);
        auto screen = show<WishListSingleItemScreen>();
        // The card is tested for null before its picture is asked for, because it may not exist in
        // the first steps.
        settle([&] { return screen->cardOf(liked) && screen->cardOf(liked)->picture()->isLoaded(); });
        seconds(0.5);
        return screen;
    }
    void tapOn(const platform::display::DisplayObject& target)
    {
        // Bounds taken against a null target are in stage coordinates, which is what the touch
        // works in.
        touch->tap(target.getBounds(nullptr).center());
        step();
    }
};

TEST_F(WishListSingleItem, AlwaysOpensWithItsDetails)
{
    for (const QString device : { "androidphone", "iphone4", "ipad" }) {
        start(device);
        const auto liked = item("A17", 12345, 15, "Hand-set solitaire in 18k yellow gold, one certified brilliant");
        liked->setLiked(true);
        auto screen = open(liked);
        auto card = screen->cardOf(liked);
        ASSERT_TRUE(card) << device.toStdString();
        EXPECT_TRUE(card->isInfoOpened());
        // A position above zero shows that the card has scrolled down to its opened details.
        EXPECT_GT(card->scrollArea()->verticalScrollPosition(), 0);
        EXPECT_EQ(screen->list()->dataProvider()->length(), 1);
        save("wishlist-single-item");

        // A second visit opens again, whatever the first one did.
        stage->removeChildren(true);
        auto again = open(liked);
        EXPECT_TRUE(again->cardOf(liked)->isInfoOpened());
        stage->removeChildren(true);
    }
}

TEST_F(WishListSingleItem, TheCloseButtonGoesBackAsTheBackKeyDoes)
{
    start();
    record({ "BACK_PRESSED", "SHOW" });
    const auto liked = item("A17", 12345, 15, "A ring");
    auto screen = open(liked);
    tapOn(*screen->cardOf(liked)->closeButton());
    EXPECT_EQ(count("BACK_PRESSED"), 1);
}

TEST_F(WishListSingleItem, UnlikingSignedOutLeavesTheHeartAndAsksToSignIn)
{
    start();
    record({ "ITEM_LIKE_CHANGE", "REGISTER_EMAIL_TRIGGERED" });
    const auto liked = item("A17", 12345, 15, "A ring");
    liked->setLiked(true);
    auto screen = open(liked);
    auto card = screen->cardOf(liked);
    ASSERT_TRUE(card->actions()->dislikeButton()->visible());
    tapOn(*card->actions()->dislikeButton());
    EXPECT_EQ(count("ITEM_LIKE_CHANGE"), 1);
    EXPECT_EQ(count("REGISTER_EMAIL_TRIGGERED"), 1);
    // The like must survive in the record as well as on the button: signed out, the request ends
    // in the sign-in event instead of a change.
    EXPECT_TRUE(liked->liked());
    EXPECT_TRUE(card->actions()->dislikeButton()->visible());
}

// The zoom the card opens is recorded, so on Android the back key closes it before it walks back.
TEST_F(WishListSingleItem, TheBackKeyClosesTheZoomFirst)
{
    start("androidphone");
    record({ "BACK_PRESSED", "SHOW", "NAVIGATE_BACK" });
    const auto liked = item("A17", 12345, 15, "A ring");
    auto screen = open(liked);
    auto card = screen->cardOf(liked);
    card->openZoom();
    seconds(0.5);
    auto navigation = get<NavigationAndScreensModel>();
    // The model holds the zoom weakly, so expired() turns true once the panel has been closed and
    // its last owner has let go.
    ASSERT_FALSE(navigation->zoom.expired());
    const auto historyBefore = get<ScreenHistoryModel>()->current();

    dispatch(std::make_shared<NavigationEvent>(NavigationEvent::BACK_PRESSED));
    seconds(0.5);
    EXPECT_TRUE(navigation->zoom.expired());
    EXPECT_EQ(count("SHOW"), 0) << "the history is not walked while the zoom was open";
    EXPECT_EQ(get<ScreenHistoryModel>()->current(), historyBefore);
}

} // namespace
