/*
 * Declares the object that measures the screen, builds fonts and textures, and dresses the
 * controls. Constructing it runs the whole set-up. The measurements go into static members, so
 * views can read them without an instance, while the text formats, the texture table and the full
 * metrics belong to the instance. The statics have initial values, so code that reads them before
 * construction gets those numbers and not the device's. The style functions are spread over
 * several source files, and each dresses the control it is given by reference.
 */
#pragma once

#include "dravik/theme/ThemeColors.h"
#include "dravik/theme/ThemeEnvironment.h"
#include "dravik/theme/ThemeFonts.h"
#include "dravik/theme/ThemeMetrics.h"
#include "platform/display/Scale3Image.h"
#include "platform/display/Scale9Image.h"
#include "platform/display/TextureAtlas.h"
#include "platform/ui/TextFormat.h"
#include "platform/ui/Theme.h"

#include <QHash>

namespace platform::display {
// Forward declarations are enough because these classes appear below only as reference parameters.
// A source file that touches a control's members must include that control's own header.
class Stage;
}
namespace platform::ui {
class Alert;
class Button;
class Check;
class DefaultListItemRenderer;
class Header;
class ImageLoader;
class Label;
class LayoutGroup;
class List;
class PageIndicator;
class PickerList;
class Slider;
class TextBlockTextRenderer;
class TextInput;
}

namespace dravik {

class CustomPreloader;
class DiscountLabel;
class HintArrow;
class ItemRenderer;
class Line;
class PriceContainer;
class PriceSlider;
class StrikeoutLabel;
class ValidationTextInput;
class ZoomPanel;

// The application's one visual theme: the design scale and metrics, fonts and shared text
// formats, the texture atlases, the toolkit's globals and the registry of styles. Its statics are
// the measuring stick every view reads.
class DravikTheme : public platform::ui::Theme, public ThemeColors, public ThemeFonts {
public:
    // Measures with ThemeEnvironment::current() and otherwise does the same work as the
    // constructor below.
    DravikTheme();
    // Takes its measurements from the given environment. Building a second theme overwrites the
    // static metrics of the first, so views that read them afterwards see the new values.
    explicit DravikTheme(const ThemeEnvironment& environment);
    // Clears the current-theme pointer and releases the main atlas, but only if this theme is
    // still the one in force.
    ~DravikTheme() override;

    // Style names of the item card's price line and like labels.
    static inline const QString ITEM_INFO_PRICE_CURRENT_STYLE_NAME = QStringLiteral("ITEM_INFO_PRICE_CURRENT_STYLE_NAME");
    static inline const QString ITEM_INFO_PRICE_PREVIOUS_STYLE_NAME = QStringLiteral("ITEM_INFO_PRICE_PREVIOUS_STYLE_NAME");
    static inline const QString ITEM_INFO_PRICE_DISCOUNT_STYLE_NAME = QStringLiteral("ITEM_INFO_PRICE_DISCOUNT_STYLE_NAME");
    static inline const QString ITEM_INFO_LIKE_STYLE_NAME = QStringLiteral("ITEM_INFO_LIKE_STYLE_NAME");
    // Style names are plain strings whose text repeats the identifier. Keep each text unique,
    // because two names with equal text could not be told apart.
    static inline const QString ITEM_INFO_DISLIKE_STYLE_NAME = QStringLiteral("ITEM_INFO_DISLIKE_STYLE_NAME");

    // Scale state.
    static inline double scale = 1;
    // Design pixels to screen pixels. At the initial scale of 1 the factor is 0.5, so a length of
    // 60 in the design covers 30 pixels. It reads scale at each call, so a result computed before
    // the theme is built does not follow later changes.
    static double designScaleFactor() { return scale * 0.5; }

