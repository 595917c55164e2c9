#pragma once

#include "dravik/model/vo/homepage/HomePageVO.h"
#include "dravik/view/components/Preloader.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidget.h"
#include "dravik/view/components/homescreen/widgets/PictureQueue.h"
#include "platform/ui/PageIndicator.h"
#include "platform/ui/ScrollContainer.h"

#include <limits>
#include <vector>

namespace dravik {

// The home page the shop's server defines: one widget view per record, in record order, each 20 px
// below the one before it, in a page that scrolls vertically. A spinner shows until the first
// page is set.
//
// The page is virtual: a widget view is made (and laid out, and asks for its pictures) only when
// it comes within one screen of the view; until then its place is as high as the view will be
// before its pictures come, so the page's height and every widget's place are right from the
// first frame. Views once made stay for the life of the page; those out of view are hidden, so a
// frame does not walk them. The pictures of the first views are asked for once the first frame
// has been drawn, in the order of the page.
class HomeScreen : public platform::ui::ScrollContainer {
public:
    static constexpr double WIDGET_GAP = 20;
    static constexpr double DECELERATION_RATE = 0.98;
    static inline const QString NO_VIEW_ERROR = QStringLiteral("There is no view for widget with type:");

    HomeScreen();

    void setData(const HomePageVOPtr& homePage);
    // Gives the record to every widget view whose record has that type.
    void updateWidget(const QString& widgetType, const HomePageWidgetVOPtr& widgetData);

    // The widget views made so far, in record order.
    std::vector<HomeScreenWidgetPtr> widgets() const;
    // Every place of the page (one per record with a view), made or not.
    int widgetCount() const { return static_cast<int>(_places.size()); }
    // The view of a place, or null while it is not made.
    HomeScreenWidgetPtr widgetAt(int index) const;
    const HomePageWidgetVOPtr& recordAt(int index) const;
    // A place's top and height in the page, as the last layout left them.
    double widgetTop(int index) const;
    double widgetHeight(int index) const;
    bool hasSpinner() const { return _spinner && _spinner->parent(); }
    const PreloaderPtr& spinner() const { return _spinner; }
    const PictureQueuePtr& pictureQueue() const { return _pictures; }

    // How far past the view, in view heights, widgets are made; infinity makes every one at once.
    double buildAhead() const { return _buildAhead; }
    void setBuildAhead(double screens);

    // The widget view of a record type, or null for a type without one.
    static HomeScreenWidgetPtr makeWidget(const QString& type);

    void render(platform::display::Painter& painter) override;
    void dispose() override;

protected:
    void initialize() override;
    void draw() override;
    platform::ui::LayoutResult layoutViewPort(const platform::ui::ViewPortBounds& bounds) override;
    void checkForChanges() override;
    void viewPortScrolled() override;

private:
    struct Place {
        HomePageWidgetVOPtr record;
        HomeScreenWidgetPtr view;
        double top = 0;
        double height = 0;
    };
    double across() const;
    double viewHeight() const;
    // The height a place's view has once made, before its pictures come.
    double estimatedHeight(const HomePageWidgetVOPtr& record, double width);
    // Makes the views of the places within reach of the view; true when it made any.
    bool buildInReach();
    bool hasUnbuiltInReach() const;
    void build(size_t index);
    // Puts every made view in its place at that width; gives the page's height.
    double placeAll(double width);
    void showInView();
    std::vector<double> viewSizes() const;

    PreloaderPtr _spinner;
    std::vector<Place> _places;
    PictureQueuePtr _pictures;
    bool _opening = false;
    double _buildAhead = 1;
    double _estimatedWidth = 0;
    std::vector<double> _lastSizes;
    // For measuring places not made yet: a title in the title style, a page indicator.
    std::shared_ptr<platform::ui::TextBlockTextRenderer> _titleMeasure;
    std::shared_ptr<platform::ui::PageIndicator> _indicatorMeasure;
};

} // namespace dravik
