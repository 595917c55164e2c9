/*
 * Drives real cards in a list through touches and direct calls, then checks their visible parts,
 * scroll positions, raised events and logged events. Most tests start from ItemCardTest, which
 * shows the cards, waits for the first picture and only then starts recording, so a test's event
 * list begins with its own actions. Time moves only where a test runs it, which lets a check look
 * at a card before, during or after an animation. The hint arrow depends on a static flag shared
 * by all cards, so tests about it set the flag before any list is shown.
 */
#include "CardFixture.h"

#include "dravik/controller/ParvelEventTypes.h"
#include "dravik/view/components/itemRenderer/ZoomPanel.h"
#include "support/EventRecording.h"
#include "support/LogCapture.h"

#include <QJsonObject>

#include <gtest/gtest.h>

using namespace itemcard_test;
using dravik::ItemRenderer;
using dravik::ItemRendererPtr;
using platform::ui::Scroller;

namespace {

// Recording covers these types alone, so a check that nothing was raised speaks for this list and
// no other event.
const QStringList kCardEvents = { ItemRenderer::INFO_OPENED, ItemRenderer::INFO_CLOSED,
    ItemRenderer::CLOSE_BUTTON_TAPPED, ItemRenderer::INFO_OPEN_COMPLETE, ItemRenderer::INFO_CLOSE_COMPLETE,
    ItemRenderer::SHARE_BUTTON_TAPPED, ItemRenderer::BUY_BUTTON_TAPPED, ItemRenderer::LIKE_BUTTON_TAPPED,
    ItemRenderer::DISLIKE_BUTTON_TAPPED, ItemRenderer::ZOOM_PANEL_SHOWED, ItemRenderer::ZOOM_PANEL_CLOSED,
    ItemRenderer::RENDERER_SCROLL_START, ItemRenderer::RENDERER_SCROLL_COMPLETE };

// A list of cards over the stand-in's catalogue with the first card's picture loaded and at rest.
class ItemCardTest : public ::testing::Test {
protected:
    // The order matters: the picture must be loaded before the 400 ms that finish its fade, and
    // recording starts last so that nothing raised while the list was being set up counts in a
    // test.
    void showCards(int count = 5)
    {
        items = s.fetchItems(count);
        s.showList(items);
        card = s.cardAt(0);
        ASSERT_TRUE(card);
        ASSERT_TRUE(s.waitForPictures([&] { return card->picture()->isLoaded(); }));
        s.run(400);
        recordEvents(*card, events, kCardEvents);
    }
    QStringList eventTypes() const { return eventTypesOf(events); }
    int count(const QString& type) const { return eventTypes().count(type); }
    void tap(const platform::display::DisplayObject& object) { s.touch.tap(CardStage::centreOf(object)); }
    void swipeUp() { s.touch.drag({ 540, 1500 }, { 540, 900 }, 6); }
    // Looks at visibility and not at alpha, so it already holds while the buttons are still fading
    // in. The opening test relies on this when it asks right after the gesture.
    bool openShown(const ItemRendererPtr& c) const
    {
        return c->isInfoOpened() && c->details()->visible() && c->shareButton()->visible() && c->buyButton()->visible()
            && c->closeButton()->visible() && !c->actions()->openInfoButton()->visible();
    }
    // This is not the negation of openShown: a card with some parts shown and others hidden fails
    // both. Tests therefore let the closing animation run before asking.
    bool closedShown(const ItemRendererPtr& c) const
    {
        return !c->isInfoOpened() && !c->details()->visible() && !c->shareButton()->visible()
            && !c->buyButton()->visible() && !c->closeButton()->visible() && c->actions()->openInfoButton()->visible();
    }

    // Declared first and so destroyed last: the items, the card and the recorded events are let go
    // while the stage still exists.
    CardStage s;
    dravik::ItemVOList items;
    ItemRendererPtr card;
    QList<platform::mvc::EventPtr> events;
};

// -- opening

struct OpeningCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // fixture and the card as arguments.
    void (*open)(ItemCardTest&, const ItemRendererPtr&);
    // True when opening moves the content to a third of its scroll range without further touches.
    bool scrollsByItself;
    bool hidesHintArrow;
};