    // Metrics in pixels, set once by the constructor.
    static inline int controlSize = 45;
    static inline int smallGutterSize = 11;
    static inline int quarterGridSize = 24;
    // This and isAndroid come from the first three letters of the environment's runtime version.
    // On any other platform both stay false, so code must not take "not iOS" to mean Android.
    static inline bool isIOS = false;
    static inline bool isAndroid = false;

    // The grid fields are protected, and these accessors give views read access only. Like the
    // public metrics, they return the initial values until a theme has been constructed.
    static int gridSize() { return _gridSize; }
    static int gridAndHalfSize() { return _gridAndHalfSize; }
    static int sixteenthGridSize() { return _sixteenthGridSize; }
    // Asks the runtime's stage at each call, unlike the metrics, which are fixed at construction.
    // It returns 0 when there is no runtime or no stage, so guard any division by it.
    double stageHeight() const;

    // Style names of the home and content screens that belong to the theme itself.
    static inline const QString NEW_PRICE_LABEL_STYLE_NAME = QStringLiteral("NEW_PRICE_LABEL_STYLE_NAME");
    static inline const QString WISHLIST_EMPTY_STYLE_NAME = QStringLiteral("WISHLIST_EMPTY_STYLE_NAME");
    // The three FAQ names stand beside the "title", "subtitle" and "text" element styles of the
    // FAQ document. The document's fourth style, "list", has no name of its own here.
    static inline const QString FAQ_TITLE_STYLE_NAME = QStringLiteral("FAQ_TITLE_STYLE_NAME");
    static inline const QString FAQ_SUBTITLE_STYLE_NAME = QStringLiteral("FAQ_SUBTITLE_STYLE_NAME");
    static inline const QString FAQ_TEXT_STYLE_NAME = QStringLiteral("FAQ_TEXT_STYLE_NAME");

    // The theme in force, set at the end of its construction.
    static DravikTheme* theme() { return _theme; }

    // The instance's own copy. If a newer theme has overwritten the statics, an older theme still
    // answers here with the metrics it was built with.
    const ThemeMetrics& metrics() const { return _metrics; }
    int originalDPI() const { return _originalDPI; }

    // The shared text formats.
    const platform::ui::ElementFormat& labelElementFormat() const { return _labelElementFormat; }
    // Built with the same face, size and colour as labelElementFormat. They are separate objects,
    // so a change to one does not reach the other.
    const platform::ui::ElementFormat& labelScreenElementFormat() const { return _labelScreenElementFormat; }
    const platform::ui::ElementFormat& labelSmallElementFormat() const { return _labelSmallElementFormat; }
    // Differs from labelSmallElementFormat only in its turquoise colour.
    const platform::ui::ElementFormat& labelURLSmallElementFormat() const { return _labelURLSmallElementFormat; }
    // Has the small label's size and colour but uses the regular Proxima face instead of Raleway.
    const platform::ui::ElementFormat& labelSmallScreenElementFormat() const { return _labelSmallScreenElementFormat; }
    const platform::ui::ElementFormat& textFiledElementFormat() const { return _textFiledElementFormat; }
    // Shares its size with the text field format, so changing _textFiledFontSize alters prices
    // too.
    const platform::ui::ElementFormat& newPriceElementFormat() const { return _newPriceElementFormat; }
    const platform::ui::ElementFormat& buttonElementFormat() const { return _buttonElementFormat; }
    const platform::ui::ElementFormat& categoriesButtonLabelFormat() const { return _categoriesButtonLabelFormat; }
    // The one shared format sized through designFormat and not from a whole-pixel metric. Its 60
    // design pixels come to 30 at a scale of 1, and to 33.75 at 1.125, with the fraction kept.
    const platform::ui::ElementFormat& newDesignButtonLabelFormat() const { return _newDesignButtonLabelFormat; }

