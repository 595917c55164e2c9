#include "HomeFixture.h"

#include "dravik/controller/event/EmailSubmitEvent.h"
#include "dravik/controller/event/ItemLikeChangeEvent.h"
#include "dravik/controller/event/ItemRequestEvent.h"
#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/model/UserDataModel.h"
#include "dravik/view/components/wishlist/WishListItemRenderer.h"
#include "dravik/view/components/wishlist/WishListScreen.h"

using namespace dravik;

namespace {

class WishList : public HomeFixture {
protected:
    // Signs in through the same event that a submitted form sends and waits for the likes as well,
    // so that the models are filled before a screen opens. A failed ASSERT leaves this helper but
    // not the test that called it.
    void startSignedIn(const QString& device = "androidphone")
    {
        start(device);
        flox()->init();
        record({ "LOGIN_SUCCEEDED", "REGISTRATION_FAILED", "CONFIRMATION_SENT", "USER_LIKES_UPDATE" });
        dispatch(std::make_shared<EmailSubmitEvent>(
            EmailSubmitEvent::SUBMIT_EMAIL_TRIGGERED, "asha@example.test", "secret1", "Asha"));
        // Waiting for either of the other outcomes too makes a refused login fail at once with the
        // name of what came instead of running out of time.
        ASSERT_EQ(waitForOneOf({ "LOGIN_SUCCEEDED", "REGISTRATION_FAILED", "CONFIRMATION_SENT" }), "LOGIN_SUCCEEDED");
        ASSERT_TRUE(waitFor("USER_LIKES_UPDATE"));
        // Forgets the sign-in traffic; otherwise its USER_LIKES_UPDATE would be mixed with the
        // events of the test.
        events.clear();
    }
    std::shared_ptr<WishListScreen> open()
    {
        // Recording starts before the screen is shown, or the load events sent on opening could be
        // missed.
        record(Watched);
        auto screen = show<WishListScreen>();
        return screen;
    }
    // Waits for the reload the screen asks for, and the pictures of its rows.
    void loaded(const std::shared_ptr<WishListScreen>& screen)
    {
        // Success and failure both end the wait, so tests can use this whichever way the reload
        // goes. The preloader must be gone too, because the event alone does not show that the
        // screen has reacted.
        ASSERT_TRUE(settle([&] { return count("USER_DATA_LIKES_LOAD_COMPLETE") + count("USER_DATA_LIKES_LOAD_FAILED") > 0 && !screen->hasPreloader(); }));
        ASSERT_TRUE(settlePictures());
        ASSERT_TRUE(settle([&] {
            const auto shown = rows(screen);
            // For a list without rows all_of is true, so an empty wishlist passes this wait.
            return std::all_of(shown.begin(), shown.end(), [](const auto& r) { return r->picture()->isLoaded(); });
        }));
        seconds(0.4);
    }
    // Returns the renderers now active in the list, not one per like: with more likes than fit,
    // use the length of the data provider for the total. Sorting by index makes front() the top
    // row, as active renderers need not come in row order. The list must hold WishListItemRenderer
    // rows, since a failed cast would put a null into the sort.
    std::vector<std::shared_ptr<WishListItemRenderer>> rows(const std::shared_ptr<WishListScreen>& screen) const
    {
        std::vector<std::shared_ptr<WishListItemRenderer>> out;
        for (const auto& r : screen->list()->activeRenderers())
            out.push_back(std::dynamic_pointer_cast<WishListItemRenderer>(r));
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->index() < b->index(); });
        return out;
    }
    QStringList rowIds(const std::shared_ptr<WishListScreen>& screen) const
    {
        QStringList ids;
        for (const auto& r : rows(screen))
            ids << r->item()->id();
        return ids;
    }
    void tapOn(const platform::display::DisplayObject& target)
    {
        touch->tap(target.getBounds(nullptr).center());
        step();
    }
    // Searches from the newest event backwards. The result is null when no event of that type was
    // recorded, and also when the newest one is not an E, so tests assert it before use.
    template <class E> std::shared_ptr<E> last(const QString& type) const
    {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if ((*it)->type() == type)
                return std::dynamic_pointer_cast<E>(*it);
        return nullptr;
    }

    const QStringList Watched { "USER_DATA_LIKES_LOAD", "USER_DATA_LIKES_BEGIN_LOADING", "USER_DATA_LIKES_LOAD_COMPLETE",
        "USER_DATA_LIKES_LOAD_FAILED", "USER_LIKES_UPDATE", "USER_LIKES_ITEM_UPDATE", "ITEM_LIKE_CHANGE",
        "ITEM_CALL_TAPPED", "SHOW", "REGISTER_EMAIL_TRIGGERED", "show_popup" };
};