// The table's lambdas stand outside the class and cannot reach the protected tap and swipe, so
// public wrappers pass them on. The lambdas cast the fixture down to this type, which holds
// because the table is used with this suite alone.
class ItemCardOpeningTest : public ItemCardTest, public ::testing::WithParamInterface<OpeningCase> {
public:
    void doTap(const platform::display::DisplayObject& o) { tap(o); }
    void doSwipe() { swipeUp(); }
};

TEST_P(ItemCardOpeningTest, EveryWayInOpensTheDetails)
{
    const OpeningCase& c = GetParam();
    // Must be set before the cards are shown: the first card takes the arrow at that moment and
    // the flag drops back to false.
    ItemRenderer::HINT_ARROW = true;
    showCards();
    ASSERT_TRUE(card->hintArrow());
    ASSERT_TRUE(closedShown(card));

    c.open(*this, card);
    EXPECT_TRUE(openShown(card));
    // Both events are expected as soon as the gesture is over, before the 600 ms below.
    EXPECT_EQ(count(ItemRenderer::INFO_OPENED), 1);
    EXPECT_EQ(count(ItemRenderer::INFO_OPEN_COMPLETE), 1);
    EXPECT_EQ(card->scrollArea()->verticalScrollPolicy(), Scroller::ScrollPolicy::On);
    s.run(600);
    const auto& area = *card->scrollArea();
    ASSERT_GT(area.maxVerticalScrollPosition(), 0);
    // With a scroll range of 900, for example, the content should rest at 300, give or take one
    // pixel. After a swipe it stays at 0.
    if (c.scrollsByItself)
        EXPECT_NEAR(area.verticalScrollPosition(), area.maxVerticalScrollPosition() / 3, 1);
    else
        EXPECT_EQ(area.verticalScrollPosition(), 0);
    EXPECT_NEAR(card->buyButton()->alpha(), 1, 1e-9);
    EXPECT_NEAR(card->shareButton()->alpha(), 1, 1e-9);
    // Compares two truths, so the case fails both when the arrow should have gone and when it
    // should have stayed.
    EXPECT_EQ(card->hintArrow() == nullptr, c.hidesHintArrow);
    // The bar ends the scroll area: the last of the content is not under it.
    EXPECT_NEAR(area.y() + area.height(), card->buyButton()->y(), 1);
}

