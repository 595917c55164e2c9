#include "CardFixture.h"

#include <gtest/gtest.h>

using namespace itemcard_test;
using dravik::ItemRenderer;

TEST(ItemCardSmoke, ShowsAPicture)
{
    CardStage s;
    auto items = s.fetchItems(5);
    ASSERT_FALSE(items.isEmpty());
    s.showList(items);
    auto card = s.cardAt(0);
    ASSERT_TRUE(card);
    ASSERT_TRUE(s.waitForPictures([&] { return card->picture()->isLoaded(); }));
    s.run(400);
    s.save("itemcard_smoke_closed");
    card->open();
    s.run(600);
    s.save("itemcard_smoke_open");
}