TEST_F(WishList, WithNoLikesShowsTheBrokenHeartAndThePreloaderWhileItAsks)
{
    for (const QString device : { "androidphone", "iphone4", "ipad" }) {
        start(device);
        auto screen = open();
        // The request is on its way: the spinner stands in for the empty state.
        EXPECT_TRUE(screen->hasPreloader());
        EXPECT_FALSE(screen->showsEmptyState());
        EXPECT_FALSE(screen->list()->visible());
        loaded(screen);
        EXPECT_TRUE(screen->showsEmptyState());
        EXPECT_TRUE(screen->list()->visible());
        EXPECT_EQ(screen->emptyText()->text(), "Your wishlist is empty for now");
        EXPECT_EQ(screen->continueButton()->label(), "Continue shopping");
        // The empty state is stacked: text above the picture, button below it, without overlap.
        EXPECT_LT(screen->emptyText()->y() + screen->emptyText()->height(), screen->emptyPicture()->y());
        EXPECT_GT(screen->continueButton()->y(), screen->emptyPicture()->y() + screen->emptyPicture()->height());
        save("wishlist-empty");

        // "Continue shopping" walks back; with nothing before, to the home page.
        tapOn(*screen->continueButton());
        ASSERT_TRUE(last<ShowScreenEvent>("SHOW"));
        EXPECT_EQ(last<ShowScreenEvent>("SHOW")->screenId(), "Home");
        stage->removeChildren(true);
    }
}

TEST_F(WishList, SignedInShowsARowPerLikeWithItsPriceAndDescription)
{
    for (const QString device : { "androidphone", "iphone4", "ipad" }) {
        startSignedIn(device);
        auto screen = open();
        loaded(screen);
        EXPECT_FALSE(screen->showsEmptyState());
        ASSERT_EQ(rowIds(screen), (QStringList { "A17", "42", "R08" }));
        const auto first = rows(screen).front();
        // The description is cut after 35 characters, which here ends at "yellow go", and three
        // dots follow.
        EXPECT_EQ(first->text(), "Price: 10494\nHand-set solitaire in 18k yellow go...");
        EXPECT_EQ(first->buyButton()->label(), "Buy now");
        EXPECT_DOUBLE_EQ(first->leftPart()->alpha(), 1) << device.toStdString();
        EXPECT_GT(first->picture()->width(), 0);
        for (const auto& row : rows(screen)) {
            // The text keeps clear of the buy button and of the remove button.
            const QRectF text = row->shownTextBounds();
            EXPECT_GT(text.height(), 0);
            // The text may reach into the space above the button's label, and past the top of the
            // label by a tenth of its height.
            const auto& label = row->buyButton()->labelTextRenderer();
            EXPECT_LE(text.bottom(), row->buyButton()->y() + label->y() + 0.1 * label->height()) << device.toStdString();
            // The text bounds are relative to the right part of the row, so its x is added before
            // comparing with the remove button.
            EXPECT_LE(row->rightPart()->x() + text.right(), row->removeButton()->x()) << device.toStdString();
        }
        save("wishlist");
        stage->removeChildren(true);
    }
}

struct RowTextCase {
    const char* name;
    int price;
    int discount;
    QString description;
    QString text;
};
// GoogleTest finds this overload by the argument type and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const RowTextCase& c, std::ostream* os) { *os << c.name; }

class RowTexts : public ::testing::TestWithParam<RowTextCase> { };

TEST_P(RowTexts, ShowThePriceAndTheStartOfTheDescription)
{
    const auto& c = GetParam();
    ItemVO item(QJsonObject { { "id", "R06" }, { "description", c.description }, { "price", c.price },
        { "discount", c.discount }, { "enabled", "1" } });
    EXPECT_EQ(WishListItemRenderer::rowText(item), c.text);
}

// The longest description that is shown whole; one more character brings the cut.
const QString thirtyFive = QString(35, 'd');

