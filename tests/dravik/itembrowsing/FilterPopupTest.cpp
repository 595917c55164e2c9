/*
 * Tests the filter pop-up against a real InventoryModel: what it shows on opening, how it waits
 * for the brand and category lists, and what it sends when applied or closed. The model supplies
 * the lists and the filter in force, the pop-up keeps the user's picks to itself, and pressing
 * "Filter" turns them into a SHOW event whose filter ends up in the query of an item request.
 * Tests open the pop-up with open(), work it by taps and drags, and in loops take it down again
 * before the next case. Parameterised tests repeat the layout checks on three devices.
 */
#include "ItemBrowsingApp.h"

#include "dravik/controller/event/InventoryEvent.h"
#include "dravik/controller/event/PopupEvent.h"
#include "dravik/view/components/FilterScreen.h"
#include "dravik/view/components/Preloader.h"
#include "dravik/theme/DravikTheme.h"

#include "platform/ui/PopUpManager.h"

#include <gtest/gtest.h>

using namespace dravik;
using platform::ui::PickerList;
using platform::ui::PopUpManager;

namespace {

class FilterPopup : public ItemBrowsingApp {
protected:
    explicit FilterPopup(const QString& device = QStringLiteral("androidphone"))
        : ItemBrowsingApp(device)
    {
        // Some tests compare eventTypes() with an exact list, so recording a further type here
        // would add entries to it.
        record({ "SHOW", "close_popup" });
    }

    // Opens the pop-up as the pop-up layer does: modal and centred over the stage.
    FilterScreenPtr open()
    {
        auto popup = std::make_shared<FilterScreen>();
        PopUpManager::addPopUp(popup, true, true);
        // Lets the pop-up be laid out before a test reads labels or works out where to tap.
        stage.seconds(0.1);
        return popup;
    }
    QString buttonText(const std::shared_ptr<PickerList>& picker) { return picker->button()->label(); }
    // Opens a picker by a tap and taps its row of that title.
    void pick(const std::shared_ptr<PickerList>& picker, const QString& title)
    {
        // The button is tapped near its left end at half height, in coordinates converted from the
        // button to the stage.
        stage.touch.tap(picker->button()->localToGlobal({ 20, picker->button()->height() / 2 }));
        stage.seconds(0.1);
        ASSERT_TRUE(picker->isOpen());
        const auto& rows = picker->dataProvider();
        // Rows are found by their title, so the titles in a list under test must be distinct; a
        // negative index means that none matched.
        const int index = rows->findIndex([&](const platform::ui::ListItem& r) { return r.field("title") == title; });
        ASSERT_GE(index, 0) << title.toStdString();
        // Only a row on show has a renderer. A row that needs scrolling fails the next check, so
        // such a row has to be scrolled to first, as the drop-down test below does by hand.
        auto row = picker->list()->rendererFor(rows->getItemAt(index));
        ASSERT_TRUE(row) << "row not shown: " << title.toStdString();
        stage.touch.tap(row->localToGlobal({ row->width() / 2, row->height() / 2 }));
        stage.seconds(0.1);
    }
    std::shared_ptr<ShowScreenEvent> lastShow() const { return last<ShowScreenEvent>("SHOW"); }
};

// One filter state and what the pop-up must show for it. The function receives a cleared model and
// sets the filter; the texts are UTF-8 because of the rupee sign.
struct OpeningCase {
    const char* name;
    std::function<void(InventoryModel&)> filter;
    const char* brand;
    const char* category;
    const char* low;
    const char* high;
};

TEST_F(FilterPopup, OpensOnTheCurrentFilter)
{
    // The labels group digits the Indian way, the last three and then pairs: 850000 reads 8,50,000
    // and 5000000 reads 50,00,000. Without a price filter the slider spans 4000 to 5000000.
    const OpeningCase cases[] = {
        { "no filter", [](InventoryModel&) {}, "Any brand", "Any category", "₹4,000", "₹50,00,000" },
        { "a side-menu category",
            [](InventoryModel& m) { m.setCurrentCategories(std::make_shared<CategoryVOList>(CategoryVOList { m.getCategoryVObyID("c2") })); },
            "Any brand", "Earrings", "₹4,000", "₹50,00,000" },
        { "all items",
            [](InventoryModel& m) { m.setCurrentCategories(std::make_shared<CategoryVOList>(CategoryVOList { CategoryVO::generateCategoryAll() })); },
            "Any brand", "Any category", "₹4,000", "₹50,00,000" },
        { "empty brand and category lists",
            [](InventoryModel& m) {
                // Empty lists must read the same as no lists at all: nothing is restricted.
                m.setCurrentBrands(std::make_shared<BrandVOList>());
                m.setCurrentCategories(std::make_shared<CategoryVOList>());
            },
            "Any brand", "Any category", "₹4,000", "₹50,00,000" },
        { "a brand and a price",
            [](InventoryModel& m) {
                // Relies on "Aurora" being the last brand in the loaded catalogue.
                m.setCurrentBrands(std::make_shared<BrandVOList>(BrandVOList { m.brands()->last() }));
                m.setCurrentPrice(std::make_shared<PriceRangeVO>(25000, 850000));
            },
            "Aurora", "Any category", "₹25,000", "₹8,50,000" },
    };
    // Has to run before the cases, which look up category c2 and the last brand, and before the
    // pop-up, which would otherwise wait behind its preloader.
    loadCatalogueNames();
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the filter of the previous case; the brand and category lists stay usable, as they
        // are not loaded again in the loop.
        inventory->clear();
        c.filter(*inventory);
        auto popup = open();
        EXPECT_EQ(buttonText(popup->brandPicker()), QString::fromUtf8(c.brand));
        EXPECT_EQ(buttonText(popup->categoryPicker()), QString::fromUtf8(c.category));
        EXPECT_EQ(popup->priceSlider()->lowerLabel()->text(), QString::fromUtf8(c.low));
        EXPECT_EQ(popup->priceSlider()->upperLabel()->text(), QString::fromUtf8(c.high));
        EXPECT_FALSE(popup->preloader());
        EXPECT_TRUE(popup->filterButton()->isEnabled());
        // The category list leaves out the virtual "All items" the model's list starts with.
        EXPECT_EQ(popup->categoryPicker()->dataProvider()->getItemAt(1).field("title").toString(), "Rings");
        PopUpManager::removePopUp(popup, true);
    }
}

