#pragma once

#include "dravik/model/vo/ItemVO.h"
#include "dravik/view/components/CachedImageLoader.h"
#include "dravik/view/components/Preloader.h"
#include "dravik/view/components/itemRenderer/HintArrow.h"
#include "dravik/view/components/itemRenderer/ItemActionsContainer.h"
#include "dravik/view/components/itemRenderer/ItemAdditionalInformationContainer.h"
#include "dravik/view/components/itemRenderer/ItemRendererEvent.h"
#include "dravik/view/components/itemRenderer/PriceBlock.h"
#include "platform/animation/Animatable.h"
#include "platform/gestures/SwipeGesture.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/ui/Button.h"
#include "platform/ui/ListItemRenderer.h"
#include "platform/ui/ScrollContainer.h"
#include "platform/ui/TapTracker.h"

namespace dravik {

class ZoomPanel;

// The full-screen card of one catalogue item in a paged list: the picture, the price block and
// the action row; opened (swipe up, a tap on the picture or the price, the open-details button)
// it scrolls to reveal the details panel, with a Share and Buy bar and a close button. While open
// a tap on the picture opens the zoom. The card never talks to models or the bus: it raises view
// events, most of them bubbling through its list to the screen's mediator.
//
// A card without an item offers nothing: no details, zoom, like, share or buy.
class ItemRenderer : public platform::ui::LayoutGroupListItemRenderer {
    PARVEL_STYLE_SLOT(ItemRenderer)
public:
    // -- events (the type strings)
    static inline const QString INFO_OPENED = QStringLiteral("INFO_OPENED");
    static inline const QString INFO_CLOSED = QStringLiteral("INFO_CLOSED");
    static inline const QString CLOSE_BUTTON_TAPPED = QStringLiteral("CLOSE_BUTTON_TAPPED");
    static inline const QString INFO_OPEN_COMPLETE = QStringLiteral("INFO_OPEN_COMPLETE");
    static inline const QString INFO_CLOSE_COMPLETE = QStringLiteral("INFO_CLOSE_COMPLETE");
    static inline const QString SHARE_BUTTON_TAPPED = QStringLiteral("SHARE_BUTTON_TAPPED");
    static inline const QString BUY_BUTTON_TAPPED = QStringLiteral("BUY_BUTTON_TAPPED");
    static inline const QString LIKE_BUTTON_TAPPED = ItemActionsContainer::LIKE_BUTTON_TAPPED;
    static inline const QString DISLIKE_BUTTON_TAPPED = ItemActionsContainer::DISLIKE_BUTTON_TAPPED;
    static inline const QString ZOOM_PANEL_SHOWED = QStringLiteral("ZOOM_PANEL_SHOWED");
    static inline const QString ZOOM_PANEL_CLOSED = QStringLiteral("ZOOM_PANEL_CLOSED");
    static inline const QString RENDERER_SCROLL_START = QStringLiteral("RENDERER_SCROLL_START");
    static inline const QString RENDERER_SCROLL_COMPLETE = QStringLiteral("RENDERER_SCROLL_COMPLETE");
    // Raised by the action row on itself; only the card hears them.
    static inline const QString ZOOM_BUTTON_TAPPED = ItemActionsContainer::ZOOM_BUTTON_TAPPED;
    static inline const QString INFO_BUTTON_TAPPED = ItemActionsContainer::INFO_BUTTON_TAPPED;

    // -- style names
    static inline const QString ITEM_RENDERER_SHARE_BUTTON = QStringLiteral("ITEM_RENDERER_SHARE_BUTTON");
    static inline const QString ITEM_RENDERER_BUY_BUTTON = QStringLiteral("ITEM_RENDERER_BUY_BUTTON");
    static inline const QString ITEM_RENDERER_CLOSE_BUTTON = QStringLiteral("ITEM_RENDERER_CLOSE_BUTTON");
    static inline const QString SHARE_BIG_BUTTON_STYLE_NAME = QStringLiteral("SHARE_BIG_BUTTON_STYLE_NAME");
    static inline const QString PRICE_TAG_BUTTON_STYLE_NAME = QStringLiteral("PRICE_TAG_BUTTON_STYLE_NAME");

    static constexpr quint32 BACKGROUND_COLOR = 0xF2F2F2;
    static constexpr double ANIMATION_SECONDS = 0.3;
    // The name of the zoom panel on the stage; there is at most one.
    static inline const QString ZOOM_PANEL_NAME = QStringLiteral("ZoomPanel");

    // Whether the hint arrow is still to be shown in this run.
    static inline bool HINT_ARROW = true;

    ItemRenderer();
    ~ItemRenderer() override;