// FinalPrice takes 10 percent off 50000 and shows 45000. ThirtySixCut keeps 35 of 36 characters
// and adds the dots. In PairNotSplit the character after the 34 letters takes two QString units,
// so a cut at 35 would leave half of it; the text stops at 34 instead. An empty description leaves
// out the line break too.
INSTANTIATE_TEST_SUITE_P(Rows, RowTexts,
    ::testing::Values(RowTextCase { "FinalPrice", 50000, 10, "Gold", "Price: 45000\nGold" },
        RowTextCase { "ThirtyFiveWhole", 4000, 0, thirtyFive, "Price: 4000\n" + thirtyFive },
        RowTextCase { "ThirtySixCut", 4000, 0, thirtyFive + "e", "Price: 4000\n" + thirtyFive + "..." },
        RowTextCase { "NoDescriptionNoSecondLine", 4000, 0, "", "Price: 4000" },
        RowTextCase { "PairNotSplit", 4000, 0, QString(34, 'd') + QString::fromUtf8("\xF0\x9F\x92\x8D") + "x",
            "Price: 4000\n" + QString(34, 'd') + "..." }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WishList, RemovingARowWhileSignedInWithdrawsTheLikeAndKeepsTheScrollPosition)
{
    startSignedIn();
    // More likes than the screen holds: the known ones stay through the reload.
    auto user = get<UserDataModel>();
    // Six likes on top of the three from the account make the nine rows expected below.
    for (int i = 0; i < 6; ++i)
        user->likes()->append(item(QStringList { "R11", "R12", "R14", "R15", "R21", "R22" }.at(i), 4000 + i, 0, "A ring"));
    auto screen = open();
    loaded(screen);
    ASSERT_EQ(screen->list()->dataProvider()->length(), 9);
    screen->list()->setVerticalScrollPosition(200);
    step();
    // Read back after a step, so the later comparison uses the position the list really took, even
    // if that is not 200.
    const auto before = screen->list()->verticalScrollPosition();
    standin.clearRequests();

    const auto victim = rows(screen).at(1);
    // Copied before the tap, because the renderer need not keep this item once its row is gone.
    const QString id = victim->item()->id();
    tapOn(*victim->removeButton());
    ASSERT_TRUE(last<ItemLikeChangeEvent>("ITEM_LIKE_CHANGE"));
    EXPECT_FALSE(last<ItemLikeChangeEvent>("ITEM_LIKE_CHANGE")->liked());
    ASSERT_TRUE(settle([&] { return !standin.requestsTo("/api/item/" + id + "/like").isEmpty(); }));
    EXPECT_EQ(standin.requestsTo("/api/item/" + id + "/like").front().method, "DELETE");
    step();
    EXPECT_EQ(screen->list()->dataProvider()->length(), 8);
    EXPECT_FALSE(rowIds(screen).contains(id));
    EXPECT_DOUBLE_EQ(screen->list()->verticalScrollPosition(), before);
}

TEST_F(WishList, RemovingTheLastRowShowsTheEmptyState)
{
    startSignedIn();
    auto screen = open();
    loaded(screen);
    // Starts at the three likes of the account and goes through lengths 2, 1 and 0. The rows are
    // fetched anew each round, since the list changes under them.
    for (int left = 3; left > 0; --left) {
        tapOn(*rows(screen).front()->removeButton());
        ASSERT_EQ(screen->list()->dataProvider()->length(), left - 1);
    }
    EXPECT_TRUE(screen->showsEmptyState());
}

TEST_F(WishList, RemovingWhileSignedOutAsksToSignInAndKeepsTheRow)
{
    start();
    // Put straight into the model without an account; the row must outlast both the reload and the
    // refused removal.
    get<UserDataModel>()->likes()->append(item("A17", 12345, 15, "A ring"));
    auto screen = open();
    loaded(screen);
    ASSERT_EQ(rowIds(screen), QStringList { "A17" });
    tapOn(*rows(screen).front()->removeButton());
    EXPECT_EQ(count("REGISTER_EMAIL_TRIGGERED"), 1);
    EXPECT_EQ(rowIds(screen), QStringList { "A17" });
    EXPECT_TRUE(standin.requestsTo("/api/item/A17/like").isEmpty());
}

TEST_F(WishList, BuyAndThePictureSendTheirRequests)
{
    startSignedIn();
    auto screen = open();
    loaded(screen);
    const auto row = rows(screen).at(2);
    tapOn(*row->buyButton());
    ASSERT_TRUE(last<ItemRequestEvent>("ITEM_CALL_TAPPED"));
    // Compares with the row's own item, so the event must carry that record and not merely one
    // with the same id.
    EXPECT_EQ(last<ItemRequestEvent>("ITEM_CALL_TAPPED")->itemVO(), row->item());

    tapOn(*row->picture());
    const auto shown = last<ShowScreenEvent>("SHOW");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->screenId(), "WishlistSingleItem");
    EXPECT_EQ(shown->itemVO, row->item());
}

TEST_F(WishList, AFailedReloadShowsTheLikesAlreadyKnown)
{
    startSignedIn();
    // The fault is set after sign-in has brought the likes, so it is the screen's reload that
    // fails and the known rows can still be shown.
    standin.setFault("/api/user", standin::Fault::failing(500));
    auto screen = open();
    EXPECT_TRUE(screen->hasPreloader());
    ASSERT_TRUE(settle([&] { return count("USER_DATA_LIKES_LOAD_FAILED") == 1; }));
    // Gives the screen a step to act on the failure before its state is read.
    step();
    EXPECT_FALSE(screen->hasPreloader());
    EXPECT_TRUE(screen->list()->visible());
    EXPECT_EQ(rowIds(screen), (QStringList { "A17", "42", "R08" }));
}

} // namespace
