#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetSpecialOffer.h"

#include "dravik/model/vo/homepage/HomePageWidgetNewsVO.h"
#include "dravik/model/vo/homepage/HomePageWidgetSpecialOfferVO.h"
#include "dravik/util/JsonConvert.h"
#include "dravik/view/components/homescreen/RecordViewEvent.h"

namespace dravik {

QList<HomePageWidgetLabelPartVO> HomeScreenWidgetSpecialOffer::titleParts(const QString& label, double discount)
{
    QList<HomePageWidgetLabelPartVO> parts { HomePageWidgetLabelPartVO(label + QLatin1Char(' '), TEXT_COLOR) };
    if (discount > 0)
        parts.append(HomePageWidgetLabelPartVO(JsonConvert::numberText(discount) + QLatin1Char('%'), ACCENT_COLOR));
    return parts;
}

void HomeScreenWidgetSpecialOffer::setData(const HomePageWidgetVOPtr& widgetVO)
{
    HomeScreenWidgetPictureStrip::setData(widgetVO);
    if (auto record = std::dynamic_pointer_cast<HomePageWidgetSpecialOfferVO>(widgetVO))
        setLabel(titleParts(record->label(), record->discount()));
}

QJsonArray HomeScreenWidgetSpecialOffer::picturesOf(const HomePageWidgetVOPtr& record) const
{
    auto offer = std::dynamic_pointer_cast<HomePageWidgetSpecialOfferVO>(record);
    return offer ? offer->pictures() : QJsonArray();
}

std::shared_ptr<HomeScreenWidgetPictureRenderer> HomeScreenWidgetSpecialOffer::makePage() const
{
    return std::make_shared<HomeScreenWidgetSpecialOfferRenderer>();
}

void HomeScreenWidgetSpecialOffer::raiseTapped()
{
    if (auto record = std::dynamic_pointer_cast<HomePageWidgetSpecialOfferVO>(_data))
        raiseRecordEvent(*this, HOME_SCREEN_WIDGET_SPECIAL_OFFER_TRIGGERED, record);
}

void HomeScreenWidgetNews::setData(const HomePageWidgetVOPtr& widgetVO)
{
    HomeScreenWidgetPictureStrip::setData(widgetVO);
    if (widgetVO)
        setLabel({ HomePageWidgetLabelPartVO(widgetVO->label() + QLatin1Char(' '), TEXT_COLOR) });
}

QJsonArray HomeScreenWidgetNews::picturesOf(const HomePageWidgetVOPtr& record) const
{
    auto news = std::dynamic_pointer_cast<HomePageWidgetNewsVO>(record);
    return news ? news->pictures() : QJsonArray();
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