    // The item shown, or none.
    ItemVOPtr item() const { return data().as<ItemVO>(); }
    // The list entry of a card without an item (a list makes no card for a null entry).
    static platform::ui::ListItem emptyItem() { return platform::ui::ListItem::fromMap({}); }
    // Shows the item (again); a card left without one lets its picture go at once.
    void commitData() override;

    void setCallNumber(const QString& number) { _callNumber = number; }
    const QString& callNumber() const { return _callNumber; }

    // The opening steps without the bookkeeping of openItemInfo; fromGesture: no scroll animation.
    void open(bool fromGesture = false);
    void close();
    void updateLikeView(bool isLiked);
    void onParentScrollStart();
    void onParentScrollComplete();
    // Opens the zoom panel over the stage for the loaded picture; nothing while one is open,
    // before the picture has loaded or without an item.
    void openZoom();

    bool isInfoOpened() const { return _imageInfoOpened; }
    // The owning list shows this card's page (a card outside a list counts as shown).
    bool isCurrentPage() const;

    // -- parts, for hosts and tests
    const std::shared_ptr<platform::ui::ScrollContainer>& scrollArea() const { return _scrollArea; }
    const CachedImageLoaderPtr& picture() const { return _picture; }
    const std::shared_ptr<PriceBlock>& priceBlock() const { return _priceBlock; }
    const std::shared_ptr<ItemActionsContainer>& actions() const { return _actions; }
    const std::shared_ptr<ItemAdditionalInformationContainer>& details() const { return _details; }
    const platform::ui::ButtonPtr& shareButton() const { return _shareButton; }
    const platform::ui::ButtonPtr& buyButton() const { return _buyButton; }
    const platform::ui::ButtonPtr& closeButton() const { return _closeButton; }
    // The spinner while a picture loads, the hint arrow while it shows; otherwise none.
    const PreloaderPtr& preloader() const { return _preloader; }
    const std::shared_ptr<HintArrow>& hintArrow() const { return _hintArrow; }
    bool tapsAttached() const { return _tapsAttached; }
    int imagePaddingTop() const { return _imagePaddingTop; }

protected:
    void initialize() override;
    void draw() override;
    void ownerChanged(platform::ui::List* previous) override;

    // Opens the details with the bookkeeping: INFO_OPENED when current, marked open, logged.
    virtual void openItemInfo(bool fromGesture = false);
    // The picture has loaded.
    virtual void loaderCompleteHandler();
    // Runs after every commit of data that leaves the card with an item.
    virtual void itemCommitted() { }

private:
    void commitItem();
    void putAside();
    void loadPicture(const QString& url);
    void pictureFailed();
    void closeWithBookkeeping();
    void closeCompleted();
    void placeContent();
    // Centres the picture in the room above the price block, or puts it at the top.
    void centrePicture();
    void setScrollAreaHeight(double height);
    void attachTaps(bool attached);
    void onTapTargetTouch(const std::shared_ptr<platform::display::TouchEvent>& e);
    void onSwipe();
    void listCameToRest();
    void showHintArrow();
    void hideHintArrow();
    void removePreloader();
    void raise(const QString& type, bool bubbles, ItemVOPtr item = {});
    void logItemView();
    double stageWidth() const;
    double cardHeight() const;
    double closedHeight() const;

    ItemVOPtr _itemDataVO;
    bool _imageInfoOpened = false;
    double _defaultHeight = 0;
    int _freeSpace = 0;
    int _imagePaddingTop = 0;
    QString _callNumber;
    QString _pictureUrl;
    bool _pictureFailed = false;
    bool _tapsAttached = false;
    bool _listeningToScrollArea = false;

    std::shared_ptr<platform::ui::ScrollContainer> _scrollArea;
    CachedImageLoaderPtr _picture;
    std::shared_ptr<PriceBlock> _priceBlock;
    std::shared_ptr<ItemActionsContainer> _actions;
    std::shared_ptr<ItemAdditionalInformationContainer> _details;
    platform::ui::ButtonPtr _shareButton;
    platform::ui::ButtonPtr _buyButton;
    platform::ui::ButtonPtr _closeButton;
    PreloaderPtr _preloader;
    std::shared_ptr<HintArrow> _hintArrow;
    std::shared_ptr<platform::gestures::SwipeGesture> _swipe;
    platform::ui::TapTracker _pictureTap;
    platform::ui::TapTracker _priceTap;
    platform::animation::AnimationHandle _scrollTween;
    platform::mvc::ListenerGroup _ownerListeners;
    platform::mvc::ListenerGroup _scrollAreaListeners;
};

using ItemRendererPtr = std::shared_ptr<ItemRenderer>;

} // namespace dravik
