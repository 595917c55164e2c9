#include "support/ShellFixture.h"

#include "dravik/controller/event/DeepLinkEvent.h"
#include "dravik/model/UserDataModel.h"
#include "dravik/service/DeepLinkActions.h"
#include "dravik/view/components/AlertRoot.h"
#include "dravik/view/components/ItemsScreen.h"
#include "dravik/view/components/RootPanel.h"
#include "dravik/view/components/itemRenderer/ItemActionsContainer.h"
#include "dravik/view/components/itemRenderer/ItemRenderer.h"
#include "dravik/view/components/specificitem/SpecificItemScreen.h"
#include "dravik/view/components/wishlist/WishListItemRenderer.h"
#include "dravik/view/components/wishlist/WishListScreen.h"
#include "dravik/view/components/wishlist/WishListSingleItemScreen.h"
#include "dravik/view/consts/ScreensNames.h"

#include "platform/ui/List.h"

#include <gtest/gtest.h>

using namespace dravik;

namespace {

// Asha's likes on the stand-in hold "A17". An item carries no liked flag of hers when it comes
// alone (a deep link) or from her likes list (the wish list): the heart must follow her likes.
class LikedEverywhere : public ShellFixture {
protected:
    void SetUp() override
    {
        start("androidphone");
        // Recording starts before the registration, so the first likes update cannot slip past the
        // count that until() watches.
        record({ "LOGIN_SUCCEEDED", "USER_LIKES_UPDATE", "SPECIFIC_ITEM_INFO_LOAD_COMPLETE" });
        flox()->init();
        flox()->registerUserWithEmail("asha@example.test", "secret1", true, "Asha");
        ASSERT_TRUE(until([&] { return count("USER_LIKES_UPDATE") > 0; }));
        ASSERT_TRUE(get<UserDataModel>()->isSignedIn());
        seconds(0.5);
        // The alert layer is closed before a test taps on a screen, with half a second of frames
        // on either side for it to open and close.
        panel->alertRoot()->close();
        seconds(0.5);
    }
    bool until(const std::function<bool()>& done)
    {
        // Each poll runs a frame first, so animations and anything else driven by frames move on
        // while waiting. A plain wait would leave them standing still.
        return standinWaitUntil([&] {
            frames(1);
            return done();
        }, 10000);
    }
    // The heart shown on a card, once its picture is in; then a tap on it.
    void expectLikedThenUnlike(const std::shared_ptr<ItemRenderer>& card, const QString& picture)
    {
        // A null card fails here, so callers may pass the result of a search or a cast unchecked.
        // The id check makes sure that the heart belongs to the item she likes.
        ASSERT_TRUE(card && card->item());
        ASSERT_EQ(card->item()->id(), "A17");
        // The result is not asserted: if the preloader stays, the picture is still saved and the
        // heart still checked, which tells more than a timeout.
        until([&] { return !card->preloader(); });
        seconds(0.5);
        save(picture);
        EXPECT_TRUE(card->actions()->dislikeButton()->visible()) << "the heart of a liked item shows Like";
        EXPECT_FALSE(card->actions()->likeButton()->visible());
        // Taps whichever heart is shown. If the wrong one is up, the tap goes on to show which
        // request it would have sent.
        const auto button = card->actions()->dislikeButton()->visible() ? card->actions()->dislikeButton()
                                                                        : card->actions()->likeButton();
        tap(*button);
        ASSERT_TRUE(until([&] { return !standin.requestsTo("/api/item/A17/like").empty(); }));
        // Taking a like back is a DELETE. Every request to this address is checked, so one of
        // another kind sent earlier in the test fails as well.
        for (const auto& r : standin.requestsTo("/api/item/A17/like"))
            EXPECT_EQ(r.method, "DELETE") << "the like of a liked item was sent again";
    }
};

TEST_F(LikedEverywhere, ADeepLinkedItem)
{
    dispatch(std::make_shared<DeepLinkEvent>(DeepLinkEvent::DEEP_LINK_INITIATED, DeepLinkActions::OPEN_SPECIFIC_ITEM,
        QStringLiteral("A17")));
    ASSERT_TRUE(until([&] { return count("SPECIFIC_ITEM_INFO_LOAD_COMPLETE") > 0; }));
    auto screen = activeScreen<SpecificItemScreen>();
    ASSERT_TRUE(screen);
    const auto renderers = screen->itemsList()->activeRenderers();
    ASSERT_FALSE(renderers.empty());
    expectLikedThenUnlike(std::dynamic_pointer_cast<ItemRenderer>(renderers.front()), "liked-deep-link");
}

TEST_F(LikedEverywhere, AnItemOpenedFromTheWishList)
{
    show(ScreensNames::WISH_LIST_SCREEN);
    auto list = activeScreen<WishListScreen>();
    ASSERT_TRUE(list);
    // The screen loads the likes again and shows them anew: the row is looked for once they are in.
    const auto rowOf = [&]() -> std::shared_ptr<WishListItemRenderer> {
        for (const auto& r : list->list()->activeRenderers())
            if (auto w = std::dynamic_pointer_cast<WishListItemRenderer>(r); w && w->item() && w->item()->id() == "A17")
                return w;
        return nullptr;
    };
    // SetUp has already seen one update, so a count above one means that the screen's own reload
    // has arrived. The row is searched for again on each poll because the reload may replace the
    // renderers.
    ASSERT_TRUE(until([&] { return count("USER_LIKES_UPDATE") > 1 && rowOf() && rowOf()->picture()->isLoaded(); }));
    seconds(1.5);
    // Looked up once more after the pause instead of kept from the wait, so that the tap goes to a
    // row that is still active.
    const auto row = rowOf();
    ASSERT_TRUE(row);
    // The row opens its item by a tap on its picture.
    tap(*row->picture());
    seconds(0.6);
    auto screen = activeScreen<WishListSingleItemScreen>();
    ASSERT_TRUE(screen);
    const auto renderers = screen->list()->activeRenderers();
    ASSERT_FALSE(renderers.empty());
    expectLikedThenUnlike(std::dynamic_pointer_cast<ItemRenderer>(renderers.front()), "liked-wish-list-single-item");
}

TEST_F(LikedEverywhere, ACardOfItsCategory)
{
    record({ "ItemsLoadedEvent.items_loaded" });
    auto request = std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::CATEGORY_SCREEN, "Rings");
    // Price and brand are left null, so the category alone narrows the list.
    request->filterVO = std::make_shared<FilterVO>(nullptr, nullptr,
        std::make_shared<CategoryVOList>(CategoryVOList { CategoryVO::fromParams("c1", "Rings") }));
    // Set before the request goes out, so the screen opens with the grid view already off.
    get<UserDataModel>()->setIsGridViewSelected(false);
    dispatch(request);
    ASSERT_TRUE(until([&] { return count("ItemsLoadedEvent.items_loaded") > 0; }));
    seconds(0.6);
    auto screen = activeScreen<ItemsScreen>();
    ASSERT_TRUE(screen);
    // Stays null if A17 is not among the active renderers; the first assertion of the shared check
    // then reports it.
    std::shared_ptr<ItemRenderer> card;
    for (const auto& r : screen->itemsList()->activeRenderers())
        if (auto c = std::dynamic_pointer_cast<ItemRenderer>(r); c && c->item() && c->item()->id() == "A17")
            card = c;
    expectLikedThenUnlike(card, "liked-category-card");
}

// A home page list carries liked flags of its own, not the user's.
TEST_F(LikedEverywhere, AnItemOfAHomeList)
{
    // The item says liked: false while her likes hold A17. The shared check expects a liked heart,
    // so the flag of the item must lose to her likes.
    auto item = std::make_shared<ItemVO>(QJsonObject { { "id", "A17" }, { "enabled", "1" }, { "liked", false },
        { "price", 12345 }, { "pictures", QJsonObject { { "1080", standin.origin() + "/img/items/A17/1080.jpg" },
                         { "original", standin.origin() + "/img/items/A17/original.jpg" } } } });
    auto request = std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::SPECIFIC_ITEM_SCREEN);
    // The item travels inside the request, so there is no load to wait for, just the change of
    // screen.
    request->itemVO = item;
    dispatch(request);
    seconds(0.6);
    auto screen = activeScreen<SpecificItemScreen>();
    ASSERT_TRUE(screen);
    const auto renderers = screen->itemsList()->activeRenderers();
    ASSERT_FALSE(renderers.empty());
    expectLikedThenUnlike(std::dynamic_pointer_cast<ItemRenderer>(renderers.front()), "liked-home-list-item");
}

} // namespace