TEST_F(FilterPopup, WaitsForBothListsWhileTheSliderAlreadyWorks)
{
    // Categories alone are not enough: with the brands still absent, both pickers stay disabled.
    inventory->setCategories(std::make_shared<CategoryVOList>(CategoryVOList { CategoryVO::fromParams("c1", "Rings") }));
    auto popup = open();
    ASSERT_TRUE(popup->preloader());
    EXPECT_TRUE(popup->preloader()->stage());
    EXPECT_FALSE(popup->brandPicker()->isEnabled());
    EXPECT_FALSE(popup->categoryPicker()->isEnabled());
    EXPECT_FALSE(popup->filterButton()->isEnabled());

    // A press of the disabled "Filter" applies nothing; the slider still moves.
    stage.touch.tap(popup->filterButton()->localToGlobal({ 30, 30 }));
    EXPECT_EQ(count("SHOW"), 0);
    const auto thumb = popup->priceSlider()->upperSlider()->thumb();
    const QPointF from = thumb->localToGlobal({ thumb->width() / 2, thumb->height() / 2 });
    // Pulls the upper thumb to the left by a third of the screen width, which must bring the
    // maximum below its starting 5000000.
    stage.touch.drag(from, from - QPointF(stage.screen.width() / 3, 0), 8);
    stage.seconds(0.1);
    EXPECT_LT(popup->priceSlider()->value()->maximum, 5000000);
    stage.screen.save(QStringLiteral("filter_popup_waiting_androidphone"));

    // The second list completes the pair while the pop-up is open, and the controls must come
    // alive without reopening it.
    inventory->setBrands(std::make_shared<BrandVOList>(BrandVOList { BrandVO::fromParams("b1", "Lumen") }));
    stage.seconds(0.1);
    EXPECT_FALSE(popup->preloader());
    EXPECT_TRUE(popup->brandPicker()->isEnabled());
    EXPECT_TRUE(popup->categoryPicker()->isEnabled());
    EXPECT_TRUE(popup->filterButton()->isEnabled());
    EXPECT_EQ(buttonText(popup->brandPicker()), "Any brand");
}

// Titles to pick and the ids that must reach the server. An empty id list stands for an "Any"
// pick, which sends no parameter of that kind.
struct ApplyCase {
    const char* name;
    const char* brand;
    const char* category;
    QStringList brandIds;
    QStringList categoryIds;
};