    // -- textures (absent before the theme exists)
    static platform::display::TextureAtlasPtr mainAtlas() { return _mainAtlas; }
    static platform::display::TexturePtr getTexture(const QString& fullFileName);
    // A public, assignable static that is empty until some code sets it, so test it before use.
    static inline platform::display::TextureAtlasPtr PRELOADER_ATLAS;
    // Every texture name the theme takes from the main atlas, and the sliced ones' grids.
    static const QStringList& textureNames();
    // Both grid tables are keyed by texture name. Here a value is a rectangle; in the table below
    // it is a pair of numbers.
    static const QHash<QString, QRectF>& scale9Grids();
    static const QHash<QString, QPair<double, double>>& scale3Grids();
    // The theme's own textures, taken in its fifth step.
    platform::display::TexturePtr texture(const QString& name) const { return _textures.value(name); }
    platform::display::Scale9Textures scale9Textures(const QString& name) const;
    platform::display::Scale3Textures scale3Textures(const QString& name) const;

    // Colours the stage (and so the window behind it) with the primary background.
    static void applyStageColor(platform::display::Stage& stage);

    // Gives a button an icon of the texture (an image loader at least controlSize square, snapped
    // to whole pixels) and smallGutterSize padding, gap and minimum gap; with down, a second icon
    // tinted BUTTON_DOWN_SKIN_COLOR while pressed.
    static void customButtonFromTexture(platform::ui::Button& button, const platform::display::TexturePtr& texture,
                                        bool down = false);

    // The default button look; the scroll-bar thumb style builds on it.
    void setButtonStyles(platform::ui::Button& button) const;

    // Releases the main atlas. Nothing calls it during a run.
    void dispose();

    // A format in a face at a size in design pixels (fraction kept).
    static platform::ui::ElementFormat designFormat(const QString& face, double designPixels, quint32 color,
                                                    bool bold = false);

protected:
    // Scale fields read by style functions.
    static inline int _popUpFillSize = 552;
    static inline int _gridAndHalfSize = 144;
    // The initial values keep fixed proportions: 144 is one and a half times 96, quarterGridSize
    // is 24, and the sixteenth is 6. initializeScale replaces them all with computed metrics, so
    // edit ThemeMetrics to change what a running theme uses.
    static inline int _gridSize = 96;
    // Starts at twice smallGutterSize, 22 against 11.
    static inline int _gutterSize = 22;
    static inline int _sixteenthGridSize = 6;
    // The font sizes are whole numbers of pixels. initializeFonts reads them once, so assigning a
    // new size later leaves the existing formats as they were.
    static inline int _headerFontSize = 40;
    static inline int _headerSmallFontSize = 25;
    static inline int _textFiledFontSize = 30;
    // In initializeFonts this size goes only to the categories button format.
    static inline int _smallFiledFontSize = 15;

    // Default-constructed at first and filled by initializeFonts. They belong to the instance, so
    // references returned by the accessors must not outlive the theme.
    platform::ui::ElementFormat _labelElementFormat;
    platform::ui::ElementFormat _labelScreenElementFormat;
    platform::ui::ElementFormat _labelSmallElementFormat;
    platform::ui::ElementFormat _labelURLSmallElementFormat;
    platform::ui::ElementFormat _labelSmallScreenElementFormat;
    platform::ui::ElementFormat _textFiledElementFormat;
    platform::ui::ElementFormat _newPriceElementFormat;
    platform::ui::ElementFormat _buttonElementFormat;
    platform::ui::ElementFormat _categoriesButtonLabelFormat;
    platform::ui::ElementFormat _newDesignButtonLabelFormat;

private:
    // Only declared here. A shared_ptr can hold a class that is incomplete at this point, because
    // its deleter is fixed where the object is created.
    class TextureLookup;
    // The single path of both constructors. A new set-up step belongs in it, placed after the
    // steps whose results it reads.
    void build(const ThemeEnvironment& environment);
    // Runs before initializeScale, so it must not depend on the metrics: at that moment the
    // statics still hold their initial values or those of an earlier theme.
    void initializeAtlases();
    void initializeScale(const ThemeEnvironment& environment);
    // Needs initializeScale to have run, both for the font size fields and for scale, which
    // designFormat reads.
    void initializeFonts();
    void initializeTextures();
    void initializeGlobals();
    // Runs before the theme is published, so theme() called from inside it gives the previous
    // theme or null. Use this instead.
    void initializeStyleProviders();
    // Named styles, one file per group of screens.
    void initializeShellStyles();
    void initializeItemBrowsingStyles();
    void initializeItemCardStyles();
    void initializeHomeStyles();
    void initializeOrderStyles();
    // Const, as are the style functions below: they change the control passed in and leave the
    // theme's own members untouched.
    void setBaseButtonStyles(platform::ui::Button& button) const;

