#include "dravik/theme/DravikTheme.h"
#include "dravik/theme/ItemBrowsingStyleNames.h"
#include "dravik/view/components/LoginScreen.h"
#include "dravik/view/components/SubmitEmail.h"
#include "dravik/view/components/controls/CustomPreloader.h"

#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"

#include <algorithm>

namespace dravik {

using namespace platform;

namespace {

std::shared_ptr<ui::AnchorLayout> anchored(ui::LayoutGroup& group)
{
    auto layout = std::make_shared<ui::AnchorLayout>();
    group.setLayout(layout);
    return layout;
}

// The cover goes on top of everything the form holds; it takes every touch meant for it.
display::DisplayObjectPtr cover(ui::LayoutGroup& group)
{
    auto preloader = std::make_shared<CustomPreloader>();
    group.addChild(preloader);
    return preloader;
}

void uncover(ui::LayoutGroup& group, display::DisplayObjectPtr& preloader)
{
    if (preloader)
        group.removeChild(preloader, true);
    preloader.reset();
}

} // namespace

LoginScreen::LoginScreen()
    : _form((anchored(*this), *this), DravikTheme::gridSize(), 10)
{
    setBackgroundSkin(std::make_shared<display::Quad>(10, 10, ThemeColors::PRIMARY_BACKGROUND_COLOR));
}

void LoginScreen::showPreloader()
{
    uncover(*this, _cover);
    _cover = cover(*this);
}

void LoginScreen::hidePreloader()
{
    uncover(*this, _cover);
}

SubmitEmail::SubmitEmail()
    : _closeButton((anchored(*this), std::make_shared<ui::Button>()))
    , _form(*this, 3 * DravikTheme::controlSize, 10)
{
    setBackgroundSkin(std::make_shared<display::Quad>(10, 10, ThemeColors::POPUP_BG_COLOR));
    _closeButton->setStyleName(FilterStyleNames::FILTER_POPUP_CLOSE_BUTTON_STYLE_NAME);
    _closeButton->setLayoutData(std::make_shared<ui::AnchorLayoutData>(
        DravikTheme::smallGutterSize, DravikTheme::smallGutterSize, std::nullopt, std::nullopt));
    addChild(_closeButton);
}

void SubmitEmail::initialize()
{
    if (const auto s = stage())
        setSize(s->stageWidth() * 0.9, s->stageHeight() * 0.8);
}

void SubmitEmail::draw()
{
    // The form's column sits in the middle of the room between the close button and the login
    // button, not at its top with the rest of a tall pop-up left empty.
    PopUpBase::draw();
    const double underClose = _closeButton->getBounds(this).bottom();
    if (_form.centreColumn(std::max<double>(underClose, 3 * DravikTheme::controlSize)))
        PopUpBase::draw();
}

void SubmitEmail::showPreloader()
{
    uncover(*this, _cover);
    _cover = cover(*this);
}

void SubmitEmail::hidePreloader()
{
    uncover(*this, _cover);
}

} // namespace dravik
