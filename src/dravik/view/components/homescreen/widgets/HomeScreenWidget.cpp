#include "dravik/view/components/homescreen/widgets/HomeScreenWidget.h"

#include "platform/display/Stage.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"

namespace dravik {

using namespace platform;

HomeScreenWidget::HomeScreenWidget() = default;

void HomeScreenWidget::initialize()
{
    setLayout(std::make_shared<ui::AnchorLayout>());
    _label = std::make_shared<ui::TextBlockTextRenderer>();
    _label->setStyleName(HOME_PAGE_WIDGET_LABEL);
    auto place = std::make_shared<ui::AnchorLayoutData>();
    place->setTop(TITLE_TOP);
    place->setPercentWidth(100);
    _label->setLayoutData(place);
    addChild(_label);
    // The title takes its face and size from its style before any title is composed.
    _label->initializeNow();
}

void HomeScreenWidget::draw()
{
    // The layout measures the widget from its items' heights before it gives the title the new
    // width; a title still wrapped at an earlier width (a widget built before its screen had a
    // size) would keep the widget that tall for good.
    if (_label && explicitWidth() && _label->explicitWidth() != explicitWidth())
        _label->setWidth(*explicitWidth());
    LayoutGroup::draw();
}

void HomeScreenWidget::setData(const HomePageWidgetVOPtr& widgetVO)
{
    _data = widgetVO;
    setLabel(HomeScreenWidget::titleOf(widgetVO));
}

QList<HomePageWidgetLabelPartVO> HomeScreenWidget::titleOf(const HomePageWidgetVOPtr& widgetVO)
{
    return { HomePageWidgetLabelPartVO(widgetVO ? widgetVO->label() : QString(), TEXT_COLOR) };
}

void HomeScreenWidget::setPlace(PictureQueuePtr pictures, int index)
{
    _pictures = std::move(pictures);
    _placeIndex = index;
}

std::vector<ui::TextRun> HomeScreenWidget::titleRuns(
    const QList<HomePageWidgetLabelPartVO>& parts, const ui::ElementFormat& base)
{
    std::vector<ui::TextRun> runs;
    runs.reserve(parts.size());
    for (const auto& part : parts) {
        ui::ElementFormat format = base;
        format.color = static_cast<quint32>(part.color()) & 0xFFFFFF;
        runs.push_back({ part.text(), format });
    }
    return runs;
}

void HomeScreenWidget::setLabel(const QList<HomePageWidgetLabelPartVO>& parts)
{
    if (!_label)
        initializeNow();
    _label->setRuns(titleRuns(parts, _label->elementFormat()));
}

std::shared_ptr<ui::AnchorLayoutData> HomeScreenWidget::belowTitle() const
{
    auto place = std::make_shared<ui::AnchorLayoutData>();
    place->setTopAnchorDisplayObject(_label);
    place->setTop(CONTENT_GAP);
    place->setLeft(0);
    place->setPercentWidth(100);
    return place;
}

std::shared_ptr<ui::List> HomeScreenWidget::makeSidewaysStrip() const
{
    auto strip = std::make_shared<ui::List>();
    strip->setScrollBarDisplayMode(ui::Scroller::ScrollBarDisplayMode::None);
    strip->setHorizontalScrollPolicy(ui::Scroller::ScrollPolicy::Auto);
    strip->setVerticalScrollPolicy(ui::Scroller::ScrollPolicy::Off);
    strip->setIsSelectable(false);
    strip->setLayoutData(belowTitle());
    return strip;
}

double HomeScreenWidget::stageWidth() const
{
    return stage() ? stage()->stageWidth() : width();
}

} // namespace dravik