// The swipe is the one way in that leaves the content at the top. Tapping the picture or the price
// removes the hint arrow, while the swipe and the details button keep it. The names become part of
// the test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(WaysIn, ItemCardOpeningTest,
    ::testing::Values(
        OpeningCase { "swipe_up", [](ItemCardTest& t, const ItemRendererPtr&) { static_cast<ItemCardOpeningTest&>(t).doSwipe(); },
            false, false },
        OpeningCase { "picture_tap",
            [](ItemCardTest& t, const ItemRendererPtr& c) { static_cast<ItemCardOpeningTest&>(t).doTap(*c->picture()); }, true,
            true },
        OpeningCase { "price_tap",
            [](ItemCardTest& t, const ItemRendererPtr& c) { static_cast<ItemCardOpeningTest&>(t).doTap(*c->priceBlock()); }, true,
            true },
        OpeningCase { "details_button",
            [](ItemCardTest& t, const ItemRendererPtr& c) {
                static_cast<ItemCardOpeningTest&>(t).doTap(*c->actions()->openInfoButton());
            },
            true, false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemCardTest, AnOpenCardZoomsOnAPictureTapAndKeepsOnePanel)
{
    LogCapture logs;
    showCards();
    // The card has to be open first, because a picture tap on a closed card opens the details
    // instead of the zoom.
    tap(*card->actions()->openInfoButton());
    s.run(600);
    tap(*card->picture());
    ASSERT_EQ(count(ItemRenderer::ZOOM_PANEL_SHOWED), 1);
    auto shown = std::dynamic_pointer_cast<dravik::ItemRendererEvent>(events.last());
    ASSERT_TRUE(shown && shown->zoomPanel);
    // The panel hangs on the stage and not inside the card, which is why the count below goes
    // through the stage's children.
    EXPECT_EQ(shown->zoomPanel->parent(), s.screen.stage().get());
    EXPECT_EQ(shown->zoomPanel->texture(), card->picture()->texture());
    // A second request while a panel is up must add neither a panel nor an event.
    card->openZoom();
    int panels = 0;
    for (const auto& child : s.screen.stage()->children())
        panels += child->name() == ItemRenderer::ZOOM_PANEL_NAME;
    EXPECT_EQ(panels, 1);
    EXPECT_EQ(count(ItemRenderer::ZOOM_PANEL_SHOWED), 1);
    ASSERT_EQ(logs.named(dravik::ParvelEventTypes::ITEM_ZOOM_OPEN).size(), 1);
}

// On a small screen the swipe lifts over the picture; the lift of that touch is not a picture tap.
TEST(ItemCardSwipeTest, ASwipeUpThatLiftsOverThePictureOpensTheDetailsButNotTheZoom)
{
    CardStage s(QStringLiteral("iphone4"));
    auto items = s.fetchItems(3);
    s.showList(items);
    auto card = s.cardAt(0);
    ASSERT_TRUE(card);
    ASSERT_TRUE(s.waitForPictures([&] { return card->picture()->isLoaded(); }));
    s.run(400);
    QList<platform::mvc::EventPtr> events;
    recordEvents(*card, events, kCardEvents);
    const QRectF picture = card->picture()->getBounds(s.screen.stage().get());
    ASSERT_GT(picture.height(), 120);
    const QPointF centre = picture.center();
    // The drag starts 10 pixels inside the picture's bottom edge and ends 10 inside its top edge,
    // so both press and lift are on the picture. A picture 320 high gives a drag of 300; the check
    // above guarantees more than 100.
    s.touch.drag(centre + QPointF(0, picture.height() / 2 - 10), centre - QPointF(0, picture.height() / 2 - 10), 6);
    s.run(600);
    EXPECT_TRUE(card->isInfoOpened());
    EXPECT_EQ(eventTypesOf(events).count(ItemRenderer::ZOOM_PANEL_SHOWED), 0);
    for (const auto& child : s.screen.stage()->children())
        EXPECT_NE(child->name(), ItemRenderer::ZOOM_PANEL_NAME);
}

TEST_F(ItemCardTest, TheZoomButtonOpensTheZoomOfAClosedCard)
{
    showCards();
    ASSERT_TRUE(card->actions()->zoomButton()->visible());
    tap(*card->actions()->zoomButton());
    EXPECT_EQ(count(ItemRenderer::ZOOM_PANEL_SHOWED), 1);
    // The zoom is independent of the details: it opens without opening them first.
    EXPECT_FALSE(card->isInfoOpened());
}

// -- closing

TEST_F(ItemCardTest, TheCloseButtonClosesEveryCardOfTheList)
{
    showCards();
    auto next = s.cardAt(1);
    ASSERT_TRUE(next);
    // Opened by direct calls, so that two cards are open at once before the button is tapped.
    card->open();
    next->open();
    s.run(600);
    tap(*card->closeButton());
    // Compared from the tap onwards and before any more time runs: the tap must be followed by
    // INFO_CLOSED and nothing else. INFO_CLOSE_COMPLETE belongs to the end of the animation and is
    // checked after it.
    EXPECT_EQ(eventTypes().mid(eventTypes().indexOf(ItemRenderer::CLOSE_BUTTON_TAPPED)),
        (QStringList { ItemRenderer::CLOSE_BUTTON_TAPPED, ItemRenderer::INFO_CLOSED }));
    EXPECT_FALSE(card->isInfoOpened());
    EXPECT_FALSE(next->isInfoOpened());
    s.run(600);
    EXPECT_TRUE(closedShown(card));
    EXPECT_TRUE(closedShown(next));
    EXPECT_EQ(card->scrollArea()->verticalScrollPosition(), 0);
    EXPECT_EQ(count(ItemRenderer::INFO_CLOSE_COMPLETE), 1);
}

TEST_F(ItemCardTest, ComingToRestOnAnotherPageClosesTheCardLeftWithoutInfoClosed)
{
    showCards();
    tap(*card->actions()->openInfoButton());
    s.run(600);
    // Cleared so that the count at the end covers the page change alone.
    events.clear();
    s.touch.drag({ 900, 400 }, { 200, 400 }, 6);
    s.run(1500);
    ASSERT_EQ(s.list->horizontalPageIndex(), 1);
    EXPECT_TRUE(closedShown(card));
    EXPECT_EQ(count(ItemRenderer::INFO_CLOSED), 0);
}

TEST_F(ItemCardTest, AReopeningWithinTheClosingAnimationEndsOpen)
{
    showCards();
    card->open();
    s.run(600);
    card->close();
    // Stops partway through the closing, so the next call meets an animation that is still
    // running.
    s.run(100);
    card->open(true);
    s.run(600);
    EXPECT_TRUE(openShown(card));
    // The interrupted closing must never report its end. If its last step still ran, it could hide
    // the details of a card that is open again.
    EXPECT_EQ(count(ItemRenderer::INFO_CLOSE_COMPLETE), 0);
    EXPECT_EQ(card->scrollArea()->verticalScrollPolicy(), Scroller::ScrollPolicy::On);
}

// -- picture states

TEST_F(ItemCardTest, APictureLoadsBehindASpinnerAndFadesInCentredAboveThePrice)
{
    LogCapture logs;
    // showCards is not used here because it waits for the picture, and the state before loading
    // would be missed.
    items = s.fetchItems(3);
    s.showList(items);
    card = s.cardAt(0);
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->preloader());
    EXPECT_FALSE(card->picture()->visible());
    EXPECT_FALSE(card->actions()->zoomButton()->visible());
    EXPECT_FALSE(card->tapsAttached());
    s.save("itemcard_loading");

    ASSERT_TRUE(standinWaitUntil([&] { return card->picture()->isLoaded(); }));
    EXPECT_FALSE(card->preloader());
    EXPECT_TRUE(card->picture()->visible());
    EXPECT_TRUE(card->actions()->zoomButton()->visible());
    // The picture is already visible but fully transparent at this point; the 400 ms below bring
    // it to full alpha.
    EXPECT_EQ(card->picture()->alpha(), 0);
    EXPECT_TRUE(card->tapsAttached());
    EXPECT_EQ(logs.named(dravik::ParvelEventTypes::ITEM_VIEW).size(), 1);
    s.run(400);
    EXPECT_EQ(card->picture()->alpha(), 1);
    // The cast covers the whole difference and the halving is done on integers. Heights of 1920,
    // 400 and 1080 would leave 440 and a top of 220; 441.5 would be cut to 441 and also give 220.
    const int expectedTop = static_cast<int>(card->height() - card->priceBlock()->height() - card->picture()->height()) / 2;
    EXPECT_EQ(card->imagePaddingTop(), expectedTop);
    EXPECT_EQ(card->picture()->y(), expectedTop);
    // The picture asked for is the first size at least one and a half times the stage's width.
    EXPECT_EQ(card->picture()->source().toString(), items[0]->getPictureURLBasedOnScreenWidth(1.5 * 1080));

    // Shown again on another list, the cached picture needs no spinner and no second download.
    const int downloads = dravik::TextureCache::shared().fetchCount();
    s.screen.stage()->removeChildren(true);
    s.showList(items);
    EXPECT_FALSE(s.cardAt(0)->preloader());
    s.frames(2);
    EXPECT_TRUE(s.cardAt(0)->picture()->isLoaded());
    EXPECT_EQ(dravik::TextureCache::shared().fetchCount(), downloads);
}