    // Style functions of the control defaults (DravikThemeStyles.cpp).
    void setScrollThumbStyles(platform::ui::Button& button) const;
    // For the toolkit's plain TextInput. The order and payment screens use ValidationTextInput,
    // which has its own functions further down.
    void setTextInputStyles(platform::ui::TextInput& input) const;
    void setLabelStyles(platform::ui::Label& label) const;
    void setTextBlockRendererStyles(platform::ui::TextBlockTextRenderer& renderer) const;
    void setAlertStyles(platform::ui::Alert& alert) const;
    void setHeaderStyles(platform::ui::Header& header) const;

    // Style functions of the shell and shared controls (DravikThemeShellStyles.cpp).
    void setCustomPreloaderStyles(CustomPreloader& cover) const;
    void setDiamondStyles(platform::ui::ImageLoader& diamond) const;
    void setProfileStubStyle(platform::ui::ImageLoader& stub) const;
    void setCenteredLabelStyles(platform::ui::Label& label) const;
    void setCenteredLabelSmallStyles(platform::ui::Label& label) const;
    void setCenteredLabelScreenStyles(platform::ui::Label& label) const;
    void setCenteredLabelScreenSmallStyles(platform::ui::Label& label) const;
    // Takes a text renderer, whereas the centred label functions above take a Label, so the two
    // kinds are not interchangeable.
    void setCenteredTextStyles(platform::ui::TextBlockTextRenderer& renderer) const;
    void setInfoLabelButtonStyles(platform::ui::Button& button) const;
    void setMenuButtonStyles(platform::ui::Button& button) const;
    void setMenuBackButtonStyles(platform::ui::Button& button) const;
    void setHeaderLogoStyles(platform::ui::Button& button) const;
    void setHeaderSeparatorStyles(Line& line) const;
    void setFilterButtonStyles(platform::ui::Button& button) const;
    void setWishListButtonStyles(platform::ui::Button& button) const;
    void setFilterHeaderContainerStyles(platform::ui::LayoutGroup& bar) const;
    void setFilterHeaderLabelStyles(platform::ui::Label& label) const;
    void setFilterHeaderButtonStyles(platform::ui::Button& button) const;
    void setSideMenuStyles(platform::ui::LayoutGroup& panel) const;
    void setSideMenuListItemRendererStyles(platform::ui::DefaultListItemRenderer& row) const;
    void setSideMenuProfileUsernameLabelStyles(platform::ui::Label& label) const;
    void setSideMenuWishlistButtonStyles(platform::ui::Button& button) const;
    void setSideMenuCartButtonStyles(platform::ui::Button& button) const;
    void setSideMenuSettingsButtonStyles(platform::ui::Button& button) const;
    // Separate from setAlertStyles, the control default for the same Alert class.
    void setPushNotificationAlertStyles(platform::ui::Alert& alert) const;

