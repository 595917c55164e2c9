#pragma once

#include "dravik/view/components/PopUpBase.h"
#include "dravik/view/components/controls/PriceSlider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerList.h"

#include <QStringList>

namespace dravik {

class Preloader;

// The filter pop-up: a price range, a brand and a category, and the "Filter" button that applies
// them. Its mediator adds the sections it is set up with and fills the pickers.
class FilterScreen : public PopUpBase {
public:
    static inline const QString FILTER_PRICE = QStringLiteral("FILTER_PRICE");
    static inline const QString FILTER_BRAND = QStringLiteral("FILTER_BRAND");
    static inline const QString FILTER_CATEGORY = QStringLiteral("FILTER_CATEGORY");
    static inline const QString TITLE = QStringLiteral("Filter jewellery by:");
    static inline const QString PRICE_TITLE = QStringLiteral("Price:");
    static inline const QString BRAND_TITLE = QStringLiteral("Brand name:");
    static inline const QString CATEGORY_TITLE = QStringLiteral("Category name:");
    static inline const QString APPLY_LABEL = QStringLiteral("Filter");
    // The rounding steps of the pop-up's prices, by digit count.
    static inline const QList<double> PRICE_STEPS { 1, 10, 100, 1000, 5000, 50000, 500000 };

    FilterScreen();
    ~FilterScreen() override;

    // Adds the sections named in ids, always in the order price, brand, category; the pickers and
    // the "Filter" button stay disabled until removePreloader().
    void layoutChildren(const QStringList& ids);
    void removePreloader();

    const platform::ui::ButtonPtr& closeButton() const { return _closeButton; }
    const platform::ui::ButtonPtr& filterButton() const { return _filterButton; }
    const PriceSliderPtr& priceSlider() const { return _priceSlider; }
    const std::shared_ptr<platform::ui::PickerList>& brandPicker() const { return _brandPicker; }
    const std::shared_ptr<platform::ui::PickerList>& categoryPicker() const { return _categoryPicker; }
    const std::shared_ptr<Preloader>& preloader() const { return _preloader; }

protected:
    void initialize() override;
    void draw() override;

private:
    // Puts a control under the one before, inset from the sides.
    void stack(const platform::display::DisplayObjectPtr& control, double gap, bool fullWidth);
    platform::ui::LabelPtr addTitle(const QString& text, double gap);
    std::shared_ptr<platform::ui::PickerList> addPicker();

    platform::ui::ButtonPtr _closeButton;
    platform::ui::LabelPtr _title;
    platform::ui::ButtonPtr _filterButton;
    PriceSliderPtr _priceSlider;
    std::shared_ptr<platform::ui::PickerList> _brandPicker;
    std::shared_ptr<platform::ui::PickerList> _categoryPicker;
    std::shared_ptr<Preloader> _preloader;
    platform::display::DisplayObjectPtr _last;
    bool _built = false;
};

using FilterScreenPtr = std::shared_ptr<FilterScreen>;

} // namespace dravik
