#pragma once

#include "dravik/view/components/controls/Line.h"

#include "platform/ui/Button.h"
#include "platform/ui/Header.h"
#include "platform/ui/Label.h"

namespace dravik {

// The bar above every screen: menu button, logo, separator and the screen's title on the left,
// filter and wish-list buttons on the right. Its taps go up as bubbling events; a new title slides
// and fades in, and the home screen's empty title slides and fades out.
class RootHeader : public platform::ui::Header {
    PARVEL_STYLE_SLOT(RootHeader)
public:
    static inline const QString SIDE_MENU_BUTTON_TAPPED = QStringLiteral("SIDE_MENU_BUTTON_TAPPED");
    static inline const QString LOGO_TAPPED = QStringLiteral("LOGO_TAPPED");
    static inline const QString WISHLIST_BUTTON_TAPPED = QStringLiteral("WISHLIST_BUTTON_TAPPED");
    static inline const QString FILTER_BUTTON_TAPPED = QStringLiteral("FILTER_BUTTON_TAPPED");

    static inline const QString HEADER_LOGO_STYLE_NAME = QStringLiteral("HEADER_LOGO_STYLE_NAME");
    static inline const QString MENU_BUTTON_STYLE_NAME = QStringLiteral("MENU_BUTTON_STYLE_NAME");
    static inline const QString MENU_BACK_BUTTON_STYLE_NAME = QStringLiteral("MENU_BACK_BUTTON_STYLE_NAME");
    // The title: one line, fitted between the logo's separator and the right-hand buttons.
    static inline const QString HEADER_TITLE_STYLE_NAME = QStringLiteral("HEADER_TITLE_STYLE_NAME");
    // The smallest share of its size a long title is set in before it is cut.
    static constexpr double TITLE_MIN_SHRINK = 0.8;

    static constexpr double ANIMATE_TIME = 0.3;
    static constexpr double ANIMATE_SHIFT_DELAY = 0.2;

    RootHeader();
    ~RootHeader() override;

    // No title or an empty one: the title leaves. A new title comes in, also over a title leaving;
    // the title shown changes nothing.
    void animateTitle(const QString& title = {});
    void setSidemenuButtonSkin(bool back);

    const platform::ui::ButtonPtr& menuButton() const { return _menuButton; }
    const platform::ui::ButtonPtr& logo() const { return _logo; }
    const std::shared_ptr<Line>& separator() const { return _separator; }
    const platform::ui::LabelPtr& titleLabel() const { return _title; }
    const platform::ui::ButtonPtr& filterButton() const { return _filterButton; }
    const platform::ui::ButtonPtr& wishlistButton() const { return _wishlistButton; }

protected:
    void initialize() override;
    void draw() override;

private:
    void firstFrame();
    // Gives the title the room left between the items beside it.
    void fitTitle();
    // True when it changed the separator's size.
    bool sizeSeparator();
    void stopTweens();

    platform::ui::ButtonPtr _menuButton;
    platform::ui::ButtonPtr _logo;
    std::shared_ptr<Line> _separator;
    platform::ui::LabelPtr _title;
    platform::ui::ButtonPtr _filterButton;
    platform::ui::ButtonPtr _wishlistButton;

    // The title shown or coming in; empty while none is or it is leaving.
    QString _titleShown;
    bool _measured = false;
    double _shift = 0;
    double _separatorX = 0;
    double _titleX = 0;
    platform::mvc::ListenerId _frameListener = 0;
};

using RootHeaderPtr = std::shared_ptr<RootHeader>;

} // namespace dravik
