/*
 * Fills the style providers with the named looks of the header, the side menu, the
 * filtered-results bar, the shared controls and the push alert, and defines the functions that
 * apply them. Registration only stores callables: a look reads its textures, formats and sizes
 * when a control is styled, not when it is registered. The callables keep a plain pointer to the
 * theme, so the theme must outlive their use. Small helpers in the unnamed namespace hold the
 * settings that several looks have in common, and the looks then differ in picture, size and touch
 * area.
 */
#include "dravik/theme/DravikTheme.h"

#include "dravik/view/components/AlertRoot.h"
#include "dravik/view/components/Preloader.h"
#include "dravik/view/components/controls/CustomPreloader.h"
#include "dravik/view/components/controls/Line.h"
#include "dravik/view/components/controls/RootHeader.h"
#include "dravik/view/components/sidemenu/ProfileButtons.h"
#include "dravik/view/components/sidemenu/ProfilePicture.h"
#include "dravik/view/components/sidemenu/SideMenu.h"
#include "dravik/view/components/sidemenu/SideProfile.h"

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/ui/Alert.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutData.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ListItemRenderer.h"

namespace dravik {

using namespace platform;
using ui::TextAlign;

namespace {

// Each call builds a new quad, so no two controls end up sharing one display object as their
// background. The alpha goes on the quad rather than on the control, which lets a panel be
// slightly see-through while its children stay opaque.
display::DisplayObjectPtr flat(quint32 color, double alpha = 1)
{
    auto quad = std::make_shared<display::Quad>(100, 100, color);
    quad->setAlpha(alpha);
    return quad;
}

// The properties are changed through a reference, so the values land in the label itself. An empty
// wrap leaves wordWrap as an earlier look set it, while false switches it off; the two are not the
// same for a label that is styled again. Padding is not touched here.
void text(ui::Label& label, const ui::ElementFormat& format, TextAlign align, std::optional<bool> wrap)
{
    auto& p = label.textRendererProperties();
    p.elementFormat = format;
    p.textAlign = align;
    if (wrap)
        p.wordWrap = *wrap;
}

// The icon of a header button, sized to the control size.
void headerIcon(ui::Button& button, const display::TexturePtr& texture, double iconOffsetX)
{
    // The shared helper puts a new ImageLoader on the button with controlSize as its minimum only.
    // The lines below add the maximum and the exact size, so a large texture cannot stretch the
    // header.
    DravikTheme::customButtonFromTexture(button, texture);
    if (auto icon = std::dynamic_pointer_cast<ui::ImageLoader>(button.defaultIcon())) {
        icon->setMaxWidth(DravikTheme::controlSize);
        icon->setMaxHeight(DravikTheme::controlSize);
        icon->setSize(DravikTheme::controlSize, DravikTheme::controlSize);
    }
    // Set on each call, even when it is 0, so that a button going from a shifted look to an
    // unshifted one loses the old shift.
    button.setIconOffsetX(iconOffsetX);
    button.setSize(DravikTheme::controlSize, DravikTheme::controlSize);
}

// A header button drawn by its picture alone.
void pictureButton(ui::Button& button, const display::TexturePtr& texture, double side, double touch)
{
    // The picture is the button's skin here, not its icon, so it takes the size of the button. The
    // touch minimum is passed apart from the side: with a controlSize of 60, the filter button is
    // drawn 60 wide but accepts touches over at least 120.
    button.setUpSkin(std::make_shared<display::Image>(texture));
    button.setIconOffsetX(0);
    button.setMinTouchWidth(touch);
    button.setMinTouchHeight(touch);
    button.setSize(side, side);
    button.setHorizontalAlign(ui::HorizontalAlign::Center);
    button.setVerticalAlign(ui::VerticalAlign::Middle);
}

// One of the profile block's white icons, 70 by 70 design pixels.
void profileIcon(ui::Button& button, const QString& textureName, double dsf)
{
    // A new loader is made for each button, since a display object can sit in one parent only. The
    // texture comes from the static getTexture, which needs no theme object and gives null while
    // the main atlas is not loaded. With a dsf of 0.5 the icon measures 35 by 35.
    auto icon = std::make_shared<ui::ImageLoader>();
    icon->setSource(DravikTheme::getTexture(textureName));
    icon->setSnapToPixels(true);
    icon->setColor(ThemeColors::COLOR_WHITE);
    icon->setSize(70 * dsf, 70 * dsf);
    button.setDefaultIcon(icon);
}

// Registers a style function of the theme for its control class.
template <class T>
auto styleOf(const DravikTheme* theme, void (DravikTheme::*style)(T&) const)
{
    // Both captures are copies of pointers, so the returned callable can be stored after this
    // function ends. T is deduced from the style function's own parameter, which ties the callable
    // to that control class.
    return [theme, style](T& control) { (theme->*style)(control); };
}

} // namespace

// Named styles of the navigation shell and the shared controls.
void DravikTheme::initializeShellStyles()
{
    // -- shared controls
    getStyleProviderForClass<CustomPreloader>().setDefault(styleOf(this, &DravikTheme::setCustomPreloaderStyles));

    // Only names are registered for image loaders, with no default, so a loader without one of
    // these names gets no look from this call.
    getStyleProviderForClass<ui::ImageLoader>()
        .set(Preloader::DIAMOND, styleOf(this, &DravikTheme::setDiamondStyles))
        .set(ProfilePicture::PROFILE_STUB, styleOf(this, &DravikTheme::setProfileStubStyle));

    // -- header
    getStyleProviderForClass<RootHeader>().setDefault([this](RootHeader& header) { setHeaderStyles(header); });
    // These names join the class default that initializeStyleProviders sets for buttons before it
    // calls this function. Where a name is written out as a literal, it has to match the string
    // carried by the control letter for letter; a mismatch compiles and simply leaves the look
    // unused.
    getStyleProviderForClass<ui::Button>()
        .set(RootHeader::MENU_BUTTON_STYLE_NAME, styleOf(this, &DravikTheme::setMenuButtonStyles))
        .set(RootHeader::MENU_BACK_BUTTON_STYLE_NAME, styleOf(this, &DravikTheme::setMenuBackButtonStyles))
        .set(RootHeader::HEADER_LOGO_STYLE_NAME, styleOf(this, &DravikTheme::setHeaderLogoStyles))
        .set(QStringLiteral("FILTER_BUTTON_STYLE_NAME"), styleOf(this, &DravikTheme::setFilterButtonStyles))
        .set(QStringLiteral("WISHLIST_BUTTON_STYLE_NAME"), styleOf(this, &DravikTheme::setWishListButtonStyles))
        // -- filtered-results bar
        .set(QStringLiteral("FILTER_HEADER_CLEAR_BUTTON"), styleOf(this, &DravikTheme::setFilterHeaderButtonStyles))
        // -- profile icons (made, not shown)
        .set(ProfileButtons::SIDEMENU_WISHLIST_ICON, styleOf(this, &DravikTheme::setSideMenuWishlistButtonStyles))
        .set(ProfileButtons::SIDEMENU_CART_ICON, styleOf(this, &DravikTheme::setSideMenuCartButtonStyles))
        .set(ProfileButtons::SIDEMENU_SETTINGS_ICON, styleOf(this, &DravikTheme::setSideMenuSettingsButtonStyles))
        .set(QStringLiteral("INFO_LABEL_STYLE_NAME"), styleOf(this, &DravikTheme::setInfoLabelButtonStyles));

    getStyleProviderForClass<Line>().set(Line::HEADER_SEPARATOR_STYLE_NAME,
                                         styleOf(this, &DravikTheme::setHeaderSeparatorStyles));

    getStyleProviderForClass<ui::LayoutGroup>()
        .set(QStringLiteral("FILTER_HEADER_CONTAINER"), styleOf(this, &DravikTheme::setFilterHeaderContainerStyles))
        .set(SideMenu::SIDE_MENU_CONTAINER, styleOf(this, &DravikTheme::setSideMenuStyles));

    getStyleProviderForClass<ui::Label>()
        .set(RootHeader::HEADER_TITLE_STYLE_NAME,
            [this](ui::Label& l) {
                // Same padding, format and alignment as the class look in setLabelStyles; the one
                // difference is that wrapping is off, which keeps the title on a single line.
                l.setPadding(smallGutterSize);
                text(l, _labelElementFormat, TextAlign::Left, false);
            })
        .set(QStringLiteral("FILTER_HEADER_LABEL"), styleOf(this, &DravikTheme::setFilterHeaderLabelStyles))
        .set(SideProfile::SIDEMENU_PROFILE_USERNAME, styleOf(this, &DravikTheme::setSideMenuProfileUsernameLabelStyles))
        .set(QStringLiteral("CENTERED_LABEL_STYLE_NAME"), styleOf(this, &DravikTheme::setCenteredLabelStyles))
        .set(QStringLiteral("CENTERED_LABEL_SMALL_STYLE_NAME"), styleOf(this, &DravikTheme::setCenteredLabelSmallStyles))
        .set(QStringLiteral("CENTERED_LABEL_SCREEN_STYLE_NAME"), styleOf(this, &DravikTheme::setCenteredLabelScreenStyles))
        .set(QStringLiteral("CENTERED_LABEL_SCREEN_SMALL_STYLE_NAME"),
             styleOf(this, &DravikTheme::setCenteredLabelScreenSmallStyles));

    getStyleProviderForClass<ui::TextBlockTextRenderer>().set(QStringLiteral("CENTERED_TEXT_STYLE_NAME"),
                                                              styleOf(this, &DravikTheme::setCenteredTextStyles));

    // -- side menu rows
    getStyleProviderForClass<ui::DefaultListItemRenderer>().set(
        SideMenu::SIDE_MENU_LIST_ITEM_RENDERER, styleOf(this, &DravikTheme::setSideMenuListItemRendererStyles));

    // -- alerts
    getStyleProviderForClass<ui::Alert>().set(AlertRoot::PUSH_NOTIFICATION_ALERT_STYLE_NAME,
                                              styleOf(this, &DravikTheme::setPushNotificationAlertStyles));
}

// -- shared controls

void DravikTheme::setCustomPreloaderStyles(CustomPreloader& cover) const
{
    // Runs again in full on each restyle up to the child check: the background and the layout are
    // replaced by new objects, and only the spinner is kept.
    cover.setBackgroundSkin(flat(PRIMARY_BACKGROUND_COLOR));
    cover.setAutoSizeMode(ui::LayoutGroup::AutoSizeMode::Stage);
    // The centring data given to the spinner below means something only to an anchor layout, so
    // this layout has to be in place for the spinner to be centred.
    cover.setLayout(std::make_shared<ui::AnchorLayout>());
    // Styles run again when the names change; the spinner is added once.
    for (int i = 0; i < cover.numChildren(); ++i) {
        // This return leaves the whole function, not just the loop. Any step added after the
        // spinner would therefore be skipped on every restyle.
        if (std::dynamic_pointer_cast<Preloader>(cover.getChildAt(i)))
            return;
    }
    auto spinner = std::make_shared<Preloader>();
    // The zeros are distances from the middle of the cover, not coordinates, so the spinner stays
    // centred when the stage changes size.
    auto centre = std::make_shared<ui::AnchorLayoutData>();
    centre->setHorizontalCenter(0);
    centre->setVerticalCenter(0);
    spinner->setLayoutData(centre);
    cover.addChild(spinner);
}

// The height is given as a minimum, so the loader may still grow with its picture, and the padding
// keeps the diamond off the edges.
void DravikTheme::setDiamondStyles(ui::ImageLoader& diamond) const
{
    diamond.setPadding(sixteenthGridSize());
    diamond.setMinHeight(controlSize);
    diamond.setSnapToPixels(true);
    diamond.setSource(getTexture(QStringLiteral("diamond.png")));
}

// No size is set here, which leaves it to the picture or to the view that owns the stub.
void DravikTheme::setProfileStubStyle(ui::ImageLoader& stub) const
{
    stub.setSnapToPixels(true);
    stub.setSource(getTexture(QStringLiteral("sidemenu_profile_stub.png")));
}

// The four centred label looks share alignment and wrapping and differ only in the element format
// they pass. Padding is left alone in all four, unlike in the class look for labels.
void DravikTheme::setCenteredLabelStyles(ui::Label& label) const
{
    text(label, _labelElementFormat, TextAlign::Center, true);
}

void DravikTheme::setCenteredLabelSmallStyles(ui::Label& label) const
{
    text(label, _labelSmallElementFormat, TextAlign::Center, true);
}

void DravikTheme::setCenteredLabelScreenStyles(ui::Label& label) const
{
    text(label, _labelScreenElementFormat, TextAlign::Center, true);
}

void DravikTheme::setCenteredLabelScreenSmallStyles(ui::Label& label) const
{
    text(label, _labelSmallScreenElementFormat, TextAlign::Center, true);
}

// Here the renderer is itself the styled control, so the values are set on it directly rather than
// through a label's properties. Apart from the centred alignment it equals
// setTextBlockRendererStyles.
void DravikTheme::setCenteredTextStyles(ui::TextBlockTextRenderer& renderer) const
{
    renderer.setWordWrap(true);
    renderer.setElementFormat(_textFiledElementFormat);
    renderer.setTextAlign(TextAlign::Center);
}

// Gets a forward arrow by mirroring the back arrow, so the atlas needs no second picture.
void DravikTheme::setInfoLabelButtonStyles(ui::Button& button) const
{
    customButtonFromTexture(button, texture(QStringLiteral("back_icon.png")));
    if (auto icon = std::dynamic_pointer_cast<ui::ImageLoader>(button.defaultIcon())) {
        icon->setSize(controlSize / 2.0, controlSize / 2.0);
        // A negative scale flips the icon around its pivot. With a controlSize of 60 the icon is
        // 30 wide and the pivot below is at 30, so x = 0 lands on 30 and x = 30 lands on 0: the
        // mirrored arrow covers the same span. With the pivot left at 0 it would cover -30 to 0,
        // outside its own place.
        icon->setScaleX(-1);
        icon->setAlpha(0.5);
        icon->setPivotX(controlSize / 2.0);
    }
    // Only the height is fixed; the width stays open so that the button can follow the length of
    // its label.
    button.setHeight(controlSize);
    button.setPaddingTop(smallGutterSize);
    button.setPaddingBottom(smallGutterSize);
}

// -- header

void DravikTheme::setMenuButtonStyles(ui::Button& button) const
{
    // The icon and the button are both controlSize wide, while touches count over at least twice
    // that in each direction, which makes a small header button easier to hit.
    headerIcon(button, texture(QStringLiteral("menu_button.png")), 0);
    button.setMinTouchWidth(2 * controlSize);
    button.setMinTouchHeight(2 * controlSize);
}

// On Android the menu picture stays and is moved left by half a control size, for example by 30
// when controlSize is 60; elsewhere the back arrow replaces it without a shift. The menu look
// passes 0 again, which undoes the shift on the way back.
void DravikTheme::setMenuBackButtonStyles(ui::Button& button) const
{
    // The touch area stays as the menu look left it.
    if (isAndroid)
        headerIcon(button, texture(QStringLiteral("menu_button.png")), -controlSize / 2.0);
    else
        headerIcon(button, texture(QStringLiteral("back_icon.png")), 0);
}

void DravikTheme::setHeaderLogoStyles(ui::Button& button) const
{
    const double dsf = designScaleFactor();
    auto logo = std::make_shared<display::Image>(texture(QStringLiteral("header_logo.png")));
    // Trilinear smoothing blends between mipmap levels, which keeps the logo's fine edges smooth
    // when it is drawn much smaller than its texture.
    logo->setSmoothing(display::TextureSmoothing::Trilinear);
    button.setUpSkin(logo);
    button.setPadding(sixteenthGridSize());
    button.setMinHeight(controlSize);
    // Design pixels turned into screen size: a dsf of 0.5 gives 114 by 66. Both sides use the same
    // factor, so the proportions hold.
    button.setSize(228 * dsf, 132 * dsf);
}

// The size is given in percent of the parent, so the line follows the header's size instead of
// keeping one of its own. The data is meant for a linear layout and has no use under an anchor
// layout.
void DravikTheme::setHeaderSeparatorStyles(Line& line) const
{
    line.color = HEADER_SEPARATOR_LINE_COLOR;
    line.setLayoutData(std::make_shared<ui::LinearLayoutData>(HEADER_SEPARATOR_LINE_PERCENT_WIDTH, 100));
    line.setAlpha(HEADER_SEPARATOR_LINE_ALPHA);
}

void DravikTheme::setFilterButtonStyles(ui::Button& button) const
{
    pictureButton(button, texture(QStringLiteral("filter_header_icon.png")), controlSize, 2 * controlSize);
}

void DravikTheme::setWishListButtonStyles(ui::Button& button) const
{
    pictureButton(button, texture(QStringLiteral("wishlist_icon.png")), controlSize, 2 * controlSize);
}

// -- filtered-results bar

void DravikTheme::setFilterHeaderContainerStyles(ui::LayoutGroup& bar) const
{
    // A sliced image is used so that the bar can stretch across the screen without distorting its
    // ends; the cuts come from scale3Grids.
    bar.setBackgroundSkin(std::make_shared<display::Scale3Image>(scale3Textures(QStringLiteral("filtered_results_bg.png"))));
    // Equal minimum and maximum pin the height whatever the content: a grid size of 88 gives 66.
    // Change both together, or the bar starts to follow its children.
    bar.setMinHeight(0.75 * _gridSize);
    bar.setMaxHeight(0.75 * _gridSize);
}

// Wrapping is off because the bar has a fixed height and a second line would have no room.
void DravikTheme::setFilterHeaderLabelStyles(ui::Label& label) const
{
    text(label, designFormat(PROXIMA_REGULAR_FONT_NAME, 50, COLOR_GRAY), TextAlign::Center, false);
}

// Touch area and picture are the same size here, 45 for a controlSize of 60, so the button takes
// no touches meant for its neighbours in the narrow bar.
void DravikTheme::setFilterHeaderButtonStyles(ui::Button& button) const
{
    pictureButton(button, texture(QStringLiteral("filter_remove.png")), 0.75 * controlSize, 0.75 * controlSize);
}

// -- side menu

void DravikTheme::setSideMenuStyles(ui::LayoutGroup& panel) const
{
    // The 0.98 applies to the background quad alone; the rows and the profile block above it are
    // drawn at their own alpha.
    panel.setBackgroundSkin(flat(SIDE_MENU_BG_COLOR, 0.98));
}

void DravikTheme::setSideMenuListItemRendererStyles(ui::DefaultListItemRenderer& row) const
{
    row.defaultLabelProperties().elementFormat = designFormat(PROXIMA_LIGHT_FONT_NAME, 90, COLOR_WHITE);
    // The format is kept per state, so a row changes colour by switching state and needs no
    // restyling. The font and the size equal the default ones, which keeps the text from moving
    // when a row is selected.
    row.labelPropertiesFor(QStringLiteral("selected")).elementFormat
        = designFormat(PROXIMA_LIGHT_FONT_NAME, 90, COLOR_TURQUOISE);
    row.setHorizontalAlign(ui::HorizontalAlign::Left);
    row.setDefaultSkin(std::make_shared<display::Image>(texture(QStringLiteral("categories_list_item_background.png"))));
    row.setHeight(180 * designScaleFactor());
    // The row takes its text from this field of the list item, so the items of the menu's data
    // need a "title".
    row.setLabelField(QStringLiteral("title"));
    row.setLabelOffsetX(5);
}

// Sets the format only; alignment and wrapping keep whatever the label already has, which is why
// the text helper is not used.
void DravikTheme::setSideMenuProfileUsernameLabelStyles(ui::Label& label) const
{
    label.textRendererProperties().elementFormat = designFormat(PROXIMA_REGULAR_FONT_NAME, 60, COLOR_WHITE);
}

void DravikTheme::setSideMenuWishlistButtonStyles(ui::Button& button) const
{
    profileIcon(button, QStringLiteral("wishlist_icon.png"), designScaleFactor());
}

void DravikTheme::setSideMenuCartButtonStyles(ui::Button& button) const
{
    profileIcon(button, QStringLiteral("cart.png"), designScaleFactor());
}

void DravikTheme::setSideMenuSettingsButtonStyles(ui::Button& button) const
{
    profileIcon(button, QStringLiteral("settings.png"), designScaleFactor());
}

// -- alerts

void DravikTheme::setPushNotificationAlertStyles(ui::Alert& alert) const
{
    // Background, padding and size limits match setAlertStyles; the visible header and its own
    // title renderer are what this look adds. A change to the common part has to be made in both
    // functions.
    alert.setHeaderVisible(true);
    alert.setBackgroundSkin(flat(POPUP_BG_COLOR));
    alert.setButtonGroupPadding(quarterGridSize);
    alert.setMaxWidth(_popUpFillSize);
    alert.setMaxHeight(_popUpFillSize);
    // Neither lambda captures anything, so the alert can keep the factory without depending on the
    // theme object. They can use _headerFontSize only because it is static, and they read it when
    // the header is built.
    alert.setHeaderFactory([] {
        auto header = std::make_shared<ui::Header>();
        header->setTitleFactory([] {
            auto title = std::make_shared<ui::TextBlockTextRenderer>();
            // Cuts the title off from the class look for text renderers, which would otherwise set
            // its own format and alignment in place of the two given below.
            title->setStyleProvider(nullptr);
            title->setElementFormat(ui::ElementFormat(RALEWAY_REGULAR_FONT_NAME, _headerFontSize, COLOR_WHITE));
            title->setTextAlign(TextAlign::Left);
            return title;
        });
        return header;
    });
}

} // namespace dravik
