#pragma once

#include "dravik/model/ConfigModel.h"
#include "dravik/model/InventoryModel.h"
#include "dravik/view/components/FilterScreen.h"
#include "platform/mvc/Mediator.h"

namespace dravik {

// Sets the filter pop-up up from the current filter and the model's brands and categories, and
// applies it as a filtered request of the items screen. The slider edits a copy of the price
// range, so closing the pop-up changes nothing.
//
// A brand or category list that arrives again keeps the user's picks; a pick whose record is
// gone falls back to "Any".
class FilterScreenMediator : public platform::mvc::Mediator {
public:
    FilterScreenMediator(platform::mvc::Injector& injector, std::shared_ptr<FilterScreen> view);

    void initialize() override;

private:
    template <class Record>
    struct Rows {
        QList<std::shared_ptr<Record>> records;
        std::shared_ptr<Record> userPick;
        bool filling = false;
    };

    void fillBrandPicker();
    void fillCategoryPicker();
    void dataCheck();
    void apply();
    void listenToButton(const platform::ui::ButtonPtr& button, std::function<void()> action);
    void listenToPicks();

    std::shared_ptr<FilterScreen> _view;
    std::shared_ptr<InventoryModel> _inventory;
    std::shared_ptr<ConfigModel> _config;
    Rows<BrandVO> _brands;
    Rows<CategoryVO> _categories;
};

} // namespace dravik
