/*
 * Stacks the home page's widgets in one scrolling column and makes views only for those near the
 * visible part. Each record gets a place with an estimated height, which the measured height
 * replaces once its view is made. Drawing builds the views within reach and then restacks the
 * places; scrolling only shows or hides existing views and asks for another layout when an unbuilt
 * place comes within reach. The widgets share one picture queue per page, opened after the page
 * has first been rendered.
 */
#include "dravik/view/components/homescreen/HomeScreen.h"

#include "dravik/view/components/homescreen/CentredSpinner.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetCategories.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetDiscount.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetItemsList.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetSpecialOffer.h"
#include "platform/display/Stage.h"
#include "platform/logging/Log.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace dravik {

using namespace platform;

namespace li = ui::layout_items;

namespace {

// What the page knows of each kind of widget: how to make its view, and what its height is made
// of before the view exists.
struct Kind {
    QString type;
    HomeScreenWidgetPtr (*make)();
    // Gives the same title parts the view would show, so that the estimate wraps the same text.
    QList<HomePageWidgetLabelPartVO> (*titleOf)(const HomePageWidgetVOPtr&);
    // Height below the title at the given width. Only the picture strips use the indicator height;
    // the other kinds ignore it.
    double (*contentHeightOf)(const HomePageWidgetVOPtr&, double stageWidth, double indicatorHeight);
};

// The one table behind view making, height estimates and the check of incoming records: a type
// without an entry here gets no place on the page. It is built at the first call and kept.
const std::vector<Kind>& kinds()
{
    static const std::vector<Kind> all {
        { HomePageWidgetVO::WIDGET_ITEMS_LIST, [] { return HomeScreenWidgetPtr(std::make_shared<HomeScreenWidgetItemsList>()); },
            &HomeScreenWidget::titleOf,
            [](const HomePageWidgetVOPtr& r, double w, double) { return HomeScreenWidgetItemsList::contentHeightOf(r, w); } },
        { HomePageWidgetVO::WIDGET_DISCOUNT, [] { return HomeScreenWidgetPtr(std::make_shared<HomeScreenWidgetDiscount>()); },
            &HomeScreenWidgetDiscount::titleOf,
            [](const HomePageWidgetVOPtr& r, double w, double) { return HomeScreenWidgetDiscount::contentHeightOf(r, w); } },
        { HomePageWidgetVO::WIDGET_SPECIAL_OFFER,
            [] { return HomeScreenWidgetPtr(std::make_shared<HomeScreenWidgetSpecialOffer>()); },
            &HomeScreenWidgetSpecialOffer::titleOf,
            [](const HomePageWidgetVOPtr& r, double w, double indicator) {
                return HomeScreenWidgetPictureStrip::contentHeightOf(HomeScreenWidgetSpecialOffer::picturesOfRecord(r), w, indicator);
            } },
        { HomePageWidgetVO::WIDGET_NEWS, [] { return HomeScreenWidgetPtr(std::make_shared<HomeScreenWidgetNews>()); },
            &HomeScreenWidgetNews::titleOf,
            [](const HomePageWidgetVOPtr& r, double w, double indicator) {
                return HomeScreenWidgetPictureStrip::contentHeightOf(HomeScreenWidgetNews::picturesOfRecord(r), w, indicator);
            } },
        { HomePageWidgetVO::WIDGET_CATEGORIES,
            [] { return HomeScreenWidgetPtr(std::make_shared<HomeScreenWidgetCategories>()); }, &HomeScreenWidget::titleOf,
            [](const HomePageWidgetVOPtr& r, double w, double) { return HomeScreenWidgetCategories::contentHeightOf(r, w); } },
    };
    return all;
}

// Null for an unknown type; the callers turn that into no view, a height of 0 or a skipped record.
const Kind* kindOf(const QString& type)
{
    for (const Kind& kind : kinds())
        if (kind.type == type)
            return &kind;
    return nullptr;
}

// Rounds of making views within reach in one validation: a made view moves the places below it.
constexpr int MaxBuildRounds = 4;

} // namespace

HomeScreen::HomeScreen()
{
    setVerticalScrollPolicy(ScrollPolicy::Auto);
    setHorizontalScrollPolicy(ScrollPolicy::Off);
    setScrollBarDisplayMode(ScrollBarDisplayMode::None);
    setDecelerationRate(DECELERATION_RATE);
    // This layout serves the spinner only. Once there are places, layoutViewPort() stacks them
    // itself.
    setLayout(std::make_shared<ui::AnchorLayout>());
}