TEST_F(ItemCardTest, APictureTallerThanTheRoomAboveThePriceStaysAtTheTop)
{
    items = s.fetchItems(1);
    s.list = std::make_shared<platform::ui::List>();
    s.showList(items);
    card = s.cardAt(0);
    // Leaves too little room: with a price block of 300 and a picture of 1080, 1200 - 300 - 1080
    // is -180, and centring would put the top at -90. The expected top is 0 instead.
    s.list->setHeight(1200);
    card->setHeight(1200);
    card->commitData();
    s.frames(1);
    ASSERT_TRUE(s.waitForPictures([&] { return card->picture()->isLoaded(); }));
    EXPECT_EQ(card->imagePaddingTop(), 0);
    EXPECT_EQ(card->picture()->y(), 0);
}

// A list shorter than the stage (under a header) sizes its card after handing it its item: the
// closed card's price band ends on the list's bottom edge, with the picture centred above it.
TEST_F(ItemCardTest, ACardSizedAfterItsItemKeepsItsPriceOnItsBottomEdge)
{
    showCards(1);
    // The height changes when the card already has its item and its picture, so the layout must be
    // worked out again from the new size.
    s.list->setHeight(1700);
    s.frames(2);
    ASSERT_DOUBLE_EQ(card->height(), 1700);
    EXPECT_DOUBLE_EQ(card->scrollArea()->height(), 1700);
    EXPECT_NEAR(card->priceBlock()->getBounds(nullptr).bottom(), 1700, 0.5);
    const int expectedTop = static_cast<int>(1700 - card->priceBlock()->height() - card->picture()->height()) / 2;
    EXPECT_EQ(card->imagePaddingTop(), expectedTop);
    EXPECT_EQ(card->picture()->y(), expectedTop);
}

