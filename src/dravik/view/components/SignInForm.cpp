/*
 * Builds the sign-in controls into a group that the caller supplies, and checks what was typed.
 * From the Facebook button down to the password each control is anchored to the one above, so
 * shifting the first shifts the whole column; centreColumn() relies on that. The login button is
 * anchored to the group's bottom instead and stays put.
 */
#include "dravik/view/components/SignInForm.h"

#include "dravik/theme/DravikTheme.h"
#include "dravik/theme/OrderStyleNames.h"
#include "dravik/view/components/itemorder/OrderLayout.h"

#include "platform/ui/TextEditor.h"
#include "platform/ui/LayoutData.h"
#include "platform/util/EmailValidator.h"

#include <algorithm>
#include <cmath>

namespace dravik {

using namespace platform;
using S = OrderStyleNames;

// The group must already have an anchor layout, as the controls are placed by anchor data alone.
SignInForm::SignInForm(ui::LayoutGroup& group, double top, double insetPercent)
{
    const double gap = DravikTheme::gridSize() / 3.0;
    // An inset of 10 on either side leaves a width of 80 percent.
    const double width = 100 - 2 * insetPercent;
    _facebookButton = std::make_shared<ui::Button>();
    _facebookButton->setLabel(FACEBOOK_LABEL);
    _facebookButton->setStyleName(S::SHARE_SCREEN_BUTTON_FACEBOOK_STYLE_NAME);
    order_layout::below(*_facebookButton, nullptr, top, width);
    group.addChild(_facebookButton);

    _or = std::make_shared<ui::Label>();
    _or->setText(OR_TEXT);
    _or->setStyleName(S::CENTERED_LABEL_SMALL_STYLE_NAME);
    _or->setTextAlign(ui::TextAlign::Center);
    order_layout::below(*_or, _facebookButton, gap, width);
    group.addChild(_or);

    // The lambda moves this on to each field it makes, so the order of the calls below is the
    // order on screen.
    display::DisplayObjectPtr above = _or;
    const auto input = [&](const QString& prompt) {
        auto field = std::make_shared<ValidationTextInput>();
        field->setPrompt(prompt);
        field->setStyleName(S::ITEM_ORDER_INPUT_STYLE_NAME);
        order_layout::below(*field, above, gap, width);
        order_layout::clearErrorOnFocus(field);
        group.addChild(field);
        above = field;
        return field;
    };
    _email = input(QStringLiteral("Email"));
    _name = input(QStringLiteral("Name"));
    _password = input(QStringLiteral("Password"));
    _password->setDisplayAsPassword(true);
    _password->textEditorProperties().autoCorrect = false;

    _loginButton = std::make_shared<ui::Button>();
    _loginButton->setLabel(LOGIN_LABEL);
    _loginButton->setStyleName(S::LOGIN_SCREEN_BUTTON_LOGIN_STYLE_NAME);
    _loginButton->setLayoutData(std::make_shared<ui::AnchorLayoutData>(std::nullopt, 0, 0, 0));
    group.addChild(_loginButton);
}

// Needs the positions of a finished layout. With `top` 100, a column 400 high and the login button
// at 700, the room is 600 and the column starts at 100 + (600 - 400) / 2 = 200. A column taller
// than the room starts at `top`.
bool SignInForm::centreColumn(double top)
{
    auto data = std::dynamic_pointer_cast<ui::AnchorLayoutData>(_facebookButton->layoutData());
    if (!data)
        return false;
    const double column = _password->y() + _password->height() - _facebookButton->y();
    const double room = _loginButton->y() - top;
    const double wanted = std::floor(top + std::max(0.0, (room - column) / 2));
    // A shift of less than a pixel counts as none, which spares the caller a second layout.
    if (data->top() && std::abs(*data->top() - wanted) < 1)
        return false;
    data->setTop(wanted);
    return true;
}

bool SignInForm::validateFields()
{
    // All checks run before any result is used, so one call marks every faulty field, not just the
    // first. It only sets errors; focusing a field clears them.
    const bool emailGiven = !_email->text().isEmpty();
    const bool nameGiven = !_name->text().isEmpty();
    const bool emailWellFormed = util::EmailValidator::isValid(_email->text());
    const bool passwordGiven = !_password->text().isEmpty();
    if (!emailGiven || !emailWellFormed)
        _email->setError(true);
    if (!nameGiven)
        _name->setError(true);
    if (!passwordGiven)
        _password->setError(true);
    return emailGiven && nameGiven && emailWellFormed && passwordGiven;
}

} // namespace dravik