void HomeScreen::initialize()
{
    ScrollContainer::initialize();
    if (!_places.empty())
        return;
    _spinner = makeCentredSpinner();
    addChild(_spinner);
}

void HomeScreen::draw()
{
    // The page scrolls, so its layout has no height to centre in: the spinner is put in the
    // middle of the screen's own height.
    if (_spinner) {
        if (auto place = std::dynamic_pointer_cast<ui::AnchorLayoutData>(_spinner->layoutData())) {
            _spinner->validate();
            // With a view 800 high and a spinner of 50, the top is 375. The vertical centre is
            // then cleared so that the top alone decides the position.
            const double top = std::max(0.0, std::floor((viewHeight() - _spinner->height()) / 2));
            if (place->top() != top) {
                place->setVerticalCenter(std::nullopt);
                place->setTop(top);
            }
        }
    }
    // Building comes before the base class draws, so that new views are laid out in this same
    // drawing. The loop ends at the first round that makes nothing.
    for (int round = 0; round < MaxBuildRounds && buildInReach(); ++round) { }
    ScrollContainer::draw();
    showInView();
}

HomeScreenWidgetPtr HomeScreen::makeWidget(const QString& type)
{
    const Kind* kind = kindOf(type);
    return kind ? kind->make() : nullptr;
}

double HomeScreen::across() const
{
    // A screen the navigator has not sized yet will fill the stage; its widgets are built at that
    // width rather than at none.
    return width() > 0 ? width() : stage() ? stage()->stageWidth() : explicitWidth().value_or(0);
}

double HomeScreen::viewHeight() const
{
    // Uses the height set from outside, else the stage's, and the control's own height only when
    // there is no stage.
    return explicitHeight().value_or(stage() ? stage()->stageHeight() : height());
}

