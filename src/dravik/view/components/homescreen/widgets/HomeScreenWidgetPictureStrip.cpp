/*
 * Shows pictures as full-width pages of a sideways strip whose height follows the pictures. A page
 * reads its entry when it draws and reports a height in a bubbling event, first from the entry if
 * that gives one and again when the picture has loaded. The strip takes its height from the latest
 * usable report. With two or more pictures a page indicator sits below, kept in step with the
 * strip in both directions. contentHeightOf() works out the height without building pages, so a
 * change to the reporting has to be made there too.
 */
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetPictureStrip.h"

#include "platform/display/Stage.h"
#include "platform/ui/LayoutData.h"
#include "platform/ui/LinearLayout.h"

#include <cmath>

namespace dravik {

using namespace platform;

HomeScreenWidgetPictureRenderer::HomeScreenWidgetPictureRenderer()
    : _picture(std::make_shared<CachedImageLoader>())
    , _queued(_picture)
{
    // The picture is validated before its height is read, so the report carries the size of what
    // has just loaded.
    _picture->addEventListener(display::Event::COMPLETE, [this](const mvc::EventPtr&) {
        removeSpinner();
        _picture->validate();
        report(_picture->height());
        invalidate(INVALIDATION_FLAG_LAYOUT);
    });
    // A picture that cannot be had leaves the page empty rather than spinning for ever.
    _picture->addEventListener(display::Event::IO_ERROR, [this](const mvc::EventPtr&) { removeSpinner(); });
}

void HomeScreenWidgetPictureRenderer::initialize()
{
    _spinner = std::make_shared<Preloader>();
    addChild(_spinner);
    addChild(_picture);
}

QJsonValue HomeScreenWidgetPictureRenderer::entry() const
{
    const auto value = data().as<QJsonValue>();
    return value ? *value : QJsonValue();
}

void HomeScreenWidgetPictureRenderer::removeSpinner()
{
    // Completion, failure and an unusable entry all lead here, so the spinner may already be gone.
    if (!_spinner)
        return;
    _spinner->removeFromParent(true);
    _spinner.reset();
}

void HomeScreenWidgetPictureRenderer::report(double height)
{
    dispatchEvent(std::make_shared<display::Event>(sizeChangedType(), true, QVariant(height)));
}

void HomeScreenWidgetPictureRenderer::showEntry()
{
    const void* shown = data().identity();
    // Entries are compared by identity, not content. A page that already shows this one neither
    // reports nor loads again.
    if (shown == _shownEntry)
        return;
    _shownEntry = shown;
    if (!data()) {
        _queued.clearSource();
        return;
    }
    const double width = stage() ? stage()->stageWidth() : 0;
    const auto choice = PictureEntry::choose(entry(), width);
    _picture->setWidth(width);
    if (choice.height) {
        _picture->setHeight(*choice.height);
        // A height known from the entry is reported before the picture arrives, so the strip need
        // not wait for the load.
        report(*choice.height);
    } else {
        // The loader may still have the height of an earlier entry; clearing it lets the picture's
        // own proportions decide.
        _picture->clearExplicitHeight();
    }
    if (choice.url.isEmpty()) {
        // No size the app can use: the empty page at once, no spinner waiting for nothing.
        _queued.clearSource();
        removeSpinner();
    } else
        _queued.setSource(*this, index(), QUrl(choice.url));
}

void HomeScreenWidgetPictureRenderer::draw()
{
    if (isInvalid(INVALIDATION_FLAG_DATA))
        showEntry();
    TriggerableItemRenderer::draw();
}

// A pooled page holds no picture: the cache may free it.
void HomeScreenWidgetPictureRenderer::itemLost()
{
    _queued.clearSource();
    // Without this a page given the same entry again would take it as already shown and stay
    // empty.
    _shownEntry = nullptr;
}

ui::LayoutResult HomeScreenWidgetPictureRenderer::layoutItems(const ui::ViewPortBounds& bounds)
{
    const double w = bounds.explicitWidth.value_or(stage() ? stage()->stageWidth() : 0);
    _picture->validate();
    const double h = bounds.explicitHeight.value_or(_picture->height());
    _picture->setPosition(0, 0);
    if (_spinner) {
        _spinner->validate();
        _spinner->setPosition((w - _spinner->width()) / 2, (h - _spinner->height()) / 2);
    }
    ui::LayoutResult r;
    r.viewPortWidth = r.contentWidth = w;
    r.viewPortHeight = r.contentHeight = h;
    return r;
}

// On a 1080 stage, take one entry that gives 500 and a second that gives no height but is held by
// the cache at 800 by 400. The first sets the strip to 500 plus the margin, the second to 540 plus
// the margin, and that stays; two pictures also add the indicator. With nothing reported the strip
// keeps the stage's width.
double HomeScreenWidgetPictureStrip::contentHeightOf(const QJsonArray& pictures, double stageWidth, double indicatorHeight)
{
    // Every page is made at once and reports in turn, the last report winning (see initialize()):
    // the size its entry gives, and a picture the cache holds at once, at the stage's width.
    double strip = stageWidth;
    const auto reported = [&](double height) {
        if (height != 0 && std::isfinite(height))
            strip = height + STRIP_MARGIN;
    };
    for (const QJsonValue entry : pictures) {
        const auto choice = PictureEntry::choose(entry, stageWidth);
        if (choice.height)
            reported(*choice.height);
        // A page's loader decodes at the picture's own size: a decode kept for a smaller box is
        // decoded again first, later.
        const QUrl url(choice.url);
        const QSize cached = url.isEmpty() || !TextureCache::shared().serves(url, QSize())
            ? QSize() : TextureCache::shared().originalSize(url);
        if (cached.width() > 0 && cached.height() > 0)
            reported(choice.height ? *choice.height : stageWidth * cached.height() / cached.width());
    }
    return strip + (pictures.size() >= 2 ? indicatorHeight : 0);
}

void HomeScreenWidgetPictureStrip::initialize()
{
    HomeScreenWidget::initialize();
    _strip = makeSidewaysStrip();
    _strip->setSnapToPages(true);
    auto pages = std::make_shared<ui::HorizontalLayout>();
    pages->setVerticalAlign(ui::VerticalAlign::Justify);
    _strip->setLayout(pages);
    _strip->setItemRendererFactory([this] {
        auto page = makePage();
        page->setWidth(stageWidth());
        return page;
    });
    // The strip is square until a page reports its height; contentHeightOf() starts from the same
    // value.
    _strip->setHeight(stageWidth());
    _strip->addEventListener(ui::List::ITEM_TRIGGERED, [this](const mvc::EventPtr&) { raiseTapped(); });
    _strip->addEventListener(ui::Scroller::SCROLL_COMPLETE, [this](const mvc::EventPtr&) { onScrollComplete(); });
    addEventListener<display::Event>(sizeChangedType(), [this](const std::shared_ptr<display::Event>& e) {
        e->stopPropagation();
        // A height of zero, NaN or infinity is ignored, and the strip keeps the one it has.
        const double height = e->data().toDouble();
        if (height != 0 && std::isfinite(height))
            _strip->setHeight(height + STRIP_MARGIN);
    });
    addChild(_strip);
}

void HomeScreenWidgetPictureStrip::setData(const HomePageWidgetVOPtr& widgetVO)
{
    HomeScreenWidget::setData(widgetVO);
    const QJsonArray pictures = picturesOf(widgetVO);
    std::vector<ui::ListItem> pages;
    // Wrapping gives each page its own value, so equal entries, or the same ones in a later
    // record, still count as new to showEntry().
    for (const QJsonValue entry : pictures)
        pages.push_back(ui::ListItem::of(std::make_shared<QJsonValue>(entry)));
    _strip->setDataProvider(std::make_shared<ui::ListCollection>(std::move(pages)));
    // A second record replaces the first: its own indicator, or none.
    if (_indicator) {
        removeChild(_indicator, true);
        _indicator.reset();
    }
    // An earlier record may have turned scrolling off or left the strip on a later page.
    _strip->setHorizontalScrollPolicy(ui::Scroller::ScrollPolicy::Auto);
    _strip->setHorizontalScrollPosition(0);
    if (pictures.size() >= 2) {
        _indicator = std::make_shared<ui::PageIndicator>();
        _indicator->setStyleName(HOME_SCREEN_WIDGET_SPECIAL_OFFER_PAGE_INDICATOR);
        _indicator->setPageCount(int(pictures.size()));
        auto place = std::make_shared<ui::AnchorLayoutData>();
        place->setTopAnchorDisplayObject(_strip);
        place->setTop(0);
        place->setHorizontalCenter(0);
        _indicator->setLayoutData(place);
        _indicator->addEventListener(display::Event::CHANGE, [this](const mvc::EventPtr&) {
            // Changes made by onScrollComplete() are skipped here, as the strip is already on that
            // page.
            if (!_syncingIndicator)
                _strip->scrollToPageIndex(_indicator->selectedIndex(), 0);
        });
        addChild(_indicator);
    } else if (locksFewPictures()) {
        // With one picture or none, locksFewPictures() decides whether the strip can still be
        // dragged.
        _strip->setHorizontalScrollPolicy(ui::Scroller::ScrollPolicy::Off);
    }
    // A widget already laid out places its new indicator below the strip.
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void HomeScreenWidgetPictureStrip::onScrollComplete()
{
    if (!_indicator)
        return;
    // The flag is up just around the call, to cover a CHANGE raised during setSelectedIndex()
    // itself.
    _syncingIndicator = true;
    _indicator->setSelectedIndex(_strip->horizontalPageIndex());
    _syncingIndicator = false;
}

} // namespace dravik
