/*
 * Walks the app the way a shopper does, from start to home page, category grid, item card,
 * details, zoom and sign-in, for end-to-end tests. A step typically taps or swipes through AppRun,
 * then polls the models and the visible objects until the expected state shows. Failures are
 * recorded with non-fatal gtest checks, so the test runs on and the caller has to look at the
 * returned bool before the next step. Steps after the start dereference app unchecked and build on
 * each other: a tile needs an open grid, and details and zoom need a card in the middle of the
 * stage.
 */
#include "Road.h"

#include "dravik/model/ConfigModel.h"
#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/model/UserDataModel.h"

#include "dravik/view/components/itemRenderer/ZoomPanel.h"

#include "platform/ui/TextInput.h"
#include "dravik/view/consts/ScreensNames.h"

namespace e2e {

bool Road::toHome(const QStringList& arguments)
{
    AppRun& run = start(arguments);
    // Waits for the home page data as well as the screen id, since either one alone could be there
    // before the other.
    const bool home = run.until([&] {
        return run.get<dravik::UserDataModel>()->homePage() != nullptr
            && run.screenId() == dravik::ScreensNames::HOME_SCREEN;
    });
    EXPECT_TRUE(home) << "the home page never showed; the screen is " << run.screenId().toStdString();
    run.snap(QStringLiteral("home"));
    return home;
}

} // namespace e2e