TEST_F(FilterPopup, ApplyRequestsTheFilteredItemsScreen)
{
    const ApplyCase cases[] = {
        { "any brand and any category", "Any brand", "Any category", {}, {} },
        { "a brand", "Aurora", "Any category", { "2" }, {} },
        { "a brand and a category", "Lumen", "Nose Pins", { "b1" }, { "c3" } },
    };
    loadCatalogueNames();
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        inventory->clear();
        standin.clearRequests();
        // Events and requests are both cleared, so the exact event list and the first query belong
        // to this case.
        events.clear();
        auto popup = open();
        // "Any" rows are picked by tap as well, which checks that choosing them explicitly adds no
        // restriction.
        pick(popup->brandPicker(), QString::fromUtf8(c.brand));
        pick(popup->categoryPicker(), QString::fromUtf8(c.category));
        stage.touch.tap(popup->filterButton()->localToGlobal({ popup->filterButton()->width() / 2, 20 }));

        // The pop-up asks to be closed before it asks for the new screen, and both events are out
        // as soon as the tap returns.
        EXPECT_EQ(eventTypes(), QStringList({ "close_popup", "SHOW" }));
        const auto show = lastShow();
        ASSERT_TRUE(show);
        EXPECT_EQ(show->screenId(), "Category");
        EXPECT_EQ(show->screenTitle(), "Filter");
        EXPECT_TRUE(show->showFilterHeader);
        ASSERT_TRUE(show->filterVO);
        // An "Any" pick leaves the list null rather than empty, and a real pick sets it.
        EXPECT_EQ(bool(show->filterVO->brands), !c.brandIds.isEmpty());
        EXPECT_EQ(bool(show->filterVO->categories), !c.categoryIds.isEmpty());
        EXPECT_TRUE(show->filterVO->collectionId.isEmpty());

        ASSERT_TRUE(waitForItemRequests(1));
        const QUrlQuery query = itemQueries().first();
        // The price range is sent even though the slider was not touched: its two ends go out as
        // 4000 and 5000000.
        EXPECT_EQ(query.queryItemValue("price_gt"), "4000");
        EXPECT_EQ(query.queryItemValue("price_lt"), "5000000");
        // For a parameter that is absent the query gives an empty list, which matches the empty
        // ids of an "Any" case.
        EXPECT_EQ(query.allQueryItemValues("brand_id"), c.brandIds);
        EXPECT_EQ(query.allQueryItemValues("category_id"), c.categoryIds);
        PopUpManager::removePopUp(popup, true);
    }
}

TEST_F(FilterPopup, AClosedPopupKeepsTheRangeInForce)
{
    loadCatalogueNames();
    inventory->setCurrentPrice(std::make_shared<PriceRangeVO>(25000, 850000));
    auto popup = open();
    const auto thumb = popup->priceSlider()->lowerSlider()->thumb();
    const QPointF from = thumb->localToGlobal({ thumb->width() / 2, thumb->height() / 2 });
    stage.touch.drag(from, from + QPointF(stage.screen.width() / 5, 0), 8);
    stage.seconds(0.1);
    // Shows that the drag did change the pop-up's own range; without this the checks on the model
    // below would prove nothing.
    EXPECT_NE(popup->priceSlider()->value()->minimum, 25000);

    stage.touch.tap(popup->closeButton()->localToGlobal({ 10, 10 }));
    EXPECT_EQ(eventTypes(), QStringList({ "close_popup" }));
    // The range in the model must be untouched. If the slider worked directly on the shared
    // PriceRangeVO, the drag would already have altered it here.
    EXPECT_EQ(inventory->currentPrice()->minimum, 25000);
    EXPECT_EQ(inventory->currentPrice()->maximum, 850000);
    PopUpManager::removePopUp(popup, true);

    auto again = open();
    EXPECT_EQ(again->priceSlider()->lowerLabel()->text(), QString::fromUtf8("₹25,000"));
}

TEST_F(FilterPopup, PicksSurviveAListArrivingAgain)
{
    loadCatalogueNames();
    // The model's filter differs from the later pick on purpose: if an arriving list made the
    // pop-up read the model again, the picker would go back to category c1 instead of keeping
    // "Nose Pins".
    inventory->setCurrentCategories(std::make_shared<CategoryVOList>(CategoryVOList { inventory->getCategoryVObyID("c1") }));
    auto popup = open();
    pick(popup->brandPicker(), "Aurora");
    pick(popup->categoryPicker(), "Nose Pins");

    // The same lists again, as new records: the picks stay.
    loadCatalogueNames();
    stage.seconds(0.1);
    EXPECT_EQ(buttonText(popup->brandPicker()), "Aurora");
    EXPECT_EQ(buttonText(popup->categoryPicker()), "Nose Pins");

    // A list without the picked record: that picker falls back to "Any".
    inventory->setBrands(std::make_shared<BrandVOList>(BrandVOList { BrandVO::fromParams("b1", "Lumen") }));
    stage.seconds(0.1);
    EXPECT_EQ(buttonText(popup->brandPicker()), "Any brand");
    EXPECT_EQ(buttonText(popup->categoryPicker()), "Nose Pins");
}

