/*
 * Checks how catalogue records are read from JSON and how the entries made in code, such as "Any
 * category" and "All items", are built. Records accept numbers where texts are expected and the
 * reverse, and stay usable when a field or the whole object is unfit: texts become null and
 * numbers NaN. The "All items" entry takes its picture from whatever lookup is installed in
 * MainAtlasTextures, which is static, so the tests control when one is there.
 */
#include "JsonSamples.h"

#include "dravik/model/api/ITextureLookup.h"
#include "dravik/model/vo/BrandVO.h"
#include "dravik/model/vo/CategoryVO.h"
#include "dravik/model/vo/CouponVO.h"
#include "dravik/model/vo/PriceRangeVO.h"
#include "platform/display/Texture.h"

#include <gtest/gtest.h>

#include <QColor>

#include <cmath>

using namespace dravik;

namespace {

// Stands in for the theme's main atlas.
class FakeAtlas : public ITextureLookup {
public:
    // Made once per atlas, so a test can compare pointers to prove that the picture came from
    // here.
    TexturePtr allItems = platform::display::Texture::fromColor(4, 4, Qt::red);
    // Mutable because getTexture is const but still has to record each name it is asked for.
    mutable QStringList asked;
    TexturePtr getTexture(const QString& fullFileName) const override
    {
        asked.append(fullFileName);
        return fullFileName == QLatin1StringView("all_items.jpg") ? allItems : TexturePtr();
    }
};

} // namespace

TEST(CategoryVO, ReadsItsObjectAndTheVirtualEntries)
{
    // The numeric id comes out as the text "5".
    const CategoryVO category(json(R"({"id":5,"name":"Rings","url":"http://x/c.jpg"})"));
    EXPECT_EQ(category.id(), "5");
    EXPECT_EQ(category.title(), "Rings");
    EXPECT_EQ(category.pictureUrl(), "http://x/c.jpg");
    EXPECT_FALSE(category.isVirtual);
    EXPECT_FALSE(category.texture());
    // An absent name gives a null string, which isNull() tells apart from an empty one.
    EXPECT_TRUE(CategoryVO(json(R"({"id":"c1"})")).title().isNull());

    const CategoryVOPtr any = CategoryVO::generateCategoryAny();
    EXPECT_EQ(any->id(), "Any category");
    EXPECT_EQ(any->title(), "Any category");
    EXPECT_TRUE(any->isVirtual);
    // Pointers are compared: each call builds a new entry, so changing one does not affect
    // another.
    EXPECT_NE(CategoryVO::generateCategoryAny(), any);
}

TEST(CategoryVO, AllItemsTakesItsPictureFromTheMainAtlas)
{
    auto atlas = std::make_shared<FakeAtlas>();
    MainAtlasTextures::install(atlas);
    const CategoryVOListPtr list = CategoryVO::listWithAllItems(json(R"([{"id":"c1","name":"Rings"}])"));
    // Uninstalled before the first assertion, because a failed ASSERT returns at once and would
    // leave the atlas in place for later tests.
    MainAtlasTextures::uninstall();

    ASSERT_EQ(list->size(), 2);
    const CategoryVOPtr& all = list->front();
    EXPECT_EQ(all->id(), "All items");
    EXPECT_EQ(all->title(), "All items");
    EXPECT_TRUE(all->isVirtual);
    EXPECT_TRUE(all->pictureUrl().isEmpty());
    EXPECT_EQ(all->texture(), atlas->allItems);
    // The whole list is compared, so a second lookup or one for the ordinary category would fail.
    EXPECT_EQ(atlas->asked, QStringList { "all_items.jpg" });
    EXPECT_EQ(list->at(1)->title(), "Rings");
}

TEST(CategoryVO, WithoutTheThemeAllItemsHasNoPicture)
{
    {
        auto atlas = std::make_shared<FakeAtlas>();
        // The atlas dies with this scope, although it was never uninstalled. The result below
        // holds only if install does not keep it alive.
        MainAtlasTextures::install(atlas);
    }
    // The lookup is gone: nothing is reached, nothing fails.
    const CategoryVOPtr all = CategoryVO::generateCategoryAll();
    EXPECT_FALSE(all->texture());
    EXPECT_TRUE(all->isVirtual);
}

TEST(BrandVO, ReadsItsObjectAndTheVirtualEntry)
{
    const BrandVO brand(json(R"({"id":"b1","name":"Lumen","image":"http://x/b.png"})"));
    EXPECT_EQ(brand.id(), "b1");
    EXPECT_EQ(brand.title(), "Lumen");
    EXPECT_EQ(brand.imageURL(), "http://x/b.png");
    EXPECT_FALSE(brand.isVirtual);

    const BrandVOPtr any = BrandVO::generateBrandAny();
    EXPECT_EQ(any->id(), "Any brand");
    EXPECT_EQ(any->title(), "Any brand");
    EXPECT_TRUE(any->isVirtual);

    const BrandVOListPtr list = BrandVO::listFromJson(json(R"([{"id":"b1"},"b2",null])"));
    ASSERT_EQ(list->size(), 3);
    // The text "b2" is not an object, so it still takes a place in the list but has no id.
    EXPECT_TRUE(list->at(1)->id().isNull());
}

TEST(PriceRangeVO, CloneIsAnotherRange)
{
    const PriceRangeVO unset;
    // -1 marks a bound that has not been set.
    EXPECT_EQ(unset.minimum, -1);
    EXPECT_EQ(unset.maximum, -1);
    PriceRangeVO range(4000, 5000000);
    const PriceRangeVOPtr copy = range.clone();
    // Changing the copy must leave the original's bounds alone.
    copy->minimum = 1;
    copy->maximum = 2;
    EXPECT_EQ(range.minimum, 4000);
    EXPECT_EQ(range.maximum, 5000000);
}

TEST(CouponVO, ReadsNumbersAndDecimalTexts)
{
    const CouponVOPtr coupon = CouponVO::fromJson(
        json(R"({"coupon_id":17,"price_off":"250.5","percent_off":0,"finalPrice":9744.5,"max_discount":"x"})"));
    EXPECT_EQ(coupon->couponId(), "17");
    EXPECT_DOUBLE_EQ(coupon->priceOff(), 250.5);
    EXPECT_DOUBLE_EQ(coupon->percentOff(), 0);
    EXPECT_DOUBLE_EQ(coupon->finalPrice(), 9744.5);
    // NaN is unequal even to itself, so it needs isnan rather than a comparison.
    EXPECT_TRUE(std::isnan(coupon->maxDiscount()));

    // An array in place of the object still gives a coupon, with its fields unset.
    const CouponVOPtr empty = CouponVO::fromJson(json("[]"));
    EXPECT_TRUE(empty->couponId().isNull());
    EXPECT_TRUE(std::isnan(empty->priceOff()));
    EXPECT_TRUE(std::isnan(empty->finalPrice()));
}
