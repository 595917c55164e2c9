/*
 * Builds two look-alike pop-ups, ShareScreen and RequestCoupon, from one shared helper.
 * ShareColumn's constructor gives the group its layout and background, makes the controls and adds
 * them as children; each pop-up then copies the pointers into its own fields and lets the helper
 * go. The size waits for initialize(), since it is taken from the stage.
 */
#include "dravik/view/components/ShareScreen.h"

#include "dravik/theme/DravikTheme.h"
#include "dravik/theme/ItemBrowsingStyleNames.h"
#include "dravik/theme/OrderStyleNames.h"
#include "dravik/view/components/itemorder/OrderLayout.h"

#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"

namespace dravik {

using namespace platform;
using S = OrderStyleNames;

namespace {

// Close in the corner; then a column of the e-mail button, "or" and the Facebook buttons,
// centred, 10 % in from either side.
struct ShareColumn {
    ui::ButtonPtr close;
    ui::ButtonPtr email;
    ui::LabelPtr orLabel;
    ui::ButtonPtr facebook;

    // Takes a plain LayoutGroup because RequestCoupon is one, while ShareScreen is a PopUpBase.
    ShareColumn(ui::LayoutGroup& group, const QString& emailLabel, const QString& facebookLabel)
    {
        group.setLayout(std::make_shared<ui::AnchorLayout>());
        group.setBackgroundSkin(std::make_shared<display::Quad>(10, 10, ThemeColors::POPUP_BG_COLOR));
        close = std::make_shared<ui::Button>();
        close->setStyleName(FilterStyleNames::FILTER_POPUP_CLOSE_BUTTON_STYLE_NAME);
        // Only the top and right edges are anchored, so the button keeps its own size.
        close->setLayoutData(std::make_shared<ui::AnchorLayoutData>(
            DravikTheme::smallGutterSize, DravikTheme::smallGutterSize, std::nullopt, std::nullopt));
        email = button(emailLabel, S::SHARE_SCREEN_BUTTON_SHARE_STYLE_NAME);
        orLabel = std::make_shared<ui::Label>();
        orLabel->setText(QStringLiteral("or"));
        orLabel->setStyleName(S::CENTERED_LABEL_STYLE_NAME);
        orLabel->setTextAlign(ui::TextAlign::Center);
        facebook = button(facebookLabel, S::SHARE_SCREEN_BUTTON_FACEBOOK_STYLE_NAME);
        const double gap = DravikTheme::gridSize() / 4.0;
        // The column's middle (the "or") sits in the middle of the pop-up.
        auto orData = std::make_shared<ui::AnchorLayoutData>();
        // The other two controls hang from this label: the e-mail button ends one gap above it,
        // the Facebook button starts one gap below. Moving the label moves all three.
        orData->setVerticalCenter(0);
        orData->setHorizontalCenter(0);
        orData->setPercentWidth(80);
        orLabel->setLayoutData(orData);
        auto emailData = std::make_shared<ui::AnchorLayoutData>();
        emailData->setBottom(gap);
        emailData->setBottomAnchorDisplayObject(orLabel);
        emailData->setHorizontalCenter(0);
        emailData->setPercentWidth(80);
        email->setLayoutData(emailData);
        order_layout::below(*facebook, orLabel, gap, 80);
        group.addChild(email);
        group.addChild(orLabel);
        group.addChild(facebook);
        // Added last, so that it lies above the rest of the column.
        group.addChild(close);
    }

    static ui::ButtonPtr button(const QString& label, const QString& style)
    {
        auto b = std::make_shared<ui::Button>();
        b->setLabel(label);
        b->setStyleName(style);
        return b;
    }
};

void squareOnStage(ui::LayoutGroup& group)
{
    // The stage's width gives both sides: 640 wide makes a square of 576. Without a stage the size
    // is left alone.
    if (const auto* stage = group.stage())
        group.setSize(stage->stageWidth() * 0.9, stage->stageWidth() * 0.9);
}

} // namespace

ShareScreen::ShareScreen()
{
    ShareColumn column(*this, EMAIL_LABEL, FACEBOOK_LABEL);
    _closeButton = column.close;
    _emailButton = column.email;
    _or = column.orLabel;
    _facebookLoginButton = column.facebook;
    // The same button again, in the same place.
    _facebookShareButton = ShareColumn::button(FACEBOOK_LABEL, S::SHARE_SCREEN_BUTTON_FACEBOOK_STYLE_NAME);
    // The anchor, gap and width repeat those in ShareColumn; change them together or the two
    // Facebook buttons no longer coincide.
    order_layout::below(*_facebookShareButton, _or, DravikTheme::gridSize() / 4.0, 80);
    // Taking over the close button's index pushes that button up by one, so it stays on top.
    addChildAt(_facebookShareButton, getChildIndex(_closeButton.get()));
}

void ShareScreen::initialize()
{
    squareOnStage(*this);
}

RequestCoupon::RequestCoupon()
{
    ShareColumn column(*this, EMAIL_LABEL, FACEBOOK_LABEL);
    _closeButton = column.close;
    _emailButton = column.email;
    _or = column.orLabel;
    _facebookLoginButton = column.facebook;
}

void RequestCoupon::initialize()
{
    squareOnStage(*this);
}

} // namespace dravik
