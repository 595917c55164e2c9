/*
 * Checks how ScreenHistoryModel records shown screens, newest first and four at most, and how it
 * goes back through them. A table of step sequences is played through HistoryDriver, with a new
 * model for each case, and the screens, item ids and offsets left behind are compared. Recording a
 * screen that matches an earlier entry takes over that entry's list position and removes the
 * entry. The remaining tests use the model directly for cloning, the Home entry of an empty
 * history, and going back.
 */
#include "ModelFixture.h"

#include "dravik/model/ScreenHistoryModel.h"

using namespace dravik;

namespace {

// One step of a table: record a request, or move the list position of the current entry.
struct Step {
    enum Kind { Save, Position } kind;
    QString screen;
    int list = 0; // 0: no filter; -1: a filter without categories; n: the shared category list n
    bool filterHeader = false;
    QString itemId = {};
    qint32 offset = 0;
};

Step save(const QString& screen, int list = 0, bool filterHeader = false)
{
    return { Step::Save, screen, list, filterHeader };
}

// Applies to the entry on top of the history, so it belongs after the save() whose screen it
// should mark.
Step position(const QString& itemId, qint32 offset)
{
    return { Step::Position, {}, 0, false, itemId, offset };
}

// Expected entries are listed newest first, the reverse of the order in which the steps save them.
struct Entry {
    QString screen;
    QString itemId;
    qint32 offset;
};

struct HistoryCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<Entry> expected;
};

} // namespace

// Plays steps on a fresh history; list n is one shared category list object.
class HistoryDriver {
public:
    explicit HistoryDriver(platform::mvc::Injector& injector)
        : model(injector)
    {
    }

    void run(const Step& step)
    {
        if (step.kind == Step::Position) {
            // Passes no item list, as the table compares only the item id and the offset.
            model.updateCurrentScreenPosition(step.itemId, step.offset, nullptr);
            return;
        }
        ShowScreenEvent request(ShowScreenEvent::SHOW, step.screen, step.screen);
        // With 0 there is no filter object at all, and with -1 there is one whose categories stay
        // unset. The model treats both as uncategorised, so the cases need a way to make either.
        if (step.list != 0) {
            request.filterVO = std::make_shared<FilterVO>();
            if (step.list > 0)
                request.filterVO->categories = list(step.list);
        }
        // This flag, not the presence of a filter, is what makes a request count as a filter
        // result that takes no position.
        request.showFilterHeader = step.filterHeader;
        model.saveCurrentScreenEvent(request);
    }

    ScreenHistoryModel model;

private:
    // Grows the store up to n and then returns the same object for the same number. list(2) on an
    // empty store makes two lists with equal content but different addresses, which is what the
    // identity cases need.
    CategoryVOListPtr list(int n)
    {
        while (int(_lists.size()) < n)
            _lists.push_back(std::make_shared<CategoryVOList>(
                CategoryVOList { CategoryVO::fromParams(QStringLiteral("c1"), QStringLiteral("Rings")) }));
        return _lists[n - 1];
    }

    std::vector<CategoryVOListPtr> _lists;
};

using ScreenHistoryModelTest = ModelFixture;

TEST_F(ScreenHistoryModelTest, RequestSequencesAndTheHistoryTheyLeave)
{
    const QString C = QStringLiteral("Category");
    // Two cases depend on the order of work inside a save. With Wishlist, News, FAQ and C at
    // A17/40 stored, saving C must look for a match before cutting to four, or A17 would be lost.
    // In the "newest match" case the third save of C takes over "old", its position is then
    // changed to "new" at 30, and the last save picks up that value; the entry with list 1 stays,
    // as it doesn't match.
    const std::vector<HistoryCase> cases = {
        { "the four newest of five, newest first",
            { save("Home"), save("FAQ"), save("Wishlist"), save("Login"), save("News") },
            { { "News", {}, 0 }, { "Login", {}, 0 }, { "Wishlist", {}, 0 }, { "FAQ", {}, 0 } } },
        { "a collection takes the position of an older uncategorised entry",
            { save(C), position("A17", 20), save("SpecificItem"), save(C) },
            { { C, "A17", 20 }, { "SpecificItem", {}, 0 } } },
        { "an uncategorised filter result can give its position",
            { save(C, -1, true), position("R04", 10), save("FAQ"), save(C, 0) },
            { { C, "R04", 10 }, { "FAQ", {}, 0 } } },
        { "a filter result never takes a position",
            { save(C), position("A17", 20), save(C, -1, true) },
            { { C, {}, 0 }, { C, "A17", 20 } } },
        { "the very same category list matches",
            { save(C, 1), position("B03", 10), save("SpecificItem"), save(C, 1) },
            { { C, "B03", 10 }, { "SpecificItem", {}, 0 } } },
        { "an equal but separate category list does not match",
            { save(C, 1), position("B03", 10), save(C, 2) },
            { { C, {}, 0 }, { C, "B03", 10 } } },
        { "categorised and uncategorised entries do not match",
            { save(C, 1), position("B03", 10), save(C) },
            { { C, {}, 0 }, { C, "B03", 10 } } },
        { "the newest match wins and every match goes",
            { save(C), position("old", 10), save(C, 1), save(C), position("new", 30), save(C) },
            { { C, "new", 30 }, { C, {}, 0 } } },
        { "the entry about to drop out still gives its position",
            { save(C), position("A17", 40), save("FAQ"), save("News"), save("Wishlist"), save(C) },
            { { C, "A17", 40 }, { "Wishlist", {}, 0 }, { "News", {}, 0 }, { "FAQ", {}, 0 } } },
        { "a position kept on another screen is not carried",
            { save("Home"), position("X", 10), save(C) },
            { { C, {}, 0 }, { "Home", "X", 10 } } },
    };
    for (const HistoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new driver per case brings an empty history and its own category lists, so nothing
        // carries over between cases.
        HistoryDriver driver(injector);
        for (const Step& step : c.steps)
            driver.run(step);
        const auto& history = driver.model.history();
        // Must stop the test on a mismatch, because the loop below indexes history by the expected
        // size.
        ASSERT_EQ(history.size(), qsizetype(c.expected.size()));
        for (size_t i = 0; i < c.expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(history[i]->screenId(), c.expected[i].screen);
            EXPECT_EQ(history[i]->idOfCurrentItemInCategoryScreen, c.expected[i].itemId);
            EXPECT_EQ(history[i]->offset, c.expected[i].offset);
        }
    }
}