class FilterPopupPictures : public FilterPopup, public ::testing::WithParamInterface<const char*> {
protected:
    // GoogleTest sets the parameter before it builds the fixture, so GetParam() can already choose
    // the device here.
    FilterPopupPictures()
        : FilterPopup(QString::fromLatin1(GetParam()))
    {
    }
};

TEST_P(FilterPopupPictures, LooksFinishedOnTheDevice)
{
    loadCatalogueNames();
    auto popup = open();
    // Shows a picked title in the saved picture and also proves that a pick works on each device.
    pick(popup->categoryPicker(), "Earrings");
    stage.seconds(0.5);
    // Inside the stage, with the apply button along the pop-up's bottom edge.
    const QRectF bounds = popup->getBounds(nullptr);
    EXPECT_GE(bounds.left(), 0);
    EXPECT_LE(bounds.right(), stage.screen.width());
    const QRectF apply = popup->filterButton()->getBounds(nullptr);
    EXPECT_NEAR(apply.bottom(), bounds.bottom(), 1);
    const QRectF picker = popup->categoryPicker()->getBounds(nullptr);
    EXPECT_LT(picker.bottom(), apply.top());
    stage.screen.save(QStringLiteral("filter_popup_") + GetParam());
    // The open drop-down over the pop-up.
    stage.touch.tap(popup->brandPicker()->button()->localToGlobal({ 20, 20 }));
    stage.seconds(0.2);
    stage.screen.save(QStringLiteral("filter_popup_brands_") + GetParam());
    // A second tap on the same button closes the drop-down again.
    stage.touch.tap(popup->brandPicker()->button()->localToGlobal({ 20, 20 }));
    stage.seconds(0.2);
    ASSERT_FALSE(popup->brandPicker()->isOpen());
}

// The lowest picker's drop-down, with more categories than its six rows, stays on the stage.
TEST_P(FilterPopupPictures, TheCategoryDropDownStaysOnTheStage)
{
    loadCatalogueNames();
    // Seven categories and the "Any category" row make eight rows, more than the six the drop-down
    // shows. This list replaces the categories loaded just before, while the brands from that load
    // keep the pop-up from waiting.
    auto categories = std::make_shared<CategoryVOList>();
    for (const char* title : { "Rings", "Earrings", "Nose Pins", "Pendants", "Bangles", "Necklaces", "Anklets" })
        categories->append(CategoryVO::fromParams(QString::fromLatin1(title).toLower(), QString::fromLatin1(title)));
    inventory->setCategories(categories);
    auto popup = open();
    stage.touch.tap(popup->categoryPicker()->button()->localToGlobal({ 20, 20 }));
    stage.seconds(0.2);
    ASSERT_TRUE(popup->categoryPicker()->isOpen());
    stage.screen.save(QStringLiteral("filter_popup_categories_") + GetParam());
    const auto list = popup->categoryPicker()->list();
    const QRectF drop = list->getBounds(nullptr);
    const QRectF button = popup->categoryPicker()->button()->getBounds(nullptr);
    EXPECT_LE(drop.bottom(), stage.screen.height() + 0.5) << "the list runs off the stage";
    EXPECT_GE(drop.top(), 0);
    // The list may open on either side of its button, so it must end above the top edge or begin
    // below the bottom edge, with half a pixel allowed for rounding.
    EXPECT_TRUE(drop.bottom() <= button.top() + 0.5 || drop.top() >= button.bottom() - 0.5)
        << "the list covers its own picker";
    // The least height follows the theme's scale; at a scale of 0.5 it would be 65.
    EXPECT_GE(drop.height(), 2 * 65 * DravikTheme::scale) << "room for a couple of rows at least";
    // The last row is reached by scrolling the list, and a tap on it picks it.
    list->setVerticalScrollPosition(list->maxVerticalScrollPosition());
    stage.seconds(0.2);
    const int lastIndex = list->dataProvider()->length() - 1;
    auto last = list->rendererFor(list->dataProvider()->getItemAt(lastIndex));
    ASSERT_TRUE(last);
    const QRectF lastRow = last->getBounds(nullptr);
    // At the end of the scroll the whole last row must lie inside the list, or part of it could
    // not be tapped.
    EXPECT_LE(lastRow.bottom(), drop.bottom() + 0.5);
    stage.touch.tap(lastRow.center());
    stage.seconds(0.2);
    EXPECT_EQ(buttonText(popup->categoryPicker()), "Anklets");
}

// Runs both parameterised tests once per device, six runs in all; the device name also ends the
// names of the saved pictures, so they do not overwrite each other.
INSTANTIATE_TEST_SUITE_P(Devices, FilterPopupPictures, ::testing::Values("androidphone", "iphone4", "ipad"));

} // namespace
