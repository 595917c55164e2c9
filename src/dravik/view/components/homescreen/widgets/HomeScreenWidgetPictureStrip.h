#pragma once

#include "dravik/view/components/CachedImageLoader.h"
#include "dravik/view/components/Preloader.h"
#include "dravik/view/components/common/TriggerableItemRenderer.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidget.h"
#include "dravik/view/components/homescreen/widgets/PictureEntry.h"
#include "platform/ui/List.h"
#include "platform/ui/PageIndicator.h"

#include <QJsonArray>

namespace dravik {

// One page of a picture strip: a picture entry at the size the stage width asks for, as wide as
// the screen, with a spinner until its first picture has come. It reports the picture's height
// (a bubbling event of sizeChangedType() with the height as data): at once when the entry gives
// the picture's size, and again when the picture has loaded.
class HomeScreenWidgetPictureRenderer : public TriggerableItemRenderer {
public:
    HomeScreenWidgetPictureRenderer();

    const CachedImageLoaderPtr& imageLoader() const { return _picture; }
    bool hasSpinner() const { return _spinner != nullptr; }
    QJsonValue entry() const;

protected:
    virtual QString sizeChangedType() const = 0;
    void initialize() override;
    void draw() override;
    void itemLost() override;
    platform::ui::LayoutResult layoutItems(const platform::ui::ViewPortBounds& bounds) override;

private:
    void showEntry();
    void report(double height);
    void removeSpinner();

    CachedImageLoaderPtr _picture;
    QueuedPicture _queued;
    PreloaderPtr _spinner;
    const void* _shownEntry = nullptr;
};

// A title over a strip of large pictures paged sideways, with a page indicator below it when there
// are two or more. The strip takes the height its pages report, plus 20 px; a tap on any page
// raises the widget's own event with its whole record.
class HomeScreenWidgetPictureStrip : public HomeScreenWidget {
public:
    static inline const QString HOME_SCREEN_WIDGET_SPECIAL_OFFER_PAGE_INDICATOR
        = QStringLiteral("HOME_SCREEN_WIDGET_SPECIAL_OFFER_PAGE_INDICATOR");
    static constexpr double STRIP_MARGIN = 20;

    void setData(const HomePageWidgetVOPtr& widgetVO) override;
    const platform::ui::ListPtr& strip() const { return _strip; }
    // The height of what stands below the title before any picture has come: the strip, at the
    // height the last page that knows its picture's size reports (square without one), and the
    // indicator (indicatorHeight) below it when there are two pictures or more.
    static double contentHeightOf(const QJsonArray& pictures, double stageWidth, double indicatorHeight);
    // None with fewer than two pictures.
    const std::shared_ptr<platform::ui::PageIndicator>& pageIndicator() const { return _indicator; }

protected:
    void initialize() override;
    virtual QJsonArray picturesOf(const HomePageWidgetVOPtr& record) const = 0;
    virtual std::shared_ptr<HomeScreenWidgetPictureRenderer> makePage() const = 0;
    virtual QString sizeChangedType() const = 0;
    // Raises the widget's event for a tap on any of its pages.
    virtual void raiseTapped() = 0;
    // A strip of fewer than two pictures that cannot be moved at all.
    virtual bool locksFewPictures() const = 0;

private:
    void onScrollComplete();

    platform::ui::ListPtr _strip;
    std::shared_ptr<platform::ui::PageIndicator> _indicator;
    bool _syncingIndicator = false;
};

} // namespace dravik
