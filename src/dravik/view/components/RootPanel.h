#pragma once

#include "dravik/view/components/controls/RootHeader.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/StackScreenNavigator.h"

#include <memory>

namespace dravik {

class DravikTheme;
class PopupRoot;
class AlertRoot;
class SideMenu;

// The root of the display list: the screen navigator under the filtered-results bar and the
// header, the pop-up and alert layers, and the side menu on top. It makes the app's one theme
// before anything else and stays hidden until fadeIn().
class RootPanel : public platform::ui::LayoutGroup {
public:
    static constexpr double ANIMATION_TIME = 0.3;
    static constexpr double FADE_IN_TIME = 2;

    // The screen ids the navigator knows, with the direction each one slides in from.
    static const QStringList& screenIds();
    static bool isScreen(const QString& id) { return screenIds().contains(id); }

    RootPanel();
    ~RootPanel() override;

    RootHeaderPtr header;
    std::shared_ptr<SideMenu> sideMenu;
    platform::ui::ButtonPtr filterClearButton;

    void fadeIn();
    // Pushes a new instance of the screen with its own slide; the first request, for the root
    // screen already shown, keeps that one.
    void showScreen(const QString& id);
    void showFilterHeader();
    void hideFilterHeader();

    // Whether fadeIn() has run.
    bool isRevealed() const { return _revealed; }
    const std::shared_ptr<platform::ui::StackScreenNavigator>& navigator() const { return _navigator; }
    const platform::ui::LayoutGroupPtr& filterHeader() const { return _filterHeader; }
    const std::shared_ptr<PopupRoot>& popupRoot() const { return _popupRoot; }
    const std::shared_ptr<AlertRoot>& alertRoot() const { return _alertRoot; }

protected:
    void initialize() override;
    void prepareScreens();

private:
    std::unique_ptr<DravikTheme> _theme;
    std::shared_ptr<platform::ui::StackScreenNavigator> _navigator;
    platform::ui::LayoutGroupPtr _filterHeader;
    platform::ui::LabelPtr _filterLabel;
    std::shared_ptr<PopupRoot> _popupRoot;
    std::shared_ptr<AlertRoot> _alertRoot;
    bool _revealed = false;
    // Whether a screen was asked for since the navigator put up its root screen.
    bool _screenAsked = false;
};

using RootPanelPtr = std::shared_ptr<RootPanel>;

} // namespace dravik
