/*
 * Builds a widget whose title can carry a coloured discount and whose body is a plain column of
 * item rows. initialize() makes the empty column once, and setData() refills it for whatever
 * record comes next. contentHeightOf() gets the body's height from the record alone, so its row
 * count has to match the rows setData() adds.
 */
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetDiscount.h"

#include "dravik/model/vo/homepage/HomePageWidgetDiscountVO.h"
#include "dravik/util/JsonConvert.h"
#include "platform/ui/LinearLayout.h"

#include <cmath>

namespace dravik {

using namespace platform;

// The label is cut at the placeholders and the accent goes between the pieces: "Now %disc%off"
// with 20 gives "Now ", "-20% " and "off".
QList<HomePageWidgetLabelPartVO> HomeScreenWidgetDiscount::titleParts(const QString& label, double discount)
{
    if (!label.contains(PLACEHOLDER))
        return { HomePageWidgetLabelPartVO(label, TEXT_COLOR) };
    const QString accent = std::isnan(discount)
        ? QString()
        : QStringLiteral("-") + JsonConvert::numberText(discount) + QStringLiteral("% ");
    QList<HomePageWidgetLabelPartVO> parts;
    const QStringList texts = label.split(PLACEHOLDER);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0)
            parts.append(HomePageWidgetLabelPartVO(accent, ACCENT_COLOR));
        // A placeholder at the start or end of the label leaves an empty text here, which still
        // becomes a part.
        parts.append(HomePageWidgetLabelPartVO(texts.at(i), TEXT_COLOR));
    }
    return parts;
}

QList<HomePageWidgetLabelPartVO> HomeScreenWidgetDiscount::titleOf(const HomePageWidgetVOPtr& widgetVO)
{
    auto record = std::dynamic_pointer_cast<HomePageWidgetDiscountVO>(widgetVO);
    if (record && record->label().contains(PLACEHOLDER))
        return titleParts(record->label(), record->discount());
    return HomeScreenWidget::titleOf(widgetVO);
}

double HomeScreenWidgetDiscount::contentHeightOf(const HomePageWidgetVOPtr& widgetVO, double)
{
    auto record = std::dynamic_pointer_cast<HomePageWidgetDiscountVO>(widgetVO);
    // Another type of record, or one without items, counts no rows, just as setData() adds none
    // for it.
    const qsizetype rows = record && record->items() ? record->items()->size() : 0;
    return double(rows) * HomeScreenWidgetDiscountRenderer::rowHeight();
}

void HomeScreenWidgetDiscount::initialize()
{
    HomeScreenWidget::initialize();
    _rowGroup = std::make_shared<ui::LayoutGroup>();
    auto rows = std::make_shared<ui::VerticalLayout>();
    rows->setGap(0);
    rows->setHorizontalAlign(ui::HorizontalAlign::Justify);
    _rowGroup->setLayout(rows);
    _rowGroup->setLayoutData(belowTitle());
    addChild(_rowGroup);
}

void HomeScreenWidgetDiscount::setData(const HomePageWidgetVOPtr& widgetVO)
{
    HomeScreenWidget::setData(widgetVO);
    // A second record replaces the rows of the first.
    for (const auto& row : _rows)
        _rowGroup->removeChild(row, true);
    _rows.clear();
    // The title is set before the type check, so a record of another type still gets the base
    // class's title.
    setLabel(titleOf(widgetVO));
    auto record = std::dynamic_pointer_cast<HomePageWidgetDiscountVO>(widgetVO);
    if (!record)
        return;
    if (record->items()) {
        for (const auto& item : *record->items()) {
            auto row = std::make_shared<HomeScreenWidgetDiscountRenderer>();
            row->setItem(item);
            _rowGroup->addChild(row);
            _rows.push_back(row);
        }
    }
    // The column needs its width before it is validated, because the justified layout stretches
    // the rows to it.
    _rowGroup->setWidth(stageWidth());
    _rowGroup->validate();
}

} // namespace dravik
