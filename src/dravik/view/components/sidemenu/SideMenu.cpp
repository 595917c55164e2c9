/*
 * Slides a panel in from the left with a list of rows and a profile block, and turns taps into
 * SideMenuEvents for others to act on. Categories, login state and current screen are kept as
 * members; setting either of the first two rebuilds the rows and then highlights the current
 * screen's row. _rowCategories runs parallel to the rows and links a row back to its category.
 * _quiet separates selections made by code from those made by the user, and only the latter raise
 * events.
 */
#include "dravik/view/components/sidemenu/SideMenu.h"

#include "dravik/controller/event/SideMenuEvent.h"
#include "dravik/theme/DravikTheme.h"
#include "dravik/view/consts/ScreensNames.h"

#include "platform/animation/Animator.h"
#include "platform/animation/DisplayProperties.h"
#include "platform/animation/Easing.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"

#include <algorithm>
#include <cmath>

namespace dravik {

using namespace platform;
namespace props = animation::props;
using ui::AnchorLayoutData;

namespace {
const QString LOGOUT_ID = QStringLiteral("logout");

ui::ListItem row(const QString& title, const QString& type, const QString& id)
{
    return ui::ListItem::fromMap({ { QStringLiteral("title"), title }, { QStringLiteral("type"), type },
        { QStringLiteral("id"), id } });
}

// A touch that began on the object has ended.
bool ended(const mvc::EventPtr& e, const display::DisplayObject* on)
{
    auto touch = std::dynamic_pointer_cast<display::TouchEvent>(e);
    return touch && touch->getTouch(on, display::TouchPhase::Ended);
}
}

SideMenu::SideMenu()
    : _currentScreen(ScreensNames::HOME_SCREEN)
{
    _background = std::make_shared<display::Quad>(100, 100, 0x000000);
    _background->setAlpha(0);
    _container = std::make_shared<ui::LayoutGroup>();
    _container->setStyleName(SIDE_MENU_CONTAINER);
    _list = std::make_shared<ui::List>();
    _list->setItemRendererFactory([] { return std::make_shared<SideMenuItemRenderer>(); });
    _list->setCustomItemRendererStyleName(SIDE_MENU_LIST_ITEM_RENDERER);
    _profile = std::make_shared<SideProfile>();
}

SideMenu::~SideMenu() = default;

void SideMenu::initialize()
{
    LayoutGroup::initialize();
    setLayout(std::make_shared<ui::AnchorLayout>());
    const double dsf = DravikTheme::designScaleFactor();

    // Added before the panel so that it lies beneath: with the panel at 80 percent, a menu 1000
    // wide leaves 200 where a touch reaches it and closes the menu.
    addChild(_background);
    _background->addEventListener(display::TouchEvent::TOUCH, [this](const mvc::EventPtr& e) {
        if (ended(e, _background.get()))
            hide();
    });

    auto left = std::make_shared<AnchorLayoutData>(0, std::nullopt, 0, 0);
    left->setPercentWidth(80);
    _container->setLayoutData(left);
    _container->setLayout(std::make_shared<ui::AnchorLayout>());
    addChild(_container);

    // The bottom inset of 360 makes room for the profile block: 80 above it, its height of 200 and
    // 80 below.
    _list->setLayoutData(std::make_shared<AnchorLayoutData>(140 * dsf, 80 * dsf, 360 * dsf, 80 * dsf));
    _container->addChild(_list);
    auto under = std::make_shared<AnchorLayoutData>(std::nullopt, 80 * dsf, std::nullopt, 80 * dsf);
    under->setTopAnchorDisplayObject(_list);
    under->setTop(80 * dsf);
    _profile->setLayoutData(under);
    _profile->setHeight(200 * dsf);
    _container->addChild(_profile);
    _profile->addEventListener(display::TouchEvent::TOUCH, [this](const mvc::EventPtr& e) {
        if (ended(e, _profile.get()))
            raise(SideMenuEvent::PROFILE);
    });

    _list->addEventListener(display::Event::CHANGE, [this](const mvc::EventPtr&) { onSelection(); });
    // Keeps track of the live row renderers for the animations in show() and hide(). They are raw
    // pointers, so a renderer has to announce its removal before it is destroyed.
    auto track = [this](const mvc::EventPtr& e) {
        auto menuEvent = std::dynamic_pointer_cast<SideMenuEvent>(e);
        auto* renderer = menuEvent ? dynamic_cast<SideMenuItemRenderer*>(menuEvent->renderer) : nullptr;
        if (!renderer)
            return;
        if (e->type() == SideMenuEvent::LIST_ITEM_RENDERER_ADDED)
            _renderers.insert(renderer);
        else
            _renderers.remove(renderer);
        menuEvent->stopPropagation();
    };
    addEventListener(SideMenuEvent::LIST_ITEM_RENDERER_ADDED, track);
    addEventListener(SideMenuEvent::LIST_ITEM_RENDERER_REMOVED, track);

    // Starts one full stage width off to the left, so the menu is out of sight until show().
    if (auto* st = stage()) {
        setX(-st->stageWidth());
        setWidth(st->stageWidth());
    }
    // Gives the menu its fixed rows even when no categories have been set.
    rebuildRows();
}

void SideMenu::draw()
{
    LayoutGroup::draw();
    // The see-through strip fills the whole menu; only its part right of the panel can be reached.
    _background->setWidth(width());
    _background->setHeight(height());
}

QList<QVariantMap> SideMenu::rows() const
{
    QList<QVariantMap> out;
    if (!_list->dataProvider())
        return out;
    for (const auto& item : _list->dataProvider()->items()) {
        if (auto map = item.as<QVariantMap>())
            out << *map;
    }
    return out;
}

void SideMenu::rebuildRows()
{
    std::vector<ui::ListItem> items;
    // A row pushed below gets one entry here, null for a system row, so one index works for both.
    // Categories A and B give Home, A, B, FAQ, Login beside null, A, B, null, null.
    _rowCategories.clear();
    items.push_back(row(QStringLiteral("Home"), TYPE_SYSTEM, ScreensNames::HOME_SCREEN));
    _rowCategories << nullptr;
    if (_categories) {
        for (const auto& category : *_categories) {
            // Skipped before either list grows, which keeps them in step.
            if (!category || category->id() == QLatin1String("-1"))
                continue;
            items.push_back(row(category->title(), TYPE_CATEGORY, category->title()));
            _rowCategories << category;
        }
    }
    items.push_back(row(QStringLiteral("FAQ"), TYPE_SYSTEM, ScreensNames::FAQ_SCREEN));
    _rowCategories << nullptr;
    if (_loggedIn)
        items.push_back(row(QStringLiteral("Logout"), TYPE_SYSTEM, LOGOUT_ID));
    else
        items.push_back(row(QStringLiteral("Login"), TYPE_SYSTEM, ScreensNames::LOGIN_SCREEN));
    _rowCategories << nullptr;
    // Replacing the provider can change the selection, which must not pass for a tap.
    _quiet = true;
    _list->setDataProvider(std::make_shared<ui::ListCollection>(std::move(items)));
    _quiet = false;
    // The new rows are highlighted by current screen, so a category highlight is lost;
    // setSelectedCategory() has to follow a rebuild to bring it back.
    setupCurrentScreen(_currentScreen);
}

void SideMenu::selectQuietly(int index)
{
    _quiet = true;
    _list->setSelectedIndex(index);
    _quiet = false;
}

void SideMenu::setupCategories(const CategoryVOListPtr& categories)
{
    _categories = categories;
    rebuildRows();
}

void SideMenu::setupLoggedInStatus(bool loggedIn)
{
    _loggedIn = loggedIn;
    rebuildRows();
}

// Remembers the name even when no row carries it, so a later rebuild can find it; until then -1
// clears the highlight.
void SideMenu::setupCurrentScreen(const QString& screenName)
{
    _currentScreen = screenName;
    const auto all = rows();
    int index = -1;
    for (int i = 0; i < all.size(); ++i) {
        if (all[i].value(QStringLiteral("id")).toString() == screenName) {
            index = i;
            break;
        }
    }
    selectQuietly(index);
}

void SideMenu::setSelectedCategory(const CategoryVOPtr& currentCategory)
{
    int index = -1;
    if (currentCategory) {
        // Row 0 is Home and has no category. The match is by id, so another object for the same
        // category is found too.
        for (int i = 1; i < _rowCategories.size(); ++i) {
            if (_rowCategories[i] && _rowCategories[i]->id() == currentCategory->id()) {
                index = i;
                break;
            }
        }
    }
    selectQuietly(index);
}

void SideMenu::onSelection()
{
    if (_quiet)
        return;
    const int index = _list->selectedIndex();
    const auto all = rows();
    if (index < 0 || index >= all.size())
        return;
    const QVariantMap chosen = all[index];
    const QString id = chosen.value(QStringLiteral("id")).toString();
    if (chosen.value(QStringLiteral("type")).toString() == TYPE_CATEGORY) {
        raise(SideMenuEvent::CHANGE_CATEGORY, _rowCategories.value(index));
    } else if (id == ScreensNames::FAQ_SCREEN || id == ScreensNames::LOGIN_SCREEN) {
        raise(SideMenuEvent::CHANGE_SCREEN, {}, id);
    } else if (id == LOGOUT_ID) {
        raise(SideMenuEvent::LOGOUT);
    } else if (id == ScreensNames::HOME_SCREEN) {
        // Home does not stay highlighted by the tap. The row is cleared before the event goes out,
        // so a highlight set by a listener is not undone.
        selectQuietly(-1);
        raise(SideMenuEvent::CHANGE_SCREEN, {}, id);
    }
}

void SideMenu::raise(const QString& type, const CategoryVOPtr& category, const QString& screen)
{
    auto e = std::make_shared<SideMenuEvent>(type, false, screen);
    e->category = category;
    dispatchEvent(e);
}

void SideMenu::show()
{
    if (_opened)
        return;
    auto self = std::static_pointer_cast<SideMenu>(shared_from_this());
    auto& animator = animation::Animator::shared();
    // Drops a slide still running, or two tweens would pull x in different directions.
    animator.removeTweens(self);
    _opened = true;
    std::vector<SideMenuItemRenderer*> holding(_renderers.begin(), _renderers.end());
    // Sorted by row, so the delays grow down the list: 0.16, 0.20, 0.24 and so on.
    std::sort(holding.begin(), holding.end(), [](auto* a, auto* b) { return a->index() < b->index(); });
    for (size_t k = 0; k < holding.size(); ++k)
        holding[k]->animateShow(static_cast<double>(k) * 0.04 + 0.16);
    animator.tween(self, SLIDE_TIME).to(props::x, 0).easing(animation::easing::cubicOut()).start();
    raise(SideMenuEvent::CHANGE_VIEW);
}

void SideMenu::hide()
{
    if (!_opened)
        return;
    auto self = std::static_pointer_cast<SideMenu>(shared_from_this());
    auto& animator = animation::Animator::shared();
    animator.removeTweens(self);
    // Flips when the slide starts, not when it ends, so toggle() during the slide turns it round.
    _opened = false;
    for (auto* renderer : std::as_const(_renderers))
        renderer->animateClose();
    // Waits CLOSE_DELAY so the rows' closing animation gets a head start, then slides left by the
    // whole pixels of its width: 1080.5 gives -1080.
    animator.tween(self, SLIDE_TIME)
        .to(props::x, -std::trunc(width()))
        .delay(CLOSE_DELAY)
        .easing(animation::easing::cubicOut())
        .start();
    raise(SideMenuEvent::CHANGE_VIEW);
}

void SideMenu::toggle()
{
    if (_opened)
        hide();
    else
        show();
}

} // namespace dravik
