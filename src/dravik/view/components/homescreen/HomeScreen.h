#pragma once

#include "dravik/model/vo/homepage/HomePageVO.h"
#include "dravik/view/components/Preloader.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidget.h"
#include "platform/ui/ScrollContainer.h"

#include <vector>

namespace dravik {

// The home page the shop's server defines: one widget view per record, in record order, each 20 px
// below the one before it, in a page that scrolls vertically. A spinner shows until the first
// page is set.
class HomeScreen : public platform::ui::ScrollContainer {
public:
    static constexpr double WIDGET_GAP = 20;
    static constexpr double DECELERATION_RATE = 0.98;
    static inline const QString NO_VIEW_ERROR = QStringLiteral("There is no view for widget with type:");

    HomeScreen();

    void setData(const HomePageVOPtr& homePage);
    // Gives the record to every widget view whose record has that type.
    void updateWidget(const QString& widgetType, const HomePageWidgetVOPtr& widgetData);

    const std::vector<HomeScreenWidgetPtr>& widgets() const { return _widgets; }
    bool hasSpinner() const { return _spinner && _spinner->parent(); }
    const PreloaderPtr& spinner() const { return _spinner; }

    // The widget view of a record type, or null for a type without one.
    static HomeScreenWidgetPtr makeWidget(const QString& type);

protected:
    void initialize() override;
    void draw() override;

private:
    PreloaderPtr _spinner;
    std::vector<HomeScreenWidgetPtr> _widgets;
};

} // namespace dravik