    // Style functions of item browsing (DravikThemeItemBrowsingStyles.cpp).
    void setLeftLabelStyles(platform::ui::Label& label) const;
    void setTitleLabelStyles(platform::ui::Label& label) const;
    void setFilterApplyButtonStyles(platform::ui::Button& button) const;
    void setFilterPopupCloseButtonStyles(platform::ui::Button& button) const;
    void setFilterSliderStyles(platform::ui::Slider& slider) const;
    void setFilterSliderButtonStyles(platform::ui::Button& button) const;
    void setFilterSliderLabelStyles(platform::ui::Label& label) const;
    // The filter picker's look is divided among three functions, for the picker, its button and
    // its list. Check all three when restyling it.
    void setFilterPickerStyles(platform::ui::PickerList& picker) const;
    void setFilterPickerButtonStyles(platform::ui::Button& button) const;
    void setFilterPickerListStyles(platform::ui::List& list) const;
    void setFilterPriceSliderStyles(PriceSlider& slider) const;

    // Style functions of the item card and zoom panel (DravikThemeItemCardStyles.cpp).
    void setItemRendererStyles(ItemRenderer& card) const;
    void setZoomPanelStyles(ZoomPanel& panel) const;
    void setHintArrowStyles(HintArrow& arrow) const;
    void setDiscountLabelStyles(DiscountLabel& badge) const;
    void setItemInfoBuyButtonStyles(platform::ui::Button& button) const;
    void setItemInfoShareButtonStyles(platform::ui::Button& button) const;
    void setInfoCloseButtonStyles(platform::ui::Button& button) const;
    void setZoomCloseButtonStyles(platform::ui::Button& button) const;
    void setItemInfoInlineLikeButtonStyles(platform::ui::Button& button) const;
    void setItemInfoInlineDislikeButtonStyles(platform::ui::Button& button) const;
    void setItemInfoInlineShareButtonStyles(platform::ui::Button& button) const;
    void setZoomButtonStyle(platform::ui::Button& button) const;
    void setInfoButtonStyle(platform::ui::Button& button) const;
    void setPriceTagButtonStyles(platform::ui::Button& button) const;
    void setShareBigButtonStyles(platform::ui::Button& button) const;
    void setItemInfoShadowStyles(platform::ui::ImageLoader& loader) const;
    void setPriceContainerWrapperStyles(platform::ui::LayoutGroup& group) const;
    void setPriceContainerStyles(PriceContainer& container) const;
    void setItemInfoPriceCurrentStyles(platform::ui::Label& label) const;
    // Takes a StrikeoutLabel, while the current and discount prices beside it use a plain Label.
    void setItemInfoPricePreviousStyles(StrikeoutLabel& label) const;
    void setItemInfoPriceDiscountStyles(platform::ui::Label& label) const;
    void setLikeLabelStyles(platform::ui::Label& label) const;
    void setDislikeLabelStyles(platform::ui::Label& label) const;
    void setItemInfoDescriptionTextStyles(platform::ui::TextBlockTextRenderer& text) const;
    void setItemInfoCodeTextStyles(platform::ui::TextBlockTextRenderer& text) const;
    void setItemInfoCertifiedLabelStyles(platform::ui::Label& label) const;
    void setItemInfoFootnoteLabelStyles(platform::ui::Label& label) const;
    void setItemInfoCertifiedButtonStyles(platform::ui::Button& button) const;
    void setItemInfoShippingButtonStyles(platform::ui::Button& button) const;
    void setItemInfoExchangeButtonStyles(platform::ui::Button& button) const;
    void setItemInfoMoneyBackButtonStyles(platform::ui::Button& button) const;
    // Needs the icon as a second argument, unlike the rest of this group, so it cannot serve by
    // itself as a function of the button alone.
    void setItemInfoCertifiedBaseButtonStyles(platform::ui::Button& button,
                                              const platform::display::TexturePtr& icon) const;