TEST_F(ItemCardTest, AFailedPictureStopsItsSpinnerAndIsTriedAgainWhenShownAgain)
{
    LogCapture logs;
    // Both picture addresses lead to missing files, so loading fails whichever size the card
    // picks.
    auto broken = s.itemWith({ { QStringLiteral("id"), QStringLiteral("B1") },
        { QStringLiteral("pictures"),
            QJsonObject { { QStringLiteral("1080"), s.standin.origin() + QStringLiteral("/img/missing/1080.jpg") },
                { QStringLiteral("original"), s.standin.origin() + QStringLiteral("/img/missing/o.jpg") } } } });
    items = s.fetchItems(3);
    // Put in front so that the failing item belongs to the card at index 0.
    items.prepend(broken);
    s.showList(items);
    card = s.cardAt(0);
    ASSERT_TRUE(standinWaitUntil([&] { return !logs.named(dravik::ParvelEventTypes::ITEM_LOAD_ERROR).isEmpty(); }));
    s.frames(1);
    EXPECT_FALSE(card->preloader());
    EXPECT_FALSE(card->picture()->visible());
    EXPECT_FALSE(card->actions()->zoomButton()->visible());
    EXPECT_EQ(logs.named(dravik::ParvelEventTypes::ITEM_LOAD_ERROR).first().params.value(0).toMap().value("id"),
        QStringLiteral("B1"));
    s.save("itemcard_failed_picture");

    // Counts the requests the server has received for the missing files. The number is noted
    // before the retry, so a larger one proves a new request and not the old one.
    const auto missing = [&] { return s.standin.requestsTo(QStringLiteral("/img/missing/")).size(); };
    const auto asked = missing();
    // Committing the unchanged item is enough to try again, since it has no loaded picture to
    // keep.
    card->commitData();
    s.frames(1);
    EXPECT_TRUE(card->preloader());
    EXPECT_TRUE(standinWaitUntil([&] { return missing() > asked; }));
}

// -- the hint arrow

TEST_F(ItemCardTest, TheHintArrowShowsOncePerRunOnTheFirstCardOfAList)
{
    ItemRenderer::HINT_ARROW = true;
    showCards(3);
    ASSERT_TRUE(card->hintArrow());
    EXPECT_FALSE(s.cardAt(1)->hintArrow());
    EXPECT_FALSE(ItemRenderer::HINT_ARROW);
    s.save("itemcard_hint_arrow");
    // On the card's right edge it points right, towards the next card: its chevron stands taller
    // than wide, with its tip on the right.
    const QRect box = card->hintArrow()->getBounds(nullptr).toAlignedRect();
    // On a stage 1080 wide the box must reach beyond x = 918.
    EXPECT_GT(box.right(), s.screen.width() * 0.85);
    // Starts empty and grows by each pixel close to turquoise, ending as the smallest rectangle
    // around the drawn chevron.
    QRect chevron;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (test::colorNear(s.screen.pixel(x, y), QColor(dravik::DravikTheme::COLOR_TURQUOISE), 40))
                chevron |= QRect(x, y, 1, 1);
    ASSERT_FALSE(chevron.isEmpty());
    EXPECT_GT(chevron.height(), chevron.width()) << "the arrow points up or down";
    // Finds the rightmost turquoise pixel on the middle row. A chevron pointing right has its tip
    // there, near the right end; one pointing left has it near the left end. With columns 1000 to
    // 1010 the centre is 1005, so a tip near 1010 passes and one near 1001 fails.
    int tip = -1;
    for (int x = chevron.left(); x <= chevron.right(); ++x)
        if (test::colorNear(s.screen.pixel(x, chevron.center().y()), QColor(dravik::DravikTheme::COLOR_TURQUOISE), 40))
            tip = x;
    EXPECT_GT(tip, chevron.center().x()) << "the arrow points left";
    // A tap that opens the card hides it.
    tap(*card->priceBlock());
    s.run(400);
    EXPECT_FALSE(card->hintArrow());

    // Another list later in the run shows none.
    s.screen.stage()->removeChildren(true);
    // The flag is not set again here, so the new list's first card finds it spent.
    s.showList(s.fetchItems(2));
    EXPECT_FALSE(s.cardAt(0)->hintArrow());
}

