/*
 * Shows one news item as a scrolling column of picture strip, title and text. The constructor
 * configures the parts, initialize puts them in the column in reading order, and setData turns the
 * images into pages and fills the labels. Heights travel the other way: a page's bubbling event
 * reaches the strip, which resizes itself.
 */
#include "dravik/view/components/newsScreen/NewsScreen.h"

#include "dravik/theme/NewsScreenStyle.h"
#include "dravik/view/components/newsScreen/NewsPicRenderer.h"
#include "platform/display/Stage.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"
#include "platform/ui/LinearLayout.h"

#include <QJsonValue>

#include <cmath>

namespace dravik {

using namespace platform;

NewsScreen::NewsScreen()
{
    setLayout(std::make_shared<ui::AnchorLayout>());
    _scroller = std::make_shared<ui::ScrollContainer>();
    _scroller->setVerticalScrollPolicy(ui::Scroller::ScrollPolicy::On);
    _scroller->setHorizontalScrollPolicy(ui::Scroller::ScrollPolicy::Off);
    _scroller->setScrollBarDisplayMode(ui::Scroller::ScrollBarDisplayMode::None);
    auto column = std::make_shared<ui::VerticalLayout>();
    column->setHorizontalAlign(ui::HorizontalAlign::Justify);
    _scroller->setLayout(column);
    _scroller->setLayoutData(std::make_shared<ui::AnchorLayoutData>(0, 0, 0, 0));

    _strip = std::make_shared<ui::List>();
    _strip->setSnapToPages(true);
    _strip->setScrollBarDisplayMode(ui::Scroller::ScrollBarDisplayMode::None);
    _strip->setHorizontalScrollPolicy(ui::Scroller::ScrollPolicy::Auto);
    _strip->setVerticalScrollPolicy(ui::Scroller::ScrollPolicy::Off);
    _strip->setIsSelectable(false);
    auto pages = std::make_shared<ui::HorizontalLayout>();
    pages->setVerticalAlign(ui::VerticalAlign::Justify);
    _strip->setLayout(pages);
    _strip->setItemRendererFactory([this] {
        auto page = std::make_shared<NewsPicRenderer>();
        // A page as wide as the stage makes each snap of the strip move by one picture; without a
        // stage the screen's own width serves.
        page->setWidth(stage() ? stage()->stageWidth() : width());
        return page;
    });
    _strip->addEventListener<display::Event>(NewsPicRenderer::SIZE_CHANGED, [this](const std::shared_ptr<display::Event>& e) {
        const double height = e->data().toDouble();
        // A zero, negative or infinite height leaves the strip as it is; so does data that is no
        // number, which converts to 0.
        if (std::isfinite(height) && height > 0)
            _strip->setHeight(height);
    });

    _title = std::make_shared<ui::Label>();
    _title->setStyleName(NewsScreenStyle::NEWS_TITLE);
    _text = std::make_shared<ui::Label>();
    _text->setStyleName(NewsScreenStyle::NEWS_TEXT);
}

void NewsScreen::initialize()
{
    // The stage is not known during construction, so the height is set here. It is rounded down:
    // 1001 gives 500.
    _strip->setHeight(std::floor((stage() ? stage()->stageHeight() : height()) / 2));
    _scroller->addChild(_strip);
    _scroller->addChild(_title);
    _scroller->addChild(_text);
    addChild(_scroller);
}

void NewsScreen::setData(const NewsVOPtr& news)
{
    // The starting height must be in place before pages exist, since setting it later would
    // overwrite a height that a page had reported.
    initializeNow();
    std::vector<ui::ListItem> pages;
    if (news)
        for (const QJsonValue entry : news->images)
            pages.push_back(ui::ListItem::of(std::make_shared<QJsonValue>(entry)));
    _strip->setDataProvider(std::make_shared<ui::ListCollection>(std::move(pages)));
    _title->setText(news ? news->title : QString());
    _text->setText(news ? news->text : QString());
}

} // namespace dravik
