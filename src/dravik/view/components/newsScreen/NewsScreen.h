#pragma once

#include "dravik/model/vo/NewsVO.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/List.h"
#include "platform/ui/ScrollContainer.h"

namespace dravik {

// One news item in full on a page that scrolls vertically: its pictures paged sideways, its title
// and its text. The strip starts at half the stage height and then takes the height its pages
// report, the last report winning.
class NewsScreen : public platform::ui::LayoutGroup {
public:
    NewsScreen();

    // No news (a link that names the screen before any news was chosen) leaves the page empty.
    void setData(const NewsVOPtr& news);

    const platform::ui::ListPtr& strip() const { return _strip; }
    const platform::ui::LabelPtr& titleLabel() const { return _title; }
    const platform::ui::LabelPtr& textLabel() const { return _text; }
    const std::shared_ptr<platform::ui::ScrollContainer>& scroller() const { return _scroller; }

protected:
    void initialize() override;

private:
    std::shared_ptr<platform::ui::ScrollContainer> _scroller;
    platform::ui::ListPtr _strip;
    platform::ui::LabelPtr _title;
    platform::ui::LabelPtr _text;
};

} // namespace dravik
