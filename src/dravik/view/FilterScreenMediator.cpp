/*
 * Moves choices between the model, the pop-up's controls and a FilterVO. Setup fills both pickers
 * from the lists the model holds by then and starts recording picks; later list events run
 * dataCheck, which refills both pickers once both lists exist. Filling goes through fillRows,
 * which keeps a row list parallel to the picker, so that picked can turn a selected index back
 * into a record. The filter button reads the controls and sends the result with a screen request.
 */
#include "dravik/view/FilterScreenMediator.h"

#include "dravik/controller/event/InventoryEvent.h"
#include "dravik/controller/event/PopupEvent.h"
#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/view/consts/ScreensNames.h"

namespace dravik {

using platform::mvc::EventPtr;
using platform::ui::ListItem;
using platform::ui::PickerList;

namespace {

const QString FILTER_TITLE = QStringLiteral("Filter");

// Fills a picker with "Any" and the records; selects the user's pick when its record (by id) is
// still listed, "Any" when it is gone, and otherwise the preferred record of the current filter.
template <class Record>
void fillRows(PickerList& picker, QList<std::shared_ptr<Record>>& rows, std::shared_ptr<Record> any,
              const QList<std::shared_ptr<Record>>& records, const std::shared_ptr<Record>& userPick,
              const std::shared_ptr<Record>& preferred)
{
    rows.clear();
    // Row 0 is "Any" and the records follow. The picker gets its items in this same order, so a
    // picker index is also an index into rows; picked relies on that.
    rows.append(std::move(any));
    for (const auto& record : records)
        rows.append(record);
    std::vector<ListItem> items;
    for (const auto& record : rows)
        items.push_back(ListItem::fromMap({ { QStringLiteral("title"), record->title() },
                                           { QStringLiteral("id"), record->id() } }));
    // A user pick of "Any" is virtual but not null, so it still beats the preferred record and
    // leaves row 0 selected. With records A and B and a pick of B, the rows are Any, A, B and the
    // search stops at i = 2; with B gone, selected stays 0.
    const std::shared_ptr<Record> wanted = userPick ? userPick : preferred;
    int selected = 0;
    if (wanted && !wanted->isVirtual) {
        for (qsizetype i = 1; i < rows.size(); ++i)
            if (rows.at(i)->id() == wanted->id()) {
                selected = int(i);
                break;
            }
    }
    picker.setDataProvider(std::make_shared<platform::ui::ListCollection>(std::move(items)));
    picker.setSelectedIndex(selected);
}

// Gives null without a picker, without a selection (a negative index) and before the first
// filling, while rows is still empty.
template <class Record>
std::shared_ptr<Record> picked(const PickerList* picker, const QList<std::shared_ptr<Record>>& rows)
{
    if (!picker)
        return nullptr;
    const int index = picker->selectedIndex();
    return index >= 0 && index < rows.size() ? rows.at(index) : nullptr;
}

} // namespace

FilterScreenMediator::FilterScreenMediator(platform::mvc::Injector& injector, std::shared_ptr<FilterScreen> view)
    : Mediator(injector)
    , _view(std::move(view))
    , _inventory(injector.getInstance<InventoryModel>())
    , _config(injector.getInstance<ConfigModel>())
{
}

void FilterScreenMediator::listenToButton(const platform::ui::ButtonPtr& button, std::function<void()> action)
{
    const auto id = button->addEventListener(platform::display::Event::TRIGGERED,
        guarded([action = std::move(action)](const EventPtr&) { action(); }));
    std::weak_ptr<platform::ui::Button> weak = button;
    onTeardown([weak, id] {
        if (auto b = weak.lock())
            b->removeEventListener(platform::display::Event::TRIGGERED, id);
    });
}

void FilterScreenMediator::initialize()
{
    addContextListener(InventoryEvent::CATEGORIES_UPDATED, [this](const EventPtr&) { dataCheck(); });
    addContextListener(InventoryEvent::BRANDS_UPDATED, [this](const EventPtr&) { dataCheck(); });
    _view->initializeNow();
    listenToButton(_view->closeButton(),
                   [this] { dispatch(std::make_shared<PopupEvent>(PopupEvent::CLOSE_POPUP)); });
    listenToButton(_view->filterButton(), [this] { apply(); });
    _view->layoutChildren(_config->activeFilters());
    if (const PriceSliderPtr& slider = _view->priceSlider()) {
        const PriceRangeVOPtr& current = _inventory->currentPrice();
        slider->setValue(current ? current->clone() : _config->priceFilters()->clone());
        slider->setMinimum(_config->priceFilters()->minimum);
        slider->setMaximum(_config->priceFilters()->maximum);
    }
    fillBrandPicker();
    fillCategoryPicker();
    listenToPicks();
    // When both lists were loaded before the pop-up opened, no list event need follow; this call
    // then takes the preloader away.
    dataCheck();
}

// A choice the user makes is kept over later fillings.
void FilterScreenMediator::listenToPicks()
{
    // rows refers to the member _brands or _categories, so the handler may still write to it after
    // this method has returned. The handler also holds the picker it listens to; its removal at
    // teardown ends that cycle.
    auto follow = [this](const std::shared_ptr<PickerList>& picker, auto& rows) {
        if (!picker)
            return;
        const auto id = picker->addEventListener(platform::display::Event::CHANGE, guarded([picker, &rows](const EventPtr&) {
            if (!rows.filling)
                rows.userPick = picked(picker.get(), rows.records);
        }));
        std::weak_ptr<PickerList> weak = picker;
        onTeardown([weak, id] {
            if (auto p = weak.lock())
                p->removeEventListener(platform::display::Event::CHANGE, id);
        });
    };
    follow(_view->brandPicker(), _brands);
    follow(_view->categoryPicker(), _categories);
}

void FilterScreenMediator::fillBrandPicker()
{
    const auto& picker = _view->brandPicker();
    const BrandVOListPtr& brands = _inventory->brands();
    if (!picker || !brands)
        return;
    const BrandVOListPtr current = _inventory->currentBrands();
    const BrandVOPtr preferred = current && !current->isEmpty() ? current->first() : nullptr;
    // A CHANGE raised while code sets the rows and the index is no choice of the user's. Without
    // the flag the preselected brand would be stored as userPick and outrank the current filter at
    // later fillings.
    _brands.filling = true;
    fillRows<BrandVO>(*picker, _brands.records, BrandVO::generateBrandAny(), *brands, _brands.userPick, preferred);
    _brands.filling = false;
}

void FilterScreenMediator::fillCategoryPicker()
{
    const auto& picker = _view->categoryPicker();
    const CategoryVOListPtr categories = _inventory->categories();
    if (!picker || !categories)
        return;
    // fillRows puts its own "Any" in front, so the model's virtual categories are left out to
    // avoid a second such row. Null entries go too, as fillRows dereferences each record.
    CategoryVOList real;
    for (const CategoryVOPtr& category : *categories)
        if (category && !category->isVirtual)
            real.append(category);
    const CategoryVOListPtr current = _inventory->currentCategories();
    const CategoryVOPtr preferred = current && !current->isEmpty() ? current->first() : nullptr;
    _categories.filling = true;
    fillRows<CategoryVO>(*picker, _categories.records, CategoryVO::generateCategoryAny(), real, _categories.userPick,
                         preferred);
    _categories.filling = false;
}

void FilterScreenMediator::dataCheck()
{
    // Either list may come first; until the other is there too, nothing is refilled here and the
    // preloader stays.
    if (!_inventory->categories() || !_inventory->brands())
        return;
    fillCategoryPicker();
    fillBrandPicker();
    _view->removePreloader();
}

void FilterScreenMediator::apply()
{
    dispatch(std::make_shared<PopupEvent>(PopupEvent::CLOSE_POPUP));
    auto filter = std::make_shared<FilterVO>();
    if (const PriceSliderPtr& slider = _view->priceSlider())
        filter->price = slider->value();
    // "Any" leaves its field unset instead of sending a virtual record: with "Any" as brand and
    // category C picked, brands is not assigned and categories holds just C.
    if (const BrandVOPtr brand = picked(_view->brandPicker().get(), _brands.records); brand && !brand->isVirtual)
        filter->brands = std::make_shared<BrandVOList>(BrandVOList { brand });
    if (const CategoryVOPtr category = picked(_view->categoryPicker().get(), _categories.records);
        category && !category->isVirtual)
        filter->categories = std::make_shared<CategoryVOList>(CategoryVOList { category });
    auto show = std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::CATEGORY_SCREEN, FILTER_TITLE);
    show->filterVO = filter;
    show->showFilterHeader = true;
    dispatch(show);
}

} // namespace dravik