TEST_F(ScreenHistoryModelTest, ARecordedEntryIsACloneSharingThePayload)
{
    ScreenHistoryModel model(injector);
    auto request = std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, "SpecificItem");
    request->itemVO = item("A17");
    request->items = std::make_shared<ItemVOList>(ItemVOList { request->itemVO });
    model.saveCurrentScreenEvent(*request);
    ASSERT_EQ(model.history().size(), 1);
    // The entry is a separate object, but its item and list are the caller's own. Changes made
    // inside that list would therefore show in the history too.
    EXPECT_NE(model.current(), request);
    EXPECT_EQ(model.current()->itemVO, request->itemVO);
    EXPECT_EQ(model.current()->items, request->items);
}

TEST_F(ScreenHistoryModelTest, CurrentOfAnEmptyHistoryIsHome)
{
    ScreenHistoryModel model(injector);
    listen({ ShowScreenEvent::SHOW });
    // Reading current() on an empty history isn't a pure read: it stores a Home entry, so the size
    // becomes 1 and a second call returns the same object. No event is sent for it.
    const ShowScreenEventPtr home = model.current();
    EXPECT_EQ(home->screenId(), "Home");
    EXPECT_TRUE(home->screenTitle().isEmpty());
    EXPECT_EQ(model.history().size(), 1);
    EXPECT_EQ(model.current(), home);
    EXPECT_TRUE(received.empty());

    auto items = std::make_shared<ItemVOList>();
    model.updateCurrentScreenPosition("A17", 30, items);
    // The pointer obtained earlier sees the new position, so the stored entry is updated in place.
    EXPECT_EQ(home->idOfCurrentItemInCategoryScreen, "A17");
    EXPECT_EQ(home->offset, 30);
    EXPECT_EQ(home->items, items);
}

TEST_F(ScreenHistoryModelTest, NavigateBackWithNoneOneAndSeveralEntries)
{
    // With nothing to go back to, both counts end alike: a Home request goes out and the history
    // is left empty until someone records it.
    for (int entries : { 0, 1 }) {
        SCOPED_TRACE(entries);
        ScreenHistoryModel model(injector);
        for (int i = 0; i < entries; ++i)
            model.saveCurrentScreenEvent(ShowScreenEvent(ShowScreenEvent::SHOW, "FAQ"));
        received.clear();
        listen({ ShowScreenEvent::SHOW });
        model.navigateBack();
        // The bus outlives the round. Listeners left on it would record the next round's event
        // twice.
        bus->removeAllListeners();
        ASSERT_EQ(received.size(), 1u);
        const auto home = std::dynamic_pointer_cast<ShowScreenEvent>(received[0]);
        ASSERT_TRUE(home);
        EXPECT_EQ(home->screenId(), "Home");
        EXPECT_TRUE(model.history().isEmpty());
    }

    // [C, P, Q]: P itself goes out again without its list, and the root panel records it anew.
    ScreenHistoryModel model(injector);
    // Saved in reverse, since the newest entry comes first.
    for (const char* screen : { "Q", "P", "C" }) {
        ShowScreenEvent request(ShowScreenEvent::SHOW, screen);
        request.items = std::make_shared<ItemVOList>(ItemVOList { item(screen) });
        model.saveCurrentScreenEvent(request);
    }
    // Going back takes P out of the history, so it is held here to be recognised when it arrives
    // as an event.
    const ShowScreenEventPtr storedP = model.history().at(1);
    const ShowScreenEventPtr storedQ = model.history().at(2);
    received.clear();
    // Plays the part of the panel that records shown screens. During dispatch only Q may be left:
    // had P stayed, recording it again could put the screen in the history twice.
    bus->addEventListener(ShowScreenEvent::SHOW, [&](const platform::mvc::EventPtr& e) {
        received.push_back(e);
        EXPECT_EQ(model.history().size(), 1);
        model.saveCurrentScreenEvent(static_cast<const ShowScreenEvent&>(*e));
    });
    model.navigateBack();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], storedP);
    // P's list is dropped on the way out, while Q, which wasn't visited, keeps both its object and
    // its list.
    EXPECT_FALSE(storedP->items);
    ASSERT_EQ(model.history().size(), 2);
    EXPECT_NE(model.history().at(0), storedP);
    EXPECT_EQ(model.history().at(0)->screenId(), "P");
    EXPECT_EQ(model.history().at(1), storedQ);
    EXPECT_TRUE(storedQ->items);
}
