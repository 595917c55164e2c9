#pragma once

#include "dravik/view/components/homescreen/widgets/HomeScreenWidget.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetDiscountRenderer.h"

#include <vector>

namespace dravik {

// A title that names a discount, and one discount row per item below it, all laid out at once.
class HomeScreenWidgetDiscount : public HomeScreenWidget {
public:
    static inline const QString PLACEHOLDER = QStringLiteral("%disc%");

    void setData(const HomePageWidgetVOPtr& widgetVO) override;
    const std::vector<std::shared_ptr<HomeScreenWidgetDiscountRenderer>>& rows() const { return _rows; }

    // The title's parts for a label and a discount: the grey texts between placeholders, and in
    // the place of every placeholder "-<discount>% " in the accent colour. A discount that is not a
    // number leaves the placeholder's place empty; a label without one is one grey part.
    static QList<HomePageWidgetLabelPartVO> titleParts(const QString& label, double discount);
    static QList<HomePageWidgetLabelPartVO> titleOf(const HomePageWidgetVOPtr& widgetVO);
    // The height of the rows below the title.
    static double contentHeightOf(const HomePageWidgetVOPtr& widgetVO, double stageWidth);

protected:
    void initialize() override;

private:
    std::shared_ptr<platform::ui::LayoutGroup> _rowGroup;
    std::vector<std::shared_ptr<HomeScreenWidgetDiscountRenderer>> _rows;
};

} // namespace dravik
