/*
 * Assembles the main panel and switches its screens. initialize() gives the pop-up manager a root
 * if it has none, then prepareScreens() builds the header, filter band, navigator, modal layers
 * and side menu and registers the screens. The panel stays invisible until fadeIn(). showScreen()
 * ignores requests made before the navigator exists, while the filter header calls need
 * prepareScreens() to have run.
 */
#include "dravik/view/components/RootPanel.h"

#include "dravik/service/GAnalyticsService.h"
#include "dravik/theme/DravikTheme.h"
#include "dravik/view/ViewCatalogue.h"
#include "dravik/view/components/AlertRoot.h"
#include "dravik/view/components/PopupRoot.h"
#include "dravik/view/components/sidemenu/SideMenu.h"
#include "dravik/view/consts/ScreensNames.h"

#include "platform/animation/Animator.h"
#include "platform/animation/DisplayProperties.h"
#include "platform/animation/Easing.h"
#include "platform/logging/Log.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"
#include "platform/ui/PopUpManager.h"
#include "platform/display/Stage.h"

#include <QSet>

namespace dravik {

using namespace platform;
namespace props = animation::props;
using ui::AnchorLayoutData;
using ui::StackScreenNavigator;

namespace {

// The screens that come in from the left edge; every other one comes in from the right.
bool slidesInFromTheLeft(const QString& id)
{
    return id == ScreensNames::FAQ_SCREEN || id == ScreensNames::NEWS_SCREEN;
}

// What the navigator shows for a screen id whose view is not in the catalogue: nothing, said once.
display::DisplayObjectPtr emptyScreen(const QString& id)
{
    // Static, so an id is reported once per run, however often its empty screen is built.
    static QSet<QString> reported;
    if (!reported.contains(id)) {
        reported.insert(id);
        logging::Log::getLogger().info(QStringLiteral("No view is registered for this screen"), { id });
    }
    return std::make_shared<ui::LayoutGroup>();
}

} // namespace

// These are the ids that prepareScreens() registers; showScreen() silently ignores one the
// navigator does not have. A new screen therefore has to be listed here as well as in the
// catalogue.
const QStringList& RootPanel::screenIds()
{
    static const QStringList ids {
        ScreensNames::FAQ_SCREEN, ScreensNames::CATEGORY_SCREEN, ScreensNames::HOME_SCREEN,
        ScreensNames::SHARE_SCREEN, ScreensNames::LOGIN_SCREEN, ScreensNames::WISH_LIST_SCREEN,
        ScreensNames::WISH_LIST_SINGLE_ITEM_SCREEN, ScreensNames::SPECIFIC_ITEM_SCREEN,
        ScreensNames::ITEM_ORDER_SCREEN, ScreensNames::PAY_ONLINE_SCREEN, ScreensNames::PAY_ONLINE_USER_INFO_SCREEN,
        ScreensNames::PAY_ON_DELIVERY_SCREEN, ScreensNames::NEWS_SCREEN,
    };
    return ids;
}

RootPanel::RootPanel()
    : _theme(std::make_unique<DravikTheme>())
{
    // Nothing shows while the panel is being put together; fadeIn() turns it visible.
    setVisible(false);
}

RootPanel::~RootPanel()
{
    // Children go before the theme whose textures they show.
    removeChildren(true);
}

void RootPanel::initialize()
{
    LayoutGroup::initialize();
    setAutoSizeMode(AutoSizeMode::Stage);
    setLayout(std::make_shared<ui::AnchorLayout>());
    // Pop-ups and alerts go above the whole panel, side menu included.
    if (!ui::PopUpManager::root() && stage())
        ui::PopUpManager::setRoot(std::static_pointer_cast<display::DisplayObjectContainer>(stage()->shared_from_this()));
    // Needs the anchor layout set above, since the parts are placed by anchor data.
    prepareScreens();
}

void RootPanel::prepareScreens()
{
    header = std::make_shared<RootHeader>();
    header->setLayoutData(std::make_shared<AnchorLayoutData>(0, 0, std::nullopt, 0));

    _filterHeader = std::make_shared<ui::LayoutGroup>();
    _filterHeader->setStyleName(QStringLiteral("FILTER_HEADER_CONTAINER"));
    _filterHeader->setLayout(std::make_shared<ui::AnchorLayout>());
    // Left and right are pinned to 0, and the top is tied to the header's lower edge with no gap,
    // so the band follows the header's height.
    auto band = std::make_shared<AnchorLayoutData>(std::nullopt, 0, std::nullopt, 0);
    band->setTopAnchorDisplayObject(header);
    band->setTop(0);
    _filterHeader->setLayoutData(band);
    _filterLabel = std::make_shared<ui::Label>();
    _filterLabel->setStyleName(QStringLiteral("FILTER_HEADER_LABEL"));
    _filterLabel->setText(QStringLiteral("Filtered results"));
    auto across = std::make_shared<AnchorLayoutData>(std::nullopt, 0, std::nullopt, 0);
    across->setVerticalCenter(0);
    _filterLabel->setLayoutData(across);
    _filterHeader->addChild(_filterLabel);
    filterClearButton = std::make_shared<ui::Button>();
    filterClearButton->setStyleName(QStringLiteral("FILTER_HEADER_CLEAR_BUTTON"));
    auto rightEnd = std::make_shared<AnchorLayoutData>();
    rightEnd->setRight(DravikTheme::smallGutterSize);
    rightEnd->setVerticalCenter(0);
    filterClearButton->setLayoutData(rightEnd);
    _filterHeader->addChild(filterClearButton);
    // The band starts flat and transparent; showFilterHeader() brings both values to 1 and
    // hideFilterHeader() takes them back to 0.
    _filterHeader->setScaleY(0);
    _filterHeader->setAlpha(0);

    _navigator = std::make_shared<StackScreenNavigator>();
    auto below = std::make_shared<AnchorLayoutData>(std::nullopt, 0, 0, 0);
    // Anchored to the filter band, not to the header, so the screens are placed relative to the
    // band.
    below->setTopAnchorDisplayObject(_filterHeader);
    below->setTop(0);
    _navigator->setLayoutData(below);
    const auto& catalogue = ViewCatalogue::instance();
    for (const QString& id : screenIds()) {
        const bool fromLeft = slidesInFromTheLeft(id);
        StackScreenNavigator::Item item;
        // The catalogue is read here, once per id, so views must be registered before the panel is
        // initialized. One registered later does not replace the empty screen.
        if (auto factory = catalogue.screens.value(id))
            item.factory = factory;
        else
            item.factory = [id] { return emptyScreen(id); };
        // Leaving mirrors arriving: the news screen slides right when pushed and left when popped,
        // while the category screen does the opposite.
        item.pushTransition = fromLeft ? StackScreenNavigator::slideRightTransition() : StackScreenNavigator::slideLeftTransition();
        item.popTransition = fromLeft ? StackScreenNavigator::slideLeftTransition() : StackScreenNavigator::slideRightTransition();
        _navigator->addScreen(id, std::move(item));
    }
    // Set after the loop, so the home screen is already registered when it is named as root.
    _navigator->setRootScreenID(ScreensNames::HOME_SCREEN);

    _popupRoot = std::make_shared<PopupRoot>();
    _alertRoot = std::make_shared<AlertRoot>();
    // Both layers must exist before they are introduced. Each keeps only a weak pointer to the
    // other, so the pair does not keep itself alive.
    _popupRoot->setPeer(_alertRoot);
    _alertRoot->setPeer(_popupRoot);

    sideMenu = std::make_shared<SideMenu>();
    // Only the top and bottom are anchored. The width comes from the percentage below, and this
    // data leaves the horizontal position open.
    auto underHeader = std::make_shared<AnchorLayoutData>(std::nullopt, std::nullopt, 0, std::nullopt);
    underHeader->setTopAnchorDisplayObject(header);
    underHeader->setTop(0);
    underHeader->setPercentWidth(100);
    sideMenu->setLayoutData(underHeader);

    // Later children are drawn over earlier ones: the band over the screens, the header over the
    // band and the side menu over them all.
    addChild(_navigator);
    addChild(_filterHeader);
    addChild(header);
    addChild(_popupRoot);
    addChild(_alertRoot);
    addChild(sideMenu);

    GAnalyticsService::trackScreenView(GAnalyticsService::EVENT_INIT_SCREENS);
}

void RootPanel::fadeIn()
{
    _revealed = true;
    // Made transparent before it is made visible, or the panel could flash at full opacity before
    // the fade begins.
    setAlpha(0);
    setVisible(true);
    auto self = std::static_pointer_cast<RootPanel>(shared_from_this());
    // The fade draws the panel as one picture: it is drawn whole again only when something in it
    // changes, not at every step of its opacity.
    setCachedAsPicture(true);
    animation::Animator::shared()
        .tween(self, FADE_IN_TIME)
        .to(props::alpha, 1)
        .onComplete([weak = std::weak_ptr<RootPanel>(self)] {
            // The weak pointer spares the callback from owning the panel. Caching as a picture is
            // switched off here, as it serves only the fade.
            if (auto panel = weak.lock())
                panel->setCachedAsPicture(false);
        })
        .start();
}

void RootPanel::showScreen(const QString& id)
{
    // Returning before the flag below is set means that an ignored request does not use up the
    // special case for the first screen.
    if (!_navigator || !_navigator->hasScreen(id))
        return;
    // The first screen chosen at launch is often the root screen already up: it is kept rather
    // than built a second time.
    const bool first = !_screenAsked;
    _screenAsked = true;
    // If the home screen is up as root and the first request is for home, nothing is pushed. A
    // later request for home is pushed like any other, and so is a first request for a different
    // screen.
    if (first && _navigator->activeScreen() && _navigator->activeScreenID() == id && _navigator->historyLength() == 0)
        return;
    _navigator->pushScreen(id);
}

// Runs from the band's present scale and opacity up to 1, with both in one tween so that they
// finish together.
void RootPanel::showFilterHeader()
{
    animation::Animator::shared()
        .tween(_filterHeader, ANIMATION_TIME)
        .to(props::scaleY, 1)
        .to(props::alpha, 1)
        .easing(animation::easing::easeInOut())
        .start();
}

// The band stays a child of the panel and is only flattened and made transparent, so it can be
// shown again without being rebuilt.
void RootPanel::hideFilterHeader()
{
    animation::Animator::shared()
        .tween(_filterHeader, ANIMATION_TIME)
        .to(props::scaleY, 0)
        .to(props::alpha, 0)
        .easing(animation::easing::easeInOut())
        .start();
}

} // namespace dravik
