#pragma once

#include "dravik/model/vo/homepage/HomePageWidgetLabelPartVO.h"
#include "dravik/model/vo/homepage/HomePageWidgetVO.h"
#include "dravik/view/components/homescreen/widgets/PictureQueue.h"
#include "platform/ui/LayoutData.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/List.h"
#include "platform/ui/TextRenderer.h"

#include <QList>

namespace dravik {

// The base of the five home page widgets: a record, and a title composed of coloured runs that
// spans the widget 10 px below its top. Subclasses put their content 10 px below the title
// (contentLayout()) and may compose another title in their setData.
class HomeScreenWidget : public platform::ui::LayoutGroup {
public:
    static inline const QString HOME_PAGE_WIDGET_LABEL = QStringLiteral("HOME_PAGE_WIDGET_LABEL");
    static constexpr quint32 TEXT_COLOR = 0x4D4D4D;
    static constexpr quint32 ACCENT_COLOR = 0x189EB0;
    static constexpr double TITLE_TOP = 10;
    static constexpr double CONTENT_GAP = 10;

    HomeScreenWidget();

    virtual void setData(const HomePageWidgetVOPtr& widgetVO);
    const HomePageWidgetVOPtr& getData() const { return _data; }

    // The title of a record: its label in the text colour (the widgets that differ say their own).
    static QList<HomePageWidgetLabelPartVO> titleOf(const HomePageWidgetVOPtr& widgetVO);
    // The runs a title of these parts is drawn in, on the title's format.
    static std::vector<platform::ui::TextRun> titleRuns(
        const QList<HomePageWidgetLabelPartVO>& parts, const platform::ui::ElementFormat& base);

    // The page the widget stands on: its place there and the queue its pictures are asked through.
    void setPlace(PictureQueuePtr pictures, int index);
    const PictureQueuePtr& pictureQueue() const { return _pictures; }
    int placeIndex() const { return _placeIndex; }
    const std::shared_ptr<platform::ui::TextBlockTextRenderer>& title() const { return _label; }

protected:
    void initialize() override;
    void draw() override;
    // Replaces the title by one run per part, each in the title's face and size and its own colour.
    void setLabel(const QList<HomePageWidgetLabelPartVO>& parts);
    // Layout data that puts a control below the title, across the widget.
    std::shared_ptr<platform::ui::AnchorLayoutData> belowTitle() const;
    // A list that scrolls sideways only, without a scroll bar or a selection, placed below the title.
    std::shared_ptr<platform::ui::List> makeSidewaysStrip() const;
    // The stage's width: the screen's (the root panel fills the stage).
    double stageWidth() const;

    std::shared_ptr<platform::ui::TextBlockTextRenderer> _label;
    HomePageWidgetVOPtr _data;

private:
    PictureQueuePtr _pictures;
    int _placeIndex = 0;
};

using HomeScreenWidgetPtr = std::shared_ptr<HomeScreenWidget>;

} // namespace dravik