namespace e2e {

using dravik::ItemRenderer;
using dravik::ItemVO;
using ListItemRenderer = platform::ui::LayoutGroupListItemRenderer;

bool Road::openCategory(const QString& title)
{
    AppRun& a = *app;
    if (!a.tapStyled(QStringLiteral("MENU_BUTTON_STYLE_NAME"))) {
        ADD_FAILURE() << "no side-menu button";
        return false;
    }
    if (!a.until([&] { return a.get<dravik::NavigationAndScreensModel>()->isSideMenu && a.shows(title); })) {
        ADD_FAILURE() << "the side menu shows no " << title.toStdString();
        return false;
    }
    // The wait above ends as soon as the flag is set and the title shows; this gives the menu time
    // to settle before the picture and the tap.
    a.seconds(0.5);
    a.snap(QStringLiteral("side menu"));
    a.tapText(title);
    // The screen id alone would also accept a grid still without items, so two filled rows are
    // required too.
    const bool grid = a.until([&] {
        return a.screenId() == dravik::ScreensNames::CATEGORY_SCREEN && rowsWithItems().size() >= 2;
    });
    EXPECT_TRUE(grid) << "no grid of " << title.toStdString() << "; the screen is " << a.screenId().toStdString();
    a.snap(title);
    return grid;
}

// Item cards pass the same row type and data test, so the cast drops them and leaves the grid's
// tiles. Callers may dereference the ItemVO of each returned row.
std::vector<ListItemRenderer*> Road::rowsWithItems()
{
    std::vector<ListItemRenderer*> rows;
    for (auto* row : app->visible<ListItemRenderer>())
        if (row->data().as<ItemVO>() && !dynamic_cast<ItemRenderer*>(row))
            rows.push_back(row);
    return rows;
}

ListItemRenderer* Road::rowOf(const QString& itemId)
{
    for (auto* row : rowsWithItems())
        if (row->data().as<ItemVO>()->id() == itemId)
            return row;
    return nullptr;
}

// Several cards can be visible at once; the one whose bounds hold the middle of the stage counts
// as current. Null when none does, so callers check first.
ItemRenderer* Road::currentCard()
{
    const QPointF middle(app->width() / 2, app->height() / 2);
    for (auto* card : app->visible<ItemRenderer>())
        if (card->item() && AppRun::boundsOf(*card).contains(middle))
            return card;
    return nullptr;
}

bool Road::openItem(const QString& itemId)
{
    AppRun& a = *app;
    // Scroll the grid down until the middle of the tile is well in view.
    const auto inView = [&] {
        // The tile is looked up anew on each call, as scrolling can change which row shows the
        // item. On a stage 1000 high its middle must lie between 150 and 850; a missing tile gives
        // -1 and so fails.
        ListItemRenderer* t = rowOf(itemId);
        const double middle = t ? AppRun::boundsOf(*t).center().y() : -1;
        return middle >= a.height() * 0.15 && middle <= a.height() * 0.85;
    };
    // Each swipe drags upwards by a quarter of the height, so only tiles further down are reached.
    // After ten tries any visible tile is still tapped, even outside that band.
    for (int i = 0; i < 10 && !inView(); ++i) {
        a.swipe({ a.width() / 2, a.height() * 0.7 }, { a.width() / 2, a.height() * 0.45 }, 12);
        a.seconds(1);
    }
    ListItemRenderer* tile = rowOf(itemId);
    if (!tile) {
        ADD_FAILURE() << "no tile of " << itemId.toStdString();
        return false;
    }
    a.tap(*tile);
    const bool card = a.until([&] {
        const ItemRenderer* c = currentCard();
        return a.screenId() == dravik::ScreensNames::SPECIFIC_ITEM_SCREEN && c && c->item()->id() == itemId;
    });
    EXPECT_TRUE(card) << "no card of " << itemId.toStdString() << "; the screen is " << a.screenId().toStdString();
    a.snap(QStringLiteral("card ") + itemId);
    return card;
}

bool Road::openDetails()
{
    AppRun& a = *app;
    a.swipe({ a.width() / 2, a.height() * 0.8 }, { a.width() / 2, a.height() * 0.3 }, 6);
    const bool open = a.until([&] { return currentCard() && currentCard()->isInfoOpened(); });
    EXPECT_TRUE(open) << "a swipe up opened no details";
    a.seconds(0.5);
    // The lift that ends the swipe is no tap on the picture.
    EXPECT_TRUE(a.visible<dravik::ZoomPanel>().empty()) << "a swipe up opened the zoom too";
    return open;
}

// Gives the part of the picture that can be tapped, clear of the top tenth of the stage. With a
// height of 1000, a picture from -300 to 350 is cut to 100..350, 250 high, and is returned; one
// ending at 200 leaves 100, under the 150 needed, and gives nullopt.
std::optional<QRectF> Road::shownPicture()
{
    if (!currentCard())
        return std::nullopt;
    const QRectF header(0, 0, app->width(), app->height() * 0.1);
    QRectF shown = AppRun::boundsOf(*currentCard()->picture()).intersected(QRectF(0, 0, app->width(), app->height()));
    shown.setTop(std::max(shown.top(), header.bottom()));
    if (shown.height() < app->height() * 0.15)
        return std::nullopt;
    return shown;
}

bool Road::openZoom()
{
    AppRun& a = *app;
    const auto shown = shownPicture();
    if (!shown) {
        ADD_FAILURE() << "the open card shows too little of its picture";
        return false;
    }
    a.tap(shown->center());
    const bool zoom = a.until([&] { return !a.visible<dravik::ZoomPanel>().empty(); });
    EXPECT_TRUE(zoom) << "a tap on the open card's picture opened no zoom";
    return zoom;
}

// The prompt must match exactly, and the first match is used. The tap comes first to put the focus
// in the input that the text is meant for.
bool Road::typeInto(const QString& prompt, const QString& text)
{
    for (auto* input : app->visible<platform::ui::TextInput>()) {
        if (input->prompt() != prompt)
            continue;
        app->tap(*input);
        return app->type(text);
    }
    ADD_FAILURE() << "no input prompting " << prompt.toStdString();
    return false;
}

bool Road::signInThroughPopup(const QString& email, const QString& password, const QString& awaited)
{
    AppRun& a = *app;
    if (!a.until([&] { return a.visible<platform::ui::TextInput>().size() >= 2; })) {
        ADD_FAILURE() << "no sign-in form";
        return false;
    }
    a.seconds(0.5);
    a.snap(QStringLiteral("sign-in"));
    const auto inputs = a.visible<platform::ui::TextInput>();
    for (auto* input : inputs) {
        // Lower case lets "Email" and "E-mail" both match "mail". An input that is neither mail
        // nor password gets a fixed name, so a form with an extra field is filled too.
        const QString prompt = input->prompt().toLower();
        a.tap(*input);
        if (prompt.contains(QStringLiteral("mail")))
            a.type(email);
        else if (prompt.contains(QStringLiteral("password")))
            a.type(password);
        else
            a.type(QStringLiteral("Asha"));
    }
    a.snap(QStringLiteral("sign-in filled"));
    if (!a.tapText(QStringLiteral("Login"))) {
        ADD_FAILURE() << "no Login button: " << a.texts().join('|').toStdString();
        return false;
    }
    // Without an awaited text, success is judged by the login message of the app's own
    // configuration.
    const QString welcome = awaited.isEmpty() ? a.get<dravik::ConfigModel>()->loginMessage() : awaited;
    const bool in = a.until([&] { return a.shows(welcome); });
    EXPECT_TRUE(in) << "no sign-in alert: " << a.texts().join('|').toStdString();
    a.snap(QStringLiteral("signed in"));
    return in;
}

bool Road::closeAlert()
{
    AppRun& a = *app;
    if (!a.tapText(QStringLiteral("OK"))) {
        ADD_FAILURE() << "no OK button: " << a.texts().join('|').toStdString();
        return false;
    }
    // A popup that stays up gives false without a recorded failure, so the caller has to check the
    // result.
    return a.until([&] { return !a.get<dravik::NavigationAndScreensModel>()->isPopup; });
}

// The method is compared exactly, including case.
int Road::requestCount(const QString& method, const QString& pathPrefix) const
{
    int n = 0;
    for (const auto& r : standin.requestsTo(pathPrefix))
        n += r.method == method ? 1 : 0;
    return n;
}

} // namespace e2e
