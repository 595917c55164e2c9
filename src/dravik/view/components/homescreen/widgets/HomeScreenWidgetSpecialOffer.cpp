/*
 * Two picture strip widgets that differ in the record type they accept. Each casts the general
 * record to its own type, takes the pictures from it, and supplies the page class and the tap
 * event. setData() hands the record to the strip first and then sets the title. A record of
 * another type yields no pictures and no tap event.
 */
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetSpecialOffer.h"

#include "dravik/model/vo/homepage/HomePageWidgetNewsVO.h"
#include "dravik/model/vo/homepage/HomePageWidgetSpecialOfferVO.h"
#include "dravik/util/JsonConvert.h"
#include "dravik/view/components/homescreen/RecordViewEvent.h"

namespace dravik {

// The blank belongs to the label part, so it stays even when no percentage follows, as with a
// discount of 0.
QList<HomePageWidgetLabelPartVO> HomeScreenWidgetSpecialOffer::titleParts(const QString& label, double discount)
{
    QList<HomePageWidgetLabelPartVO> parts { HomePageWidgetLabelPartVO(label + QLatin1Char(' '), TEXT_COLOR) };
    if (discount > 0)
        parts.append(HomePageWidgetLabelPartVO(JsonConvert::numberText(discount) + QLatin1Char('%'), ACCENT_COLOR));
    return parts;
}

QList<HomePageWidgetLabelPartVO> HomeScreenWidgetSpecialOffer::titleOf(const HomePageWidgetVOPtr& widgetVO)
{
    // The cast also fails on a null record, so null and other record types both get the base
    // title.
    if (auto record = std::dynamic_pointer_cast<HomePageWidgetSpecialOfferVO>(widgetVO))
        return titleParts(record->label(), record->discount());
    return HomeScreenWidget::titleOf(widgetVO);
}

void HomeScreenWidgetSpecialOffer::setData(const HomePageWidgetVOPtr& widgetVO)
{
    HomeScreenWidgetPictureStrip::setData(widgetVO);
    // titleOf() is static and so not virtual: base code cannot reach this class's version through
    // it. The label is therefore set here, after the base call.
    setLabel(titleOf(widgetVO));
}

QJsonArray HomeScreenWidgetSpecialOffer::picturesOfRecord(const HomePageWidgetVOPtr& record)
{
    auto offer = std::dynamic_pointer_cast<HomePageWidgetSpecialOfferVO>(record);
    return offer ? offer->pictures() : QJsonArray();
}

QJsonArray HomeScreenWidgetSpecialOffer::picturesOf(const HomePageWidgetVOPtr& record) const
{
    return picturesOfRecord(record);
}

// The page's SIZE_CHANGED must be the type this widget's sizeChangedType() returns, so a new page
// class means changing both.
std::shared_ptr<HomeScreenWidgetPictureRenderer> HomeScreenWidgetSpecialOffer::makePage() const
{
    return std::make_shared<HomeScreenWidgetSpecialOfferRenderer>();
}

void HomeScreenWidgetSpecialOffer::raiseTapped()
{
    if (auto record = std::dynamic_pointer_cast<HomePageWidgetSpecialOfferVO>(_data))
        raiseRecordEvent(*this, HOME_SCREEN_WIDGET_SPECIAL_OFFER_TRIGGERED, record);
}

QList<HomePageWidgetLabelPartVO> HomeScreenWidgetNews::titleOf(const HomePageWidgetVOPtr& widgetVO)
{
    // The label is read straight from the record, with no cast to the news type, so null has to be
    // turned away first.
    if (!widgetVO)
        return HomeScreenWidget::titleOf(widgetVO);
    return { HomePageWidgetLabelPartVO(widgetVO->label() + QLatin1Char(' '), TEXT_COLOR) };
}

void HomeScreenWidgetNews::setData(const HomePageWidgetVOPtr& widgetVO)
{
    HomeScreenWidgetPictureStrip::setData(widgetVO);
    setLabel(titleOf(widgetVO));
}

QJsonArray HomeScreenWidgetNews::picturesOfRecord(const HomePageWidgetVOPtr& record)
{
    auto news = std::dynamic_pointer_cast<HomePageWidgetNewsVO>(record);
    return news ? news->pictures() : QJsonArray();
}

QJsonArray HomeScreenWidgetNews::picturesOf(const HomePageWidgetVOPtr& record) const
{
    return picturesOfRecord(record);
}

std::shared_ptr<HomeScreenWidgetPictureRenderer> HomeScreenWidgetNews::makePage() const
{
    return std::make_shared<HomeScreenWidgetNewsRenderer>();
}

void HomeScreenWidgetNews::raiseTapped()
{
    if (auto record = std::dynamic_pointer_cast<HomePageWidgetNewsVO>(_data))
        raiseRecordEvent(*this, HOME_SCREEN_WIDGET_NEWS_TRIGGERED, record);
}

} // namespace dravik
