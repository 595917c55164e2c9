/*
 * Gives the theme's colours and opacities as compile-time constants, so code can use them without
 * an instance. The colours are packed as 0xRRGGBB and leave no room for opacity.
 */
#pragma once

#include <QtGlobal>

namespace dravik {

// The theme's colour vocabulary (24-bit RGB).
struct ThemeColors {
    static constexpr quint32 COLOR_GRAY = 0x4D4D4D;
    static constexpr quint32 COLOR_TURQUOISE = 0x189EB0;
    static constexpr quint32 COLOR_YELLOW = 0xFAD873;
    static constexpr quint32 COLOR_WHITE = 0xFFFFFF;
    static constexpr quint32 COLOR_RED = 0xFF0000;
    static constexpr quint32 PRIMARY_BACKGROUND_COLOR = 0xF2F2F2;
    static constexpr quint32 MODAL_OVERLAY_COLOR = 0x29241E;
    // Opacity runs from 0 to 1 and is kept apart because the packed colour has no alpha byte.
    static constexpr double MODAL_OVERLAY_ALPHA = 0.8;
    static constexpr quint32 LABEL_TEXT_COLOR = 0x404040;
    // Equal to COLOR_WHITE but independent of it: changing one leaves the other as it is.
    static constexpr quint32 DEFAULT_BUTTON_LABEL_COLOR = 0xFFFFFF;
    static constexpr quint32 POPUP_BG_COLOR = 0xFBFBFB;
    static constexpr quint32 HEADER_BG_COLOR = 0xFEFEFE;
    static constexpr quint32 SIDE_MENU_BG_COLOR = 0x262626;
    static constexpr quint32 PROMPT_TEXT_COLOR = 0x6E6E6E;
    static constexpr quint32 ERROR_TEXT_COLOR = 0xFFBE15;
    static constexpr quint32 GREEN_TEXT_COLOR = 0x2CC36B;
    static constexpr quint32 HEADER_SEPARATOR_LINE_COLOR = 0x40205F;
    static constexpr double HEADER_SEPARATOR_LINE_ALPHA = 0.5;
    static constexpr double HEADER_SEPARATOR_LINE_PERCENT_WIDTH = 1;
    static constexpr quint32 BUTTON_DOWN_SKIN_COLOR = 0x773BAA;
};

} // namespace dravik
