#pragma once

#include <QString>

namespace platform::ui {
class Button;
class Label;
class ToggleButton;
}

namespace dravik {

class DravikTheme;
class StrikeoutLabel;

// The style names of the item grid's price lines, and their looks.
class GridViewStyle {
public:
    static inline const QString GRID_PRICE_CURRENT_STYLE_NAME = QStringLiteral("GRID_PRICE_CURRENT_STYLE_NAME");
    static inline const QString GRID_PRICE_PREVIOUS_STYLE_NAME = QStringLiteral("GRID_PRICE_PREVIOUS_STYLE_NAME");
    static inline const QString GRID_PRICE_DISCOUNT_STYLE_NAME = QStringLiteral("GRID_PRICE_DISCOUNT_STYLE_NAME");

    // Registers the looks below on the theme.
    static void registerStyles(DravikTheme& theme);

private:
    static void setItemInfoPriceCurrentStyles(platform::ui::Label& label);
    static void setItemInfoPricePreviousStyles(StrikeoutLabel& label);
    static void setItemInfoPriceDiscountStyles(platform::ui::Label& label);
};

// The style names of the items screen's own controls, and the looks of its switch and counter.
class ItemsScreenStyle {
public:
    static inline const QString ITEM_SCREEN_TOGGLE_BUTTON = QStringLiteral("ITEM_SCREEN_TOGGLE_BUTTON");
    static inline const QString ITEM_SCREEN_ZOOM_BUTTON = QStringLiteral("ITEM_SCREEN_ZOOM_BUTTON");
    static inline const QString ITEM_SCREEN_INFO_BUTTON = QStringLiteral("ITEM_SCREEN_INFO_BUTTON");
    static inline const QString ITEM_SCREEN_COUNT_LABEL = QStringLiteral("ITEM_SCREEN_COUNT_LABEL");

    // Registers the looks below on the theme.
    static void registerStyles(DravikTheme& theme);

private:
    static inline const QString TOGGLE_BUTTON_SKIN = QStringLiteral("grid_button_blue.png");
    static inline const QString TOGGLE_BUTTON_NORMAL_SKIN = QStringLiteral("grid_button_blue_normal.png");

    static void setToggleButtonStyle(platform::ui::ToggleButton& button);
    static void setCategoriesButtonStyles(platform::ui::Button& button);
    static void setLableCountStyle(platform::ui::Label& label);
};

// The style names of the filter pop-up and its price slider.
struct FilterStyleNames {
    static inline const QString LEFT_LABEL_STYLE_NAME = QStringLiteral("LEFT_LABEL_STYLE_NAME");
    static inline const QString FILTER_TITLE_STYLE_NAME = QStringLiteral("FILTER_TITLE_STYLE_NAME");
    static inline const QString FILTER_APPLY_BUTTON_STYLE_NAME = QStringLiteral("FILTER_APPLY_BUTTON_STYLE_NAME");
    static inline const QString FILTER_POPUP_CLOSE_BUTTON_STYLE_NAME
        = QStringLiteral("FILTER_POPUP_CLOSE_BUTTON_STYLE_NAME");
    static inline const QString FILTER_SLIDER_STYLE_NAME = QStringLiteral("FILTER_SLIDER_STYLE_NAME");
    static inline const QString FILTER_SLIDER_BUTTON_STYLE_NAME = QStringLiteral("FILTER_SLIDER_BUTTON_STYLE_NAME");
    static inline const QString FILTER_SLIDER_LABEL_STYLE_NAME = QStringLiteral("FILTER_SLIDER_LABEL_STYLE_NAME");
    static inline const QString FILTER_PICKER = QStringLiteral("FILTER_PICKER");
    static inline const QString FILTER_PICKER_BUTTON = QStringLiteral("FILTER_PICKER_BUTTON");
    static inline const QString FILTER_PICKER_LIST = QStringLiteral("FILTER_PICKER_LIST");
    // Declared with the others; nothing is registered under it.
    static inline const QString FILTER_PRICE_SLIDER_STYLE_NAME = QStringLiteral("FILTER_PRICE_SLIDER_STYLE_NAME");
};

} // namespace dravik