    // Style functions of the home and content screens (DravikThemeHomeStyles.cpp).
    void setHomePageWidgetLabelStyles(platform::ui::TextBlockTextRenderer& title) const;
    void setHomeScreenWidgetItemStyles(platform::ui::LayoutGroup& group) const;
    void setHomeScreenWidgetDiscountStyles(platform::ui::LayoutGroup& group) const;
    void setNewPriceLabelStyles(platform::ui::Label& label) const;
    void setHomePageWidgetPageIndicatorStyles(platform::ui::PageIndicator& indicator) const;
    void setHomeScreenWidgetDiscountBuyButtonStyles(platform::ui::Button& button) const;
    void setHomeScreenWidgetDiscountDescriptionStyles(platform::ui::TextBlockTextRenderer& text) const;
    void setWishListItemBackgroundStyles(platform::ui::LayoutGroup& group) const;
    void setWishListDescriptionStyles(platform::ui::TextBlockTextRenderer& text) const;
    void setWishListBuyButtonStyles(platform::ui::Button& button) const;
    void setWishListCloseButtonStyles(platform::ui::Button& button) const;
    void setWishListEmptyStyles(platform::ui::Button& button) const;
    void setNewsTitleStyle(platform::ui::Label& label) const;
    void setNewsTextStyle(platform::ui::Label& label) const;
    void setFaqLabelStyle(platform::ui::Label& label) const;
    void setFaqSubtitleLabelStyle(platform::ui::Label& label) const;
    void setFaqTextStyle(platform::ui::Label& label) const;

    // Style functions of ordering, payment, account and sharing (DravikThemeOrderStyles.cpp).
    void setItemOrderTextInputStyles(ValidationTextInput& input) const;
    void setPaymentMethodMessageInputStyles(ValidationTextInput& input) const;
    void setItemOrderCallButtonStyles(platform::ui::Button& button) const;
    void setItemOrderPayOnDeliveryButtonStyles(platform::ui::Button& button) const;
    void setItemOrderPayWithCCButtonStyles(platform::ui::Button& button) const;
    void setItemOrderSubmitButtonStyles(platform::ui::Button& button) const;
    void setLoginScreenLoginButtonStyles(platform::ui::Button& button) const;
    void setLoginScreenFacebookButtonStyles(platform::ui::Button& button) const;
    void setShareScreenFacebookButtonStyles(platform::ui::Button& button) const;
    void setShareScreenShareButtonStyles(platform::ui::Button& button) const;
    void setFacebookLoginButtonStyles(platform::ui::Button& button) const;
    void setFacebookShareButtonStyles(platform::ui::Button& button) const;
    void setSimpleWhiteButtonStyles(platform::ui::Button& button) const;
    void setItemOrderPickerStyles(platform::ui::PickerList& picker) const;
    // The picker and its button each have a separate error form, while the list has one form for
    // both cases. Compare the normal and error functions when changing either.
    void setItemOrderPickerErrorStyles(platform::ui::PickerList& picker) const;
    void setItemOrderPickerButtonStyles(platform::ui::Button& button) const;
    void setItemOrderPickerButtonErrorStyles(platform::ui::Button& button) const;
    void setItemOrderPickerListStyles(platform::ui::List& list) const;
    void setCenteredURLLabelSmallStyles(platform::ui::Label& label) const;
    void setPaymentMethodCheckStyles(platform::ui::Check& box) const;

    // Static, so mainAtlas() works without an instance. This is why the destructor of a replaced
    // theme must not release it.
    static inline platform::display::TextureAtlasPtr _mainAtlas;
    // Belongs to the instance. texture() looks names up with value(), which returns a
    // default-constructed pointer for an unknown name and adds no entry.
    QHash<QString, platform::display::TexturePtr> _textures;
    std::shared_ptr<TextureLookup> _lookup;

    // Does not own the theme; whoever creates the theme must keep it alive while views use it.
    static inline DravikTheme* _theme = nullptr;
    ThemeMetrics _metrics;
    // A starting value only; initializeScale overwrites it from the computed metrics.
    int _originalDPI = ThemeMetrics::ORIGINAL_DPI_IPHONE_RETINA;
};

} // namespace dravik
