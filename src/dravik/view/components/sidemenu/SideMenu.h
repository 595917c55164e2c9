#pragma once

#include "dravik/model/vo/CategoryVO.h"
#include "dravik/view/components/sidemenu/SideMenuItemRenderer.h"
#include "dravik/view/components/sidemenu/SideProfile.h"

#include "platform/display/Quad.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/List.h"

#include <QSet>

namespace dravik {

// The sliding menu under the header: Home, one row per category, FAQ, and Login or Logout, with
// the profile block below the rows. Closed it lies off screen to the left. The row of the current
// screen or category is selected; choices go out as SideMenuEvents.
class SideMenu : public platform::ui::LayoutGroup {
    PARVEL_STYLE_SLOT(SideMenu)
public:
    static inline const QString SIDE_MENU_LIST_ITEM_RENDERER = QStringLiteral("SIDE_MENU_LIST_ITEM_RENDERER");
    static inline const QString SIDE_MENU_CONTAINER = QStringLiteral("SIDE_MENU_CONTAINER");
    static inline const QString TYPE_SYSTEM = QStringLiteral("System");
    static inline const QString TYPE_CATEGORY = QStringLiteral("Category");
    static constexpr double SLIDE_TIME = 0.4;
    static constexpr double CLOSE_DELAY = 0.1;

    SideMenu();
    ~SideMenu() override;

    void show();
    void hide();
    void toggle();
    bool isOpened() const { return _opened; }

    void setupCategories(const CategoryVOListPtr& categories);
    void setupLoggedInStatus(bool loggedIn);
    void setupCurrentScreen(const QString& screenName);
    // Selects the row of the category with that id, or none.
    void setSelectedCategory(const CategoryVOPtr& currentCategory);

    // The rows as shown: each a record with "title", "type", "id".
    QList<QVariantMap> rows() const;
    int selectedRow() const { return _list ? _list->selectedIndex() : -1; }
    const std::shared_ptr<platform::ui::List>& list() const { return _list; }
    const std::shared_ptr<SideProfile>& profile() const { return _profile; }
    const platform::ui::LayoutGroupPtr& container() const { return _container; }
    const std::shared_ptr<platform::display::Quad>& background() const { return _background; }
    int rendererCount() const { return static_cast<int>(_renderers.size()); }

protected:
    void initialize() override;
    void draw() override;

private:
    void rebuildRows();
    void selectQuietly(int index);
    void onSelection();
    void raise(const QString& type, const CategoryVOPtr& category = {}, const QString& screen = {});

    QString _currentScreen;
    CategoryVOListPtr _categories;
    // The category behind each row (none for the system rows).
    QList<CategoryVOPtr> _rowCategories;
    bool _loggedIn = false;
    bool _opened = false;
    bool _quiet = false;
    QSet<SideMenuItemRenderer*> _renderers;

    std::shared_ptr<platform::display::Quad> _background;
    platform::ui::LayoutGroupPtr _container;
    std::shared_ptr<platform::ui::List> _list;
    std::shared_ptr<SideProfile> _profile;
};

} // namespace dravik