// The card a list only measures its items on never takes the arrow: the first card shown does.
// Once shown the arrow is spent, also when new data puts its card aside before anyone moved.
TEST_F(ItemCardTest, TheArrowGoesToTheCardShownAndNewDataShowsNoSecond)
{
    ItemRenderer::HINT_ARROW = true;
    showCards(3);
    ASSERT_TRUE(card->hintArrow());
    // Leaves out the first item, so the row at index 0 gets a different item and not the one that
    // had the arrow.
    auto others = s.fetchItems(4).mid(1);
    std::vector<platform::ui::ListItem> rows;
    for (const auto& item : others)
        rows.push_back(platform::ui::ListItem::of(item));
    s.list->setDataProvider(std::make_shared<platform::ui::ListCollection>(rows));
    s.frames(2);
    int arrows = 0;
    // Looks at every active card, because the arrow could otherwise have moved to one that is not
    // at index 0.
    for (const auto& r : s.list->activeRenderers())
        arrows += std::dynamic_pointer_cast<ItemRenderer>(r)->hintArrow() != nullptr;
    EXPECT_EQ(arrows, 0);
    EXPECT_FALSE(ItemRenderer::HINT_ARROW);
}

// -- a card without an item offers nothing

TEST_F(ItemCardTest, ACardWithoutAnItemOffersNoAction)
{
    LogCapture logs;
    s.list = std::make_shared<platform::ui::List>();
    items = {};
    s.showList({});
    // The list holds one row, but its entry carries no item, so a card is made whose item is null.
    s.list->setDataProvider(
        std::make_shared<platform::ui::ListCollection>(std::vector { ItemRenderer::emptyItem() }));
    s.frames(2);
    card = s.cardAt(0);
    ASSERT_TRUE(card);
    recordEvents(*card, events, kCardEvents);
    EXPECT_FALSE(card->item());
    const auto& row = *card->actions();
    EXPECT_FALSE(row.visible());
    for (const auto& b : { row.likeButton(), row.dislikeButton(), row.zoomButton(), row.openInfoButton() })
        EXPECT_FALSE(b->isEnabled());
    tap(*row.openInfoButton());
    tap(*row.likeButton());
    swipeUp();
    tap(*card->priceBlock());
    // This call does not pass through a button or a touch, so the card itself has to refuse it.
    card->openZoom();
    s.run(400);
    EXPECT_FALSE(card->isInfoOpened());
    EXPECT_TRUE(events.isEmpty()) << eventTypes().join(",").toStdString();
    EXPECT_TRUE(logs.named(dravik::ParvelEventTypes::ITEM_INFO_OPEN).isEmpty());
    s.save("itemcard_itemless");
}

// -- likes, and the same item again

TEST_F(ItemCardTest, ALikeTapRaisesTheItemAndLeavesTheHeartToTheHost)
{
    showCards();
    const auto& row = *card->actions();
    ASSERT_TRUE(row.likeButton()->visible());
    ASSERT_FALSE(row.dislikeButton()->visible());
    tap(*row.likeButton());
    ASSERT_EQ(count(ItemRenderer::LIKE_BUTTON_TAPPED), 1);
    EXPECT_EQ(std::dynamic_pointer_cast<dravik::ItemRendererEvent>(events.last())->itemVO, items[0]);
    // The tap only raises the event. The heart stays as it was until updateLikeView is called,
    // which the test does in the host's place.
    EXPECT_TRUE(row.likeButton()->visible());
    card->updateLikeView(true);
    EXPECT_FALSE(row.likeButton()->visible());
    EXPECT_TRUE(row.dislikeButton()->visible());
    tap(*row.dislikeButton());
    EXPECT_EQ(count(ItemRenderer::DISLIKE_BUTTON_TAPPED), 1);
}