void HomeScreen::setBuildAhead(double screens)
{
    // A negative reach becomes 0, which builds just what is in view. Infinity is a valid setting
    // and builds the whole page.
    _buildAhead = std::max(0.0, screens);
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

// Adds up title offset, wrapped title, gap and content height without making the widget. The two
// measuring controls are made once and reused for later records. The record must not be null.
double HomeScreen::estimatedHeight(const HomePageWidgetVOPtr& record, double width)
{
    const Kind* kind = kindOf(record->type());
    if (!kind)
        return 0;
    if (!_titleMeasure) {
        _titleMeasure = std::make_shared<ui::TextBlockTextRenderer>();
        // The style has to be applied before the title runs are made, since they take their format
        // from elementFormat() below.
        _titleMeasure->setStyleName(HomeScreenWidget::HOME_PAGE_WIDGET_LABEL);
        _titleMeasure->initializeNow();
    }
    _titleMeasure->setRuns(HomeScreenWidget::titleRuns(kind->titleOf(record), _titleMeasure->elementFormat()));
    _titleMeasure->setWidth(width);
    _titleMeasure->validate();
    if (!_indicatorMeasure) {
        _indicatorMeasure = std::make_shared<ui::PageIndicator>();
        _indicatorMeasure->setStyleName(HomeScreenWidgetPictureStrip::HOME_SCREEN_WIDGET_SPECIAL_OFFER_PAGE_INDICATOR);
        // One indicator with two pages is measured once, and its height serves every estimate
        // whatever the record's own number of pictures.
        _indicatorMeasure->setPageCount(2);
        _indicatorMeasure->validate();
    }
    return HomeScreenWidget::TITLE_TOP + _titleMeasure->height() + HomeScreenWidget::CONTENT_GAP
        + kind->contentHeightOf(record, width, _indicatorMeasure->height());
}

// Replaces the whole page and scrolls back to the top. A null page leaves the screen empty,
// without a spinner.
void HomeScreen::setData(const HomePageVOPtr& homePage)
{
    // Runs initialize() now, so that the spinner it adds is there to be removed and cannot turn up
    // after the page.
    initializeNow();
    if (_spinner) {
        _spinner->removeFromParent(true);
        _spinner.reset();
    }
    for (const auto& place : _places)
        if (place.view)
            removeChild(place.view, true);
    _places.clear();
    _pictures.reset();
    // Lets render() schedule the opening of the new page's queue; left true, that queue would stay
    // closed.
    _opening = false;
    setVerticalScrollPosition(0);
    invalidate(INVALIDATION_FLAG_LAYOUT);
    if (!homePage)
        return;

    _pictures = std::make_shared<PictureQueue>();
    const double width = across();
    for (const auto& record : homePage->widgets()) {
        if (!kindOf(record->type())) {
            // The page parser refuses such records already; one that gets here is left out.
            platform::logging::Log::getLogger().error(NO_VIEW_ERROR + QLatin1Char(' ') + record->type());
            continue;
        }
        // The top of 0 is provisional: buildInReach() fills in the real one below.
        _places.push_back({ record, nullptr, 0, estimatedHeight(record, width) });
    }
    // Remembered so that placeAll() can tell when the estimates were made for another width.
    _estimatedWidth = width;
    for (int round = 0; round < MaxBuildRounds && buildInReach(); ++round) { }
}

// Makes the missing views between `from` and `to` and tells whether it made any. With a view of
// 800, a position of 1000 and a reach of 0.5, the range runs from 600 to 2200.
bool HomeScreen::buildInReach()
{
    if (_places.empty())
        return false;
    const double view = viewHeight();
    const double position = verticalScrollPosition();
    // Infinity gets its own case because a view height of 0 times infinity would give NaN, and
    // every comparison with it would fail.
    const bool everything = std::isinf(_buildAhead);
    const double from = everything ? -std::numeric_limits<double>::infinity() : position - view * _buildAhead;
    const double to = everything ? std::numeric_limits<double>::infinity() : position + view * (1 + _buildAhead);
    bool made = false;
    double y = 0;
    for (size_t i = 0; i < _places.size(); ++i) {
        Place& place = _places[i];
        place.top = y;
        if (!place.view && y < to && y + place.height >= from) {
            build(i);
            made = true;
        }
        // The height is read after build(), so the places below already follow the measured one:
        // an estimate of 300 that measures 340 moves the next top down by 40 in this same pass.
        y += place.height + WIDGET_GAP;
    }
    return made;
}

// Applies the range of buildInReach() to the tops already stored and makes nothing, so it can run
// at each scroll step.
bool HomeScreen::hasUnbuiltInReach() const
{
    if (_places.empty())
        return false;
    const double view = viewHeight();
    const double position = verticalScrollPosition();
    if (std::isinf(_buildAhead))
        return std::any_of(_places.begin(), _places.end(), [](const Place& p) { return !p.view; });
    const double from = position - view * _buildAhead;
    const double to = position + view * (1 + _buildAhead);
    for (const Place& place : _places) {
        // Tops grow down the page, so no later place can be in reach either.
        if (place.top >= to)
            break;
        if (!place.view && place.top + place.height >= from)
            return true;
    }
    return false;
}

void HomeScreen::build(size_t index)
{
    Place& place = _places[index];
    // Not null here: setData() gives places only to records whose type is in the table.
    place.view = makeWidget(place.record->type());
    place.view->setPlace(_pictures, int(index));
    place.view->setWidth(across());
    place.view->setY(place.top);
    // Views can be made out of page order, so the child index counts the views made above this
    // one. With places 0 and 3 made, place 2 goes in at index 1.
    int before = 0;
    for (size_t i = 0; i < index; ++i)
        before += _places[i].view ? 1 : 0;
    // Added first: the widget builds its controls, and its title its font, on the stage.
    addChildAt(place.view, before);
    place.view->setData(place.record);
    // The view is validated before it is measured, and its height then replaces the estimate.
    place.view->validate();
    place.height = li::height(place.view.get());
}

// Restacks every place and returns the height of the column. The gap goes before each place but
// the first, so none trails at the end: heights of 100 and 200 give 300 plus one gap.
double HomeScreen::placeAll(double width)
{
    if (width != _estimatedWidth) {
        // The screen got its size after its page: the places not made yet wrap their titles anew.
        for (Place& place : _places)
            if (!place.view)
                place.height = estimatedHeight(place.record, width);
        _estimatedWidth = width;
    }
    double y = 0;
    for (size_t i = 0; i < _places.size(); ++i) {
        Place& place = _places[i];
        if (i > 0)
            y += WIDGET_GAP;
        place.top = y;
        if (place.view) {
            // The width is set before the height is read, as a new width can change the height.
            li::setWidth(place.view.get(), width);
            li::moveTo(place.view.get(), 0, y);
            place.height = li::height(place.view.get());
        }
        y += place.height;
    }
    return y;
}

// Width and height of each made view as one flat list. A newly made view lengthens it, so a
// comparison notices that as well as a resize.
std::vector<double> HomeScreen::viewSizes() const
{
    std::vector<double> sizes;
    for (const Place& place : _places)
        if (place.view)
            sizes.insert(sizes.end(), { li::width(place.view.get()), li::height(place.view.get()) });
    return sizes;
}

ui::LayoutResult HomeScreen::layoutViewPort(const ui::ViewPortBounds& bounds)
{
    // While there are no places, the base class lays out the spinner.
    if (_places.empty())
        return ScrollContainer::layoutViewPort(bounds);
    const double width = bounds.explicitWidth.value_or(across());
    const double content = placeAll(width);
    ui::LayoutResult r;
    r.viewPortWidth = li::resolve(bounds.explicitWidth, width, bounds.minWidth, bounds.maxWidth);
    r.viewPortHeight = li::resolve(bounds.explicitHeight, content, bounds.minHeight, bounds.maxHeight);
    r.contentWidth = std::max(width, r.viewPortWidth);
    r.contentHeight = std::max(content, r.viewPortHeight);
    // The sizes this layout was based on; checkForChanges() compares against them.
    _lastSizes = viewSizes();
    return r;
}

void HomeScreen::checkForChanges()
{
    if (_places.empty()) {
        ScrollContainer::checkForChanges();
        return;
    }
    // A view that changed height moves the places below it.
    if (!isInvalid() && viewSizes() != _lastSizes)
        invalidate(INVALIDATION_FLAG_LAYOUT);
}

void HomeScreen::viewPortScrolled()
{
    ScrollContainer::viewPortScrolled();
    if (_places.empty())
        return;
    // Visibility follows at once from the stored tops, while building is left to the next drawing.
    showInView();
    if (hasUnbuiltInReach())
        invalidate(INVALIDATION_FLAG_LAYOUT);
}

void HomeScreen::showInView()
{
    const double view = viewHeight();
    const double position = verticalScrollPosition();
    for (const Place& place : _places) {
        if (!place.view)
            continue;
        // Both tests are strict: with a view of 800 at position 1000, a place ending at 1000 or
        // starting at 1800 is hidden.
        const bool inView = place.top < position + view && place.top + place.height > position;
        if (place.view->visible() != inView)
            place.view->setVisible(inView);
    }
}

void HomeScreen::render(display::Painter& painter)
{
    ScrollContainer::render(painter);
    // The page's first frame is drawn: its pictures are asked for once this frame is done.
    if (_pictures && !_pictures->isOpen() && !_opening) {
        // Set before the timer fires, so that further frames drawn in the meantime do not start
        // another.
        _opening = true;
        // A zero timer runs once control is back in the event loop. The weak pointer keeps the
        // timer from holding on to a queue whose page has been replaced or disposed of.
        QTimer::singleShot(0, [weak = std::weak_ptr<PictureQueue>(_pictures)] {
            if (const auto queue = weak.lock())
                queue->open();
        });
    }
}

void HomeScreen::dispose()
{
    ScrollContainer::dispose();
    _places.clear();
    _pictures.reset();
    // The measuring controls are never added as children, so they are disposed of here.
    if (_titleMeasure)
        _titleMeasure->dispose();
    if (_indicatorMeasure)
        _indicatorMeasure->dispose();
}

// Made views only, in page order; an index into this list is therefore not the place index that
// widgetAt() takes.
std::vector<HomeScreenWidgetPtr> HomeScreen::widgets() const
{
    std::vector<HomeScreenWidgetPtr> made;
    for (const Place& place : _places)
        if (place.view)
            made.push_back(place.view);
    return made;
}

// Null for an index out of range and also for a place whose view is not made yet.
HomeScreenWidgetPtr HomeScreen::widgetAt(int index) const
{
    return index >= 0 && index < widgetCount() ? _places[size_t(index)].view : nullptr;
}

const HomePageWidgetVOPtr& HomeScreen::recordAt(int index) const
{
    // The function returns a reference, so the empty result needs an object that outlives the
    // call.
    static const HomePageWidgetVOPtr none;
    return index >= 0 && index < widgetCount() ? _places[size_t(index)].record : none;
}

double HomeScreen::widgetTop(int index) const
{
    return index >= 0 && index < widgetCount() ? _places[size_t(index)].top : 0;
}

double HomeScreen::widgetHeight(int index) const
{
    // An estimate until the view is made, then the measured height.
    return index >= 0 && index < widgetCount() ? _places[size_t(index)].height : 0;
}

// Updates every place of the given type. With null data the records stay as they are, and only the
// views already made are passed the null.
void HomeScreen::updateWidget(const QString& widgetType, const HomePageWidgetVOPtr& widgetData)
{
    for (Place& place : _places) {
        if (!place.record || place.record->type() != widgetType)
            continue;
        if (widgetData)
            place.record = widgetData;
        if (place.view)
            place.view->setData(widgetData);
        else if (widgetData)
            place.height = estimatedHeight(widgetData, _estimatedWidth);
    }
    // Changed heights move the places below and can bring unbuilt ones within reach; the next
    // drawing handles both.
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

} // namespace dravik
