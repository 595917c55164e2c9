#pragma once

#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetPictureStrip.h"

namespace dravik {

class HomeScreenWidgetSpecialOfferRenderer : public HomeScreenWidgetPictureRenderer {
public:
    static inline const QString SIZE_CHANGED = QStringLiteral("HomeScreenWidgetSpecialOfferRenderer_SIZE_CHANGED");

protected:
    QString sizeChangedType() const override { return SIZE_CHANGED; }
};

// A special offer: its pictures under a title that names its discount; any picture follows the
// offer's one link.
class HomeScreenWidgetSpecialOffer : public HomeScreenWidgetPictureStrip {
public:
    static inline const QString HOME_SCREEN_WIDGET_SPECIAL_OFFER_TRIGGERED
        = QStringLiteral("HOME_SCREEN_WIDGET_SPECIAL_OFFER_TRIGGERED");

    void setData(const HomePageWidgetVOPtr& widgetVO) override;

    // The label and a blank, then "<discount>%" in the accent colour when the discount is above 0.
    static QList<HomePageWidgetLabelPartVO> titleParts(const QString& label, double discount);
    static QList<HomePageWidgetLabelPartVO> titleOf(const HomePageWidgetVOPtr& widgetVO);
    static QJsonArray picturesOfRecord(const HomePageWidgetVOPtr& record);

protected:
    QJsonArray picturesOf(const HomePageWidgetVOPtr& record) const override;
    std::shared_ptr<HomeScreenWidgetPictureRenderer> makePage() const override;
    QString sizeChangedType() const override { return HomeScreenWidgetSpecialOfferRenderer::SIZE_CHANGED; }
    void raiseTapped() override;
    bool locksFewPictures() const override { return false; }
};

class HomeScreenWidgetNewsRenderer : public HomeScreenWidgetPictureRenderer {
public:
    static inline const QString SIZE_CHANGED = QStringLiteral("HomeScreenWidgetNewsRenderer_SIZE_CHANGED");

protected:
    QString sizeChangedType() const override { return SIZE_CHANGED; }
};

// A news item: its pictures under its title; any picture opens the news screen on it.
class HomeScreenWidgetNews : public HomeScreenWidgetPictureStrip {
public:
    static inline const QString HOME_SCREEN_WIDGET_NEWS_TRIGGERED = QStringLiteral("HOME_SCREEN_WIDGET_NEWS_TRIGGERED");

    void setData(const HomePageWidgetVOPtr& widgetVO) override;
    // The label and a blank.
    static QList<HomePageWidgetLabelPartVO> titleOf(const HomePageWidgetVOPtr& widgetVO);
    static QJsonArray picturesOfRecord(const HomePageWidgetVOPtr& record);

protected:
    QJsonArray picturesOf(const HomePageWidgetVOPtr& record) const override;
    std::shared_ptr<HomeScreenWidgetPictureRenderer> makePage() const override;
    QString sizeChangedType() const override { return HomeScreenWidgetNewsRenderer::SIZE_CHANGED; }
    void raiseTapped() override;
    bool locksFewPictures() const override { return true; }
};

} // namespace dravik
