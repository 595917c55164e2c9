/*
 * Builds a pop-up as a vertical chain of anchored controls. initialize() makes the frame of close
 * button, title and apply button; layoutChildren() then hangs the requested sections below the
 * title and disables the pickers and the apply button under a centred spinner, and
 * removePreloader() lifts that state. The chain is held in _last, the control that the next one is
 * anchored to, so sections appear in the order they are stacked.
 */
#include "dravik/view/components/FilterScreen.h"

#include "dravik/theme/DravikTheme.h"
#include "dravik/theme/ItemBrowsingStyleNames.h"
#include "dravik/view/components/Preloader.h"

#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"

namespace dravik {

using namespace platform;
using S = FilterStyleNames;

namespace {
double sideInset()
{
    return 2 * DravikTheme::quarterGridSize;
}
}

FilterScreen::FilterScreen()
{
    setLayout(std::make_shared<ui::AnchorLayout>());
    setBackgroundSkin(std::make_shared<display::Quad>(100, 100, 0xFFFFFF));
}

FilterScreen::~FilterScreen() = default;

void FilterScreen::initialize()
{
    PopUpBase::initialize();
    // The frame is built once; a second pass would add another set of buttons and move _last back
    // to a new title.
    if (_built)
        return;
    _built = true;
    // Takes nine tenths of the stage each way: a 1000 by 2000 stage gives 900 by 1800.
    if (stage())
        setSize(0.9 * stage()->stageWidth(), 0.9 * stage()->stageHeight());

    _closeButton = std::make_shared<ui::Button>();
    _closeButton->styleNameList().add(S::FILTER_POPUP_CLOSE_BUTTON_STYLE_NAME);
    auto corner = std::make_shared<ui::AnchorLayoutData>();
    corner->setTop(DravikTheme::smallGutterSize);
    corner->setRight(DravikTheme::smallGutterSize);
    _closeButton->setLayoutData(corner);
    addChild(_closeButton);

    _title = std::make_shared<ui::Label>();
    _title->styleNameList().add(S::LEFT_LABEL_STYLE_NAME);
    _title->setText(TITLE);
    auto top = std::make_shared<ui::AnchorLayoutData>();
    top->setTop(DravikTheme::quarterGridSize + DravikTheme::controlSize);
    top->setLeft(sideInset());
    top->setRight(sideInset());
    _title->setLayoutData(top);
    addChild(_title);
    _last = _title;

    _filterButton = std::make_shared<ui::Button>();
    _filterButton->styleNameList().add(S::FILTER_APPLY_BUTTON_STYLE_NAME);
    _filterButton->setLabel(APPLY_LABEL);
    auto bottom = std::make_shared<ui::AnchorLayoutData>();
    bottom->setLeft(0);
    bottom->setRight(0);
    bottom->setBottom(0);
    _filterButton->setLayoutData(bottom);
    addChild(_filterButton);
}

// Anchors the control to _last and then makes it _last, so callers must stack from top to bottom.
// Without fullWidth only the left edge is pinned.
void FilterScreen::stack(const display::DisplayObjectPtr& control, double gap, bool fullWidth)
{
    auto place = std::make_shared<ui::AnchorLayoutData>();
    place->setTop(gap);
    place->setTopAnchorDisplayObject(_last);
    place->setLeft(sideInset());
    if (fullWidth)
        place->setRight(sideInset());
    if (auto c = std::dynamic_pointer_cast<ui::Control>(control))
        c->setLayoutData(place);
    addChild(control);
    _last = control;
}

ui::LabelPtr FilterScreen::addTitle(const QString& text, double gap)
{
    auto title = std::make_shared<ui::Label>();
    title->styleNameList().add(S::FILTER_TITLE_STYLE_NAME);
    title->setText(text);
    stack(title, gap, true);
    return title;
}

std::shared_ptr<ui::PickerList> FilterScreen::addPicker()
{
    auto picker = std::make_shared<ui::PickerList>();
    picker->styleNameList().add(S::FILTER_PICKER);
    stack(picker, DravikTheme::smallGutterSize, true);
    return picker;
}

void FilterScreen::layoutChildren(const QStringList& ids)
{
    // The title must already be in _last and the apply button must exist, so initialize() has to
    // run first.
    initializeNow();
    const double sectionGap = 1.5 * DravikTheme::quarterGridSize;
    // The slider's price labels hang below its track, about a thumb high.
    const double underSlider = sectionGap + 1.5 * DravikTheme::controlSize;
    if (ids.contains(FILTER_PRICE)) {
        addTitle(PRICE_TITLE, sectionGap);
        _priceSlider = std::make_shared<PriceSlider>();
        _priceSlider->setRoundTo(PRICE_STEPS);
        stack(_priceSlider, DravikTheme::quarterGridSize, true);
    }
    if (ids.contains(FILTER_BRAND)) {
        // A slider above needs the larger gap. With a quarter grid of 20 and a control size of 40,
        // sectionGap is 30 and underSlider is 90.
        addTitle(BRAND_TITLE, _priceSlider ? underSlider : sectionGap);
        _brandPicker = addPicker();
    }
    if (ids.contains(FILTER_CATEGORY)) {
        // Only a slider directly above matters: price and category without brand give underSlider,
        // while a brand picker in between brings the gap back to sectionGap.
        addTitle(CATEGORY_TITLE, _brandPicker || !_priceSlider ? sectionGap : underSlider);
        _categoryPicker = addPicker();
    }
    _preloader = std::make_shared<Preloader>();
    auto centre = std::make_shared<ui::AnchorLayoutData>();
    centre->setHorizontalCenter(0);
    centre->setVerticalCenter(0);
    _preloader->setLayoutData(centre);
    addChild(_preloader);
    for (const auto& picker : { _brandPicker, _categoryPicker })
        if (picker)
            picker->setIsEnabled(false);
    _filterButton->setIsEnabled(false);
}

// The pickers' drop-down icons stand at the right end of their buttons.
void FilterScreen::draw()
{
    PopUpBase::draw();
    for (const auto& picker : { _brandPicker, _categoryPicker }) {
        if (!picker || !picker->button())
            continue;
        const auto& button = picker->button();
        const auto icon = button->defaultIcon();
        if (!icon)
            continue;
        // A 300 wide button with a 20 wide icon and a left padding of 10 gets an offset of 270.
        // The setter is called only on a change, so a settled button is left alone.
        const double x = button->width() - icon->width() - button->paddingLeft();
        if (x != button->iconOffsetX())
            button->setIconOffsetX(x);
    }
}

void FilterScreen::removePreloader()
{
    // Can be called again, or before the sections exist, since each part is tested for null.
    if (_preloader) {
        removeChild(_preloader, true);
        _preloader.reset();
    }
    for (const auto& picker : { _brandPicker, _categoryPicker })
        if (picker)
            picker->setIsEnabled(true);
    if (_filterButton)
        _filterButton->setIsEnabled(true);
}

} // namespace dravik
