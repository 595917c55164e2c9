/*
 * Checks what the details of a card show and where: which blocks are present, how many separators
 * stand between them, and their positions. Each test builds its own CardStage, shows a card for an
 * item made there, opens it and lets the animation time pass before measuring. Expected distances
 * are design units multiplied by the theme's scale factor, so no device's pixel size is written
 * into them.
 */
#include "CardFixture.h"

#include <QJsonObject>

#include <gtest/gtest.h>

using namespace itemcard_test;
using dravik::ItemRenderer;

namespace {

// One card that the list recycles from an item without a description to one with it and back.
TEST(DetailsPanel, ARecycledCardShowsTheDescriptionOnlyWhenTheItemHasOne)
{
    CardStage s;
    auto bare = s.itemWith({ { QStringLiteral("id"), QStringLiteral("123") }, { QStringLiteral("description"), QString() } });
    auto described = s.itemWith({ { QStringLiteral("id"), QStringLiteral("124") } }, 1);
    // Only the id is given for this item, so its description comes from the fixture. If that were
    // empty, both items would look alike and the test would prove nothing.
    ASSERT_FALSE(described->description().isEmpty());
    auto card = s.showCard(bare);
    ASSERT_TRUE(s.waitForPictures([&] { return card->picture()->isLoaded(); }));
    card->open();
    s.run(600);
    const auto& panel = *card->details();
    const double m = 64 * dravik::DravikTheme::designScaleFactor();
    EXPECT_FALSE(panel.showsDescription());
    EXPECT_EQ(panel.separatorCount(), 2);
    EXPECT_EQ(panel.itemCode()->text()->text(), QStringLiteral("Item Code: 123"));
    // With no description above it, the item code starts one pixel and one margin below the
    // panel's top.
    EXPECT_NEAR(panel.itemCode()->y(), 1 + m, 1e-6);
    s.save("itemcard_details_without_description");

    auto setItems = [&](const dravik::ItemVOPtr& item) {
        s.list->setDataProvider(std::make_shared<platform::ui::ListCollection>(
            std::vector { platform::ui::ListItem::of(item) }));
        s.frames(2);
    };
    setItems(described);
    auto recycled = s.cardAt(0);
    // `panel` is a reference into this card. The checks below mean something only if the list
    // reuses the same renderer for the new item instead of making another.
    ASSERT_EQ(recycled, card);
    EXPECT_FALSE(card->isInfoOpened());
    EXPECT_TRUE(panel.showsDescription());
    EXPECT_EQ(panel.separatorCount(), 3);
    EXPECT_EQ(panel.description()->text()->text(), described->description());
    EXPECT_GT(panel.itemCode()->y(), panel.description()->y() + panel.description()->height());
    ASSERT_TRUE(s.waitForPictures([&] { return card->picture()->isLoaded(); }));
    card->open();
    s.run(600);
    // The description's block is as tall as its wrapped text, and the item code follows it on the stage.
    EXPECT_NEAR(panel.description()->height(), panel.description()->text()->height(), 0.5);
    EXPECT_NEAR(panel.itemCode()->y(), panel.description()->y() + panel.description()->height() + 1 + 2 * m, 1e-6);
    const QRectF code = panel.itemCode()->getBounds(nullptr);
    EXPECT_TRUE(QRectF(0, 0, s.screen.width(), card->buyButton()->getBounds(nullptr).top()).contains(code))
        << "the item code is not in view above the Buy bar";
    s.save("itemcard_details_with_description");

    // The way back shows that the description and its separator are taken away again, not merely
    // added once.
    setItems(bare);
    EXPECT_FALSE(panel.showsDescription());
    EXPECT_EQ(panel.separatorCount(), 2);
}

TEST(DetailsPanel, TheGuaranteesStandInTwoRowsUnderTheirHeading)
{
    CardStage s;
    auto card = s.showCard(s.itemWith({}));
    card->open(true);
    s.run(400);
    const auto& icons = card->details()->guarantees()->icons();
    ASSERT_EQ(icons.size(), 4u);
    EXPECT_EQ(icons[0]->label(), QStringLiteral("100% IGI certified"));
    EXPECT_EQ(icons[3]->label(), QStringLiteral("Easy\nreturns"));
    EXPECT_EQ(icons[0]->y(), icons[1]->y());
    EXPECT_LT(icons[0]->x(), icons[1]->x());
    // The icons fill the rows from left to right: 0 and 1 above, 2 and 3 below, with no gap
    // between the rows.
    EXPECT_NEAR(icons[2]->y(), icons[0]->y() + icons[0]->height(), 1e-6);
    EXPECT_EQ(icons[2]->x(), icons[0]->x());
    EXPECT_NEAR(icons[0]->width(), 400 * dravik::DravikTheme::designScaleFactor(), 1e-6);
}

} // namespace