TEST_F(ItemCardTest, TheSameItemAgainKeepsTheDetailsAndThePictureAndRefreshesTheRows)
{
    showCards();
    card->open();
    s.run(600);
    // Kept to compare by identity: the same texture afterwards means the picture was not replaced.
    const auto texture = card->picture()->texture();
    // Changing the item does not by itself redraw the row; updateItemAt tells the list, and the
    // next frame refreshes the card.
    items[0]->setLiked(true);
    s.list->dataProvider()->updateItemAt(0);
    s.frames(1);
    EXPECT_TRUE(openShown(card));
    EXPECT_EQ(card->picture()->texture(), texture);
    EXPECT_TRUE(card->actions()->dislikeButton()->visible());
    EXPECT_FALSE(card->actions()->likeButton()->visible());
}

// While open the card's own scrolling is told to the host, and taps wait until it rests.
TEST_F(ItemCardTest, TheOpenCardsOwnScrollingIsReportedAndHoldsTheTaps)
{
    showCards();
    card->open(true);
    s.run(600);
    events.clear();
    // The finger goes down and moves 480 pixels up in eight steps without lifting, so the card can
    // be checked in the middle of its scrolling. The eight moves must give one start event, not
    // eight.
    s.touch.began(0, { 540, 1400 });
    for (int i = 1; i <= 8; ++i)
        s.touch.moved(0, { 540, 1400 - 60.0 * i });
    EXPECT_EQ(eventTypes(), QStringList { ItemRenderer::RENDERER_SCROLL_START });
    EXPECT_FALSE(card->tapsAttached());
    s.touch.ended(0, { 540, 920 });
    // Lifting the finger does not have to end the scrolling at once; the time lets it come to
    // rest, and then the completion is raised and the taps return.
    s.run(1500);
    EXPECT_EQ(eventTypes(), (QStringList { ItemRenderer::RENDERER_SCROLL_START, ItemRenderer::RENDERER_SCROLL_COMPLETE }));
    EXPECT_TRUE(card->tapsAttached());
    EXPECT_GT(card->scrollArea()->verticalScrollPosition(), 0);
}

TEST_F(ItemCardTest, ShareAndBuyRaiseTheItem)
{
    showCards();
    tap(*card->actions()->openInfoButton());
    s.run(600);
    tap(*card->shareButton());
    tap(*card->buyButton());
    ASSERT_EQ(count(ItemRenderer::SHARE_BUTTON_TAPPED), 1);
    ASSERT_EQ(count(ItemRenderer::BUY_BUTTON_TAPPED), 1);
    // Buy was tapped last, so the last event is the one for Buy.
    EXPECT_EQ(std::dynamic_pointer_cast<dravik::ItemRendererEvent>(events.last())->itemVO, items[0]);
}

} // namespace

namespace {

// A card that scrolls out of the list's view is put aside: it lets its picture go to the cache
// at once, and is empty when the list uses it again.
TEST_F(ItemCardTest, ACardPutAsideLetsItsPictureGo)
{
    // Six cards make sure that page 4 exists and lies well away from the first.
    showCards(6);
    const QUrl first = card->picture()->source();
    ASSERT_EQ(dravik::TextureCache::shared().shownCount(first), 1);
    // A duration of 0 jumps there without an animation, so two frames are enough for the list to
    // put the first card aside.
    s.list->scrollToPageIndex(4, 0);
    s.frames(2);
    // The fixture's pointer still keeps the card alive, so the count can fall to 0 only because
    // the card gave up its picture, not because it was destroyed. The cache keeps the picture even
    // so.
    EXPECT_EQ(dravik::TextureCache::shared().shownCount(first), 0);
    EXPECT_TRUE(dravik::TextureCache::shared().contains(first));
}

} // namespace
