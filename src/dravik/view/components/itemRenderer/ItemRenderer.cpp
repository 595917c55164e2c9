/*
 * Shows one catalogue item as a card and moves it between a closed state, where the picture and
 * price block fill it, and an open one, where the content scrolls to the details. An item enters
 * through commitItem during a draw, which closes the card, starts the picture load and hands the
 * item to the sub-blocks; the picture's COMPLETE or IO_ERROR event ends the load. Taps, the swipe
 * and the info button meet in openItemInfo, while close() starts an animation that closeCompleted
 * finishes. The open flag, _defaultHeight and the scroll area's height are shared by both states,
 * and placeContent derives the layout from them.
 */
#include "dravik/view/components/itemRenderer/ItemRenderer.h"

#include "dravik/controller/ParvelEventTypes.h"
#include "dravik/theme/DravikTheme.h"
#include "dravik/view/components/itemRenderer/ZoomPanel.h"
#include "platform/animation/Animator.h"
#include "platform/animation/DisplayProperties.h"
#include "platform/animation/Easing.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/logging/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"
#include "platform/ui/List.h"

#include <cmath>

namespace dravik {

using platform::animation::Animator;
using platform::display::Event;
using platform::display::TouchEvent;
using platform::ui::AnchorLayoutData;
using platform::ui::Scroller;
namespace props = platform::animation::props;
namespace easing = platform::animation::easing;

namespace {

std::shared_ptr<AnchorLayoutData> anchored()
{
    return std::make_shared<AnchorLayoutData>();
}

// A null item is logged as "no_id", so callers need not check first.
QVariantList idDetails(const ItemVOPtr& item)
{
    return { QVariantMap { { QStringLiteral("id"), item ? item->id() : QStringLiteral("no_id") } } };
}

}

ItemRenderer::ItemRenderer()
    : _scrollArea(std::make_shared<platform::ui::ScrollContainer>())
    , _picture(std::make_shared<CachedImageLoader>())
    , _priceBlock(std::make_shared<PriceBlock>())
    , _actions(std::make_shared<ItemActionsContainer>())
    , _details(std::make_shared<ItemAdditionalInformationContainer>())
    , _shareButton(std::make_shared<platform::ui::Button>())
    , _buyButton(std::make_shared<platform::ui::Button>())
    , _closeButton(std::make_shared<platform::ui::Button>())
{
    setLayout(std::make_shared<platform::ui::AnchorLayout>());
    setBackgroundSkin(std::make_shared<platform::display::Quad>(10, 10, BACKGROUND_COLOR));
}

ItemRenderer::~ItemRenderer()
{
    if (_swipe)
        _swipe->dispose();
    _scrollTween.stop();
}

// Falls back from the card's own stage to the runtime's, then to the card's width, so the picture
// can be sized before the card is on a stage.
double ItemRenderer::stageWidth() const
{
    if (auto* s = stage())
        return s->stageWidth();
    if (auto* rt = platform::runtime::Runtime::instance(); rt && rt->stage())
        return rt->stage()->stageWidth();
    return width();
}

void ItemRenderer::initialize()
{
    LayoutGroupListItemRenderer::initialize();
    if (needsWidth() || needsHeight()) {
        const platform::display::DisplayObject* s = stage();
        if (!s)
            if (auto* rt = platform::runtime::Runtime::instance())
                s = rt->stage().get();
        // The cast also gives null for a null s, so without a stage the size is left as it is.
        if (auto* st = dynamic_cast<const platform::display::Stage*>(s)) {
            if (needsWidth())
                setWidth(st->stageWidth());
            if (needsHeight())
                setHeight(st->stageHeight());
        }
    }

    // The scroll area: never sideways, and vertically only while the details are open.
    _scrollArea->setLayout(std::make_shared<platform::ui::AnchorLayout>());
    _scrollArea->setElasticity(0);
    _scrollArea->setHasElasticEdges(false);
    _scrollArea->setHorizontalScrollPolicy(Scroller::ScrollPolicy::Off);
    _scrollArea->setVerticalScrollPolicy(Scroller::ScrollPolicy::Off);
    _scrollArea->setScrollBarDisplayMode(Scroller::ScrollBarDisplayMode::None);
    auto areaData = anchored();
    areaData->setTop(0);
    areaData->setLeft(0);
    areaData->setPercentWidth(100);
    _scrollArea->setLayoutData(areaData);
    addChild(_scrollArea);

    auto pictureData = anchored();
    pictureData->setTop(0);
    pictureData->setLeft(0);
    pictureData->setPercentWidth(100);
    _picture->setLayoutData(pictureData);
    _picture->setHeight(stageWidth());
    // A square box as wide as the stage: the picture is decoded to fit it.
    _picture->setDecodeBox(QSize(qRound(stageWidth()), qRound(stageWidth())));
    _picture->setVisible(false);
    _picture->setSmoothing(platform::display::TextureSmoothing::Trilinear);
    _picture->addEventListener(Event::COMPLETE, [this](const platform::mvc::EventPtr&) { loaderCompleteHandler(); });
    _picture->addEventListener(Event::IO_ERROR, [this](const platform::mvc::EventPtr&) { pictureFailed(); });
    _scrollArea->addChild(_picture);

    // The top of 0 is only a start value: placeContent moves the block to the bottom edge of the
    // scroll area on each draw.
    auto priceData = anchored();
    priceData->setTop(0);
    priceData->setLeft(0);
    priceData->setPercentWidth(100);
    _priceBlock->setLayoutData(priceData);
    _scrollArea->addChild(_priceBlock);

    // Anchored to the price block, the row sits directly above it and follows whenever
    // placeContent moves the block.
    auto actionsData = anchored();
    actionsData->setLeft(0);
    actionsData->setPercentWidth(100);
    actionsData->setBottom(0);
    actionsData->setBottomAnchorDisplayObject(_priceBlock);
    _actions->setLayoutData(actionsData);
    _actions->addEventListener(ZOOM_BUTTON_TAPPED, [this](const platform::mvc::EventPtr&) { openZoom(); });
    _actions->addEventListener(INFO_BUTTON_TAPPED, [this](const platform::mvc::EventPtr&) {
        if (item())
            openItemInfo();
    });
    // The heart shows the item's flag as it stands; the host refreshes it once the change is applied.
    for (const QString& type : { LIKE_BUTTON_TAPPED, DISLIKE_BUTTON_TAPPED })
        _actions->addEventListener(type, [this](const platform::mvc::EventPtr& e) {
            if (auto typed = std::dynamic_pointer_cast<ItemRendererEvent>(e))
                _actions->setItem(typed->itemVO);
        });
    _scrollArea->addChild(_actions);

    // The details begin where the price block ends, which is the lower edge of the scroll area, so
    // they come into view only by scrolling.
    auto detailsData = anchored();
    detailsData->setLeft(0);
    detailsData->setPercentWidth(100);
    detailsData->setTop(0);
    detailsData->setTopAnchorDisplayObject(_priceBlock);
    _details->setLayoutData(detailsData);
    _details->setVisible(false);
    _scrollArea->addChild(_details);

    auto shareData = anchored();
    shareData->setLeft(0);
    shareData->setBottom(0);
    shareData->setPercentWidth(50);
    _shareButton->setLayoutData(shareData);
    _shareButton->setStyleName(ITEM_RENDERER_SHARE_BUTTON);
    // Hidden as well as transparent: open() makes the button visible and fades it in, and
    // closeCompleted hides it again after the fade out.
    _shareButton->setVisible(false);
    _shareButton->setAlpha(0);
    _shareButton->addEventListener(Event::TRIGGERED, [this](const platform::mvc::EventPtr&) {
        if (auto it = item())
            raise(SHARE_BUTTON_TAPPED, true, it);
    });
    addChild(_shareButton);

    auto buyData = anchored();
    buyData->setRight(0);
    buyData->setBottom(0);
    buyData->setPercentWidth(50);
    _buyButton->setLayoutData(buyData);
    _buyButton->setStyleName(ITEM_RENDERER_BUY_BUTTON);
    _buyButton->setVisible(false);
    _buyButton->setAlpha(0);
    _buyButton->addEventListener(Event::TRIGGERED, [this](const platform::mvc::EventPtr&) {
        if (auto it = item())
            raise(BUY_BUTTON_TAPPED, true, it);
    });
    addChild(_buyButton);

    // The style writes the corner into this layout data.
    _closeButton->setLayoutData(anchored());
    _closeButton->setStyleName(ITEM_RENDERER_CLOSE_BUTTON);
    _closeButton->setVisible(false);
    _closeButton->addEventListener(Event::TRIGGERED, [this](const platform::mvc::EventPtr&) {
        // In a list this bubbling event reaches the listener that ownerChanged puts there, which
        // calls close() on the list's cards; the direct call below also serves a card without a
        // list.
        raise(CLOSE_BUTTON_TAPPED, true);
        raise(INFO_CLOSED, true);
        close();
    });
    addChild(_closeButton);

    for (const auto& target : { std::static_pointer_cast<platform::display::DisplayObject>(_picture),
             std::static_pointer_cast<platform::display::DisplayObject>(_priceBlock) })
        target->addEventListener<TouchEvent>(
            TouchEvent::TOUCH, [this](const std::shared_ptr<TouchEvent>& e) { onTapTargetTouch(e); });

    // Made here and not in the constructor, because shared_from_this() works only once a
    // shared_ptr owns the card. The destructor therefore checks for null.
    _swipe = std::make_shared<platform::gestures::SwipeGesture>(
        std::static_pointer_cast<platform::display::DisplayObject>(shared_from_this()), platform::gestures::SwipeUp);
    _swipe->addEventListener(platform::gestures::GestureEvent::GESTURE_RECOGNIZED,
        [this](const platform::mvc::EventPtr&) { onSwipe(); });

    _actions->setItem(nullptr);
}

void ItemRenderer::draw()
{
    // The order in this method matters: committing the item can change heights, placeContent turns
    // them into anchors, and the base draw then lays out with those anchors. The spinner and arrow
    // come last because they use the measured size.
    setClipRect(QRectF(0, 0, explicitWidth().value_or(width()), cardHeight()));
    if (isInvalid(INVALIDATION_FLAG_DATA))
        commitItem();
    placeContent();
    LayoutGroupListItemRenderer::draw();
    // The pivot was set to the spinner's middle in loadPicture, so this position centres it.
    if (_preloader)
        _preloader->setPosition(width() / 2, height() / 2);
    if (_hintArrow)
        _hintArrow->setPosition(width() - _hintArrow->height() / 2 - DravikTheme::smallGutterSize, height() / 2);
}

double ItemRenderer::cardHeight() const
{
    // A size set since the last validation is not measured yet.
    return explicitHeight().value_or(height());
}

double ItemRenderer::closedHeight() const
{
    // Zero means that no item has set the height yet. While the card is open placeContent leaves
    // _defaultHeight alone, so closing can return to the height from before the opening.
    return _defaultHeight > 0 ? _defaultHeight : cardHeight();
}

void ItemRenderer::placeContent()
{
    // A host may size the card after it took its item (a list lays out its cards after handing
    // them their items): the closed card fills the card as it stands now.
    if (!_imageInfoOpened && _itemDataVO)
        _defaultHeight = cardHeight();
    // An open card keeps the shorter area that open() has set to leave room for the button bar.
    if (!_imageInfoOpened)
        setScrollAreaHeight(closedHeight());
    const double w = explicitWidth().value_or(width());
    _scrollArea->setWidth(w);
    _priceBlock->setWidth(w);
    _priceBlock->validate();
    auto priceData = std::static_pointer_cast<AnchorLayoutData>(_priceBlock->layoutData());
    // With a scroll area 1000 high and a price block of 120 the block starts at 880. The explicit
    // height is preferred because it may have been set just before and not measured yet.
    const double top = _scrollArea->explicitHeight().value_or(_scrollArea->height()) - _priceBlock->height();
    // The comparison keeps a draw in which nothing moved from touching the layout data.
    if (priceData->top() != top)
        priceData->setTop(top);
    if (_picture->visible())
        centrePicture();
    auto pictureData = std::static_pointer_cast<AnchorLayoutData>(_picture->layoutData());
    if (pictureData->top() != _imagePaddingTop)
        pictureData->setTop(_imagePaddingTop);
}

void ItemRenderer::setScrollAreaHeight(double value)
{
    // An area without an explicit height compares unequal to any value, so the first call always
    // sets it.
    if (_scrollArea->explicitHeight() != value)
        _scrollArea->setHeight(value);
}

bool ItemRenderer::isCurrentPage() const
{
    auto* list = owner();
    return !list || list->horizontalPageIndex() == index();
}

// -- receiving an item

void ItemRenderer::commitItem()
{
    const ItemVOPtr next = item();
    if (!next) {
        // An empty card offers nothing.
        putAside();
        _actions->setItem(nullptr);
        _priceBlock->setItem(nullptr);
        _details->setItem(nullptr);
        return;
    }
    // Items are compared by pointer. Committing the same object again neither closes the card nor
    // reloads a good picture; it refreshes the sub-blocks and retries a failed load.
    if (next != _itemDataVO) {
        // Taken before the closing below, which sets the scroll area to this height.
        _defaultHeight = cardHeight();
        closeWithBookkeeping();
        _itemDataVO = next;
        // The width asked for is one and a half times the stage's: 1500 on a stage 1000 wide. An
        // item with the same URL as the one before keeps the loaded picture.
        const QString url = next->getPictureURLBasedOnScreenWidth(1.5 * stageWidth());
        if (url != _pictureUrl || _pictureFailed)
            loadPicture(url);
        // The arrow is the run's one: a card the list only measures on leaves it be.
        if (HINT_ARROW && index() == 0 && !(owner() && owner()->isMeasuring())) {
            HINT_ARROW = false;
            showHintArrow();
        }
    } else if (_pictureFailed) {
        loadPicture(_pictureUrl);
    }
    _actions->setItem(next);
    _priceBlock->setItem(next);
    _details->setItem(next);
    // Called last, so an override finds the sub-blocks already holding the new item.
    itemCommitted();
}

void ItemRenderer::commitData()
{
    LayoutGroupListItemRenderer::commitData();
    // A card the list has put aside is not drawn until it is used again: let its picture go now.
    if (!item())
        putAside();
}

void ItemRenderer::putAside()
{
    // Once shown the arrow is spent, also when its card is put aside before it was looked at.
    if (_hintArrow) {
        _hintArrow->removeFromParent(true);
        _hintArrow.reset();
    }
    // Both commitData and commitItem come here for an empty card. Stopping when nothing is held
    // keeps the second call from closing again and raising another INFO_CLOSED.
    if (!_itemDataVO)
        return;
    closeWithBookkeeping();
    _itemDataVO.reset();
    // Must be cleared along with the picture: commitItem skips the load when the URL is unchanged,
    // so a later item with the same URL would stay without its picture.
    _pictureUrl.clear();
    _pictureFailed = false;
    _picture->clearSource();
    _picture->setVisible(false);
    removePreloader();
}

void ItemRenderer::loadPicture(const QString& url)
{
    // Worked out before the next two lines overwrite the values it depends on.
    const bool retry = _pictureFailed && url == _pictureUrl;
    _pictureUrl = url;
    _pictureFailed = false;
    _picture->setVisible(false);
    _picture->setScale(1);
    // The URL is the same as before, so the source is emptied first to make the setSource below a
    // real change.
    if (retry)
        _picture->clearSource();
    if (url.isEmpty()) {
        // No picture to wait for: the empty card at once, ready for taps on its price.
        removePreloader();
        _picture->clearSource();
        _actions->zoomButton()->setVisible(false);
        // An empty URL brings no COMPLETE event, so taps are enabled here under the same condition
        // that loaderCompleteHandler uses.
        if (isCurrentPage() && !(owner() && owner()->isScrolling()))
            attachTaps(true);
        return;
    }
    // A cached picture needs no spinner. For others a spinner left from an earlier load is removed
    // before the new one is added.
    if (!TextureCache::shared().contains(QUrl(url))) {
        removePreloader();
        _preloader = std::make_shared<Preloader>();
        addChild(_preloader);
        // Validated first because the pivot below needs the measured size.
        _preloader->validate();
        _preloader->setPivotX(_preloader->width() / 2);
        _preloader->setPivotY(_preloader->height() / 2);
        _imageInfoOpened = false;
        _actions->zoomButton()->setVisible(false);
    }
    // Last, so that the handlers for COMPLETE and IO_ERROR find the URL, the failure flag and the
    // spinner already set up.
    _picture->setSource(QUrl(url));
}

void ItemRenderer::loaderCompleteHandler()
{
    _actions->zoomButton()->setVisible(true);
    _picture->setVisible(true);
    // Only the card being looked at fades in; on other pages the picture is simply there. A fade
    // still running is removed first so that two do not drive the same alpha.
    if (isCurrentPage()) {
        Animator::shared().removeTweens(_picture);
        _picture->setAlpha(0);
        Animator::shared()
            .tween(_picture, ANIMATION_SECONDS)
            .to(props::alpha, 1)
            .easing(easing::easeOut())
            .start();
    }
    centrePicture();
    invalidate(INVALIDATION_FLAG_LAYOUT);
    removePreloader();
    // If the list is still moving or shows another page, taps and the view log are left to the
    // SCROLL_COMPLETE listener.
    if (isCurrentPage() && !(owner() && owner()->isScrolling())) {
        attachTaps(true);
        logItemView();
    }
}

void ItemRenderer::centrePicture()
{
    _priceBlock->validate();
    // The box's own height: a picture that arrives before the box was first drawn has measured
    // nothing yet, and would be pushed down by half a screen.
    const double pictureHeight = _picture->explicitHeight().value_or(_picture->height());
    // A card of 1000 with a price block of 120 and a picture of 600 leaves 280, so the picture
    // starts at 140. A picture of 900 gives -20, and both values become 0, which puts it at the
    // top.
    _freeSpace = static_cast<int>(cardHeight() - _priceBlock->height() - pictureHeight);
    _imagePaddingTop = _freeSpace / 2;
    if (_imagePaddingTop <= 0) {
        _freeSpace = 0;
        _imagePaddingTop = 0;
    }
}

void ItemRenderer::pictureFailed()
{
    platform::logging::Log::getLogger().info(ParvelEventTypes::ITEM_LOAD_ERROR, idDetails(_itemDataVO));
    // The card's own background stands in; the load is tried again when the card is shown again.
    _pictureFailed = true;
    removePreloader();
}

void ItemRenderer::removePreloader()
{
    if (_preloader) {
        _preloader->removeFromParent(true);
        _preloader.reset();
    }
}

void ItemRenderer::logItemView()
{
    platform::logging::Log::getLogger().info(ParvelEventTypes::ITEM_VIEW);
}

// -- opening and closing

void ItemRenderer::openItemInfo(bool fromGesture)
{
    if (!item())
        return;
    // Because open() runs first, INFO_OPEN_COMPLETE goes out before INFO_OPENED.
    open(fromGesture);
    if (isCurrentPage())
        raise(INFO_OPENED, false);
    _imageInfoOpened = true;
    platform::logging::Log::getLogger().info(ParvelEventTypes::ITEM_INFO_OPEN, idDetails(item()));
}

void ItemRenderer::open(bool fromGesture)
{
    if (!item())
        return;
    _shareButton->setVisible(true);
    _closeButton->setVisible(true);
    _buyButton->setVisible(true);
    // Must be set before placeContent is called below, which would otherwise put the scroll area
    // back to its closed height.
    _imageInfoOpened = true;

    // While open, vertical drags belong to the scroll area; closeCompleted turns the swipe on
    // again.
    _swipe->setEnabled(false);
    _scrollArea->setVerticalScrollPolicy(Scroller::ScrollPolicy::On);
    // The card can be reopened while a closing is still animating, when the listeners are still in
    // place. The flag keeps them from being added twice.
    if (!_listeningToScrollArea) {
        _listeningToScrollArea = true;
        _scrollAreaListeners.setDispatcher(_scrollArea);
        _scrollAreaListeners.add(Scroller::SCROLL_START, [this](const platform::mvc::EventPtr&) {
            raise(RENDERER_SCROLL_START, true);
            attachTaps(false);
        });
        _scrollAreaListeners.add(Scroller::SCROLL_COMPLETE, [this](const platform::mvc::EventPtr&) {
            raise(RENDERER_SCROLL_COMPLETE, true);
            attachTaps(true);
        });
    }
    _details->setVisible(true);
    _actions->openInfoButton()->setVisible(false);

    // The bar's height is needed next, so the button is measured now.
    _buyButton->validate();
    // The bar must not cover the scrolled content; the area ends right on the bar, leaving no
    // empty strip between them.
    setScrollAreaHeight(std::trunc(closedHeight() - _buyButton->height()));
    // Moves the price block up to the new edge: a closed height of 1000 and a bar of 80.5 give an
    // area of 919, and a block of 120 then starts at 799.
    placeContent();
    // Brings the scroll range up to date, as maxVerticalScrollPosition() is read below.
    _scrollArea->validate();

    raise(INFO_OPEN_COMPLETE, true);

    // A closing still animating must not finish: its last step would undo this opening.
    _scrollTween.stop();
    if (!fromGesture) {
        // Scrolls a third of the way as a first look at the details: to 300 when the range is 900.
        // After a swipe the position is left to the user.
        _scrollTween = Animator::shared()
                           .tween(std::static_pointer_cast<Scroller>(_scrollArea), ANIMATION_SECONDS)
                           .to(Scroller::verticalScrollPositionProperty(), _scrollArea->maxVerticalScrollPosition() / 3)
                           .start();
    }
    // The fade starts after 0.2 seconds and lasts 0.3, so the buttons are fully opaque half a
    // second after opening.
    for (const auto& button : { _buyButton, _shareButton })
        Animator::shared().tween(button, ANIMATION_SECONDS).to(props::alpha, 1).delay(0.2).start();
}

void ItemRenderer::close()
{
    // Cleared at once, not at the end of the animation, so that draws in between already use the
    // closed height. Nothing here requires the card to be open, and commitItem also calls it on
    // closed cards.
    _imageInfoOpened = false;
    _scrollArea->stopScrolling();
    _scrollArea->setVerticalScrollPolicy(Scroller::ScrollPolicy::Off);
    setScrollAreaHeight(closedHeight());
    _closeButton->setVisible(false);

    // The animation may outlast the card, so its last step checks this weak pointer before using
    // this.
    std::weak_ptr<platform::display::DisplayObject> weak = weak_from_this();
    // The handle is kept so that open() and the destructor can stop the animation.
    _scrollTween = Animator::shared()
                       .tween(std::static_pointer_cast<Scroller>(_scrollArea), ANIMATION_SECONDS)
                       .to(Scroller::verticalScrollPositionProperty(), 0)
                       .onComplete([this, weak] {
                           if (weak.lock())
                               closeCompleted();
                       })
                       .start();
    for (const auto& button : { _buyButton, _shareButton })
        Animator::shared().tween(button, ANIMATION_SECONDS).to(props::alpha, 0).start();
}

void ItemRenderer::closeCompleted()
{
    attachTaps(true);
    _swipe->setEnabled(true);
    _scrollArea->setVerticalScrollPolicy(Scroller::ScrollPolicy::Off);
    // The listeners and the flag go together: with the flag left set, the next open() would not
    // add them again.
    _scrollAreaListeners.clear();
    _listeningToScrollArea = false;
    // Hidden only now, so the details stay in view while the content scrolls back.
    _details->setVisible(false);
    _actions->openInfoButton()->setVisible(true);
    _shareButton->setVisible(false);
    _buyButton->setVisible(false);
    raise(INFO_CLOSE_COMPLETE, true);
}

void ItemRenderer::closeWithBookkeeping()
{
    close();
    // Raised whether or not the card was open, so it does not prove that details were showing. It
    // does not bubble, unlike the INFO_CLOSED sent by the close button.
    if (isCurrentPage())
        raise(INFO_CLOSED, false);
    _imageInfoOpened = false;
}

// -- taps, the swipe, the owning list

void ItemRenderer::attachTaps(bool attached)
{
    // The touch listeners stay registered; this flag decides whether onTapTargetTouch acts.
    // Resetting the trackers drops a half-finished touch, so one begun before a scroll does not
    // end as a tap after it.
    _tapsAttached = attached;
    _pictureTap.reset();
    _priceTap.reset();
}

void ItemRenderer::onTapTargetTouch(const std::shared_ptr<TouchEvent>& e)
{
    if (!_tapsAttached || !item())
        return;
    // The picture is looked at first.
    const bool onPicture = _pictureTap.tapped(*e, _picture.get());
    const bool onPrice = !onPicture && _priceTap.tapped(*e, _priceBlock.get());
    if (!onPicture && !onPrice)
        return;
    // On an open card a tap on the picture zooms and a tap on the price does nothing.
    if (_imageInfoOpened) {
        if (onPicture)
            openZoom();
        return;
    }
    hideHintArrow();
    openItemInfo();
}

void ItemRenderer::onSwipe()
{
    if (_imageInfoOpened || !item())
        return;
    openItemInfo(true);
}

void ItemRenderer::onParentScrollStart()
{
    attachTaps(false);
}

void ItemRenderer::onParentScrollComplete()
{
    attachTaps(true);
}

void ItemRenderer::listCameToRest()
{
    // The SCROLL_COMPLETE listener has just enabled taps on this card whatever its page, so a card
    // that is not shown has them taken away again here.
    if (!isCurrentPage()) {
        closeWithBookkeeping();
        attachTaps(false);
        return;
    }
    // The retry returns early because loaderCompleteHandler logs the view itself once the picture
    // arrives.
    if (_pictureFailed && item()) {
        loadPicture(_pictureUrl);
        return;
    }
    if (_picture->isLoaded() && _picture->visible())
        logItemView();
}

void ItemRenderer::ownerChanged(platform::ui::List* previous)
{
    Q_UNUSED(previous);
    // Dropped first, so a card moved to another list no longer reacts to the old one.
    _ownerListeners.clear();
    auto* list = owner();
    if (!list) {
        // Without a list there is no scrolling to wait for, so textures are no longer held back.
        _ownerListeners.setDispatcher({});
        _picture->setDelayTextureCreation(false);
        return;
    }
    _ownerListeners.setDispatcher(std::static_pointer_cast<platform::mvc::IEventDispatcher>(list->shared_from_this()));
    // A picture that arrives while the list moves is shown once it rests: its first drawing
    // would cost a swipe frame.
    _picture->setDelayTextureCreation(list->isScrolling());
    _ownerListeners.add(Scroller::SCROLL_START, [this](const platform::mvc::EventPtr&) {
        onParentScrollStart();
        _picture->setDelayTextureCreation(true);
        hideHintArrow();
    });
    _ownerListeners.add(Scroller::SCROLL_COMPLETE, [this](const platform::mvc::EventPtr&) {
        onParentScrollComplete();
        listCameToRest();
        // After the rest's own steps, so that a held picture's arrival logs its view once.
        _picture->setDelayTextureCreation(false);
    });
    _ownerListeners.add(CLOSE_BUTTON_TAPPED, [this](const platform::mvc::EventPtr&) { close(); });
}

// -- hint arrow

void ItemRenderer::showHintArrow()
{
    if (_hintArrow)
        _hintArrow->removeFromParent(true);
    _hintArrow = std::make_shared<HintArrow>();
    addChild(_hintArrow);
    // The arrow gets its position in draw(), so a new pass is requested.
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void ItemRenderer::hideHintArrow()
{
    if (!_hintArrow)
        return;
    auto arrow = _hintArrow;
    // Let go before the fade, so a second call finds nothing to hide and draw() stops placing the
    // arrow. The parent keeps it alive until the last step removes it.
    _hintArrow.reset();
    Animator::shared()
        .tween(arrow, ANIMATION_SECONDS)
        .to(props::alpha, 0)
        .easing(easing::easeOut())
        .onComplete([weakArrow = std::weak_ptr<HintArrow>(arrow)] {
            if (auto a = weakArrow.lock()) {
                a->setVisible(false);
                a->removeFromParent(true);
            }
        })
        .start();
}

// -- zoom

void ItemRenderer::openZoom()
{
    auto* s = stage();
    if (!s || !item() || !_picture->isLoaded())
        return;
    // The panel is found by its name on the stage, so a panel opened by another card also blocks a
    // second one.
    if (s->getChildByName(ZOOM_PANEL_NAME))
        return;
    auto panel = std::make_shared<ZoomPanel>();
    panel->setName(ZOOM_PANEL_NAME);
    panel->setTexture(_picture->texture());
    panel->holdCachedPicture(_picture->source());
    panel->setItemRenderer(std::static_pointer_cast<ItemRenderer>(shared_from_this()));
    // Sent before the panel joins the stage, so listeners receive it while it is not yet
    // displayed.
    dispatchEvent(std::make_shared<ItemRendererEvent>(ZOOM_PANEL_SHOWED, true, item(), panel));
    s->addChild(panel);
    platform::logging::Log::getLogger().info(ParvelEventTypes::ITEM_ZOOM_OPEN, idDetails(item()));
}

void ItemRenderer::updateLikeView(bool isLiked)
{
    _actions->updateLikeView(isLiked);
}

// Only the share and buy events are given an item here; the others go out with an empty one.
void ItemRenderer::raise(const QString& type, bool bubbles, ItemVOPtr it)
{
    dispatchEvent(std::make_shared<ItemRendererEvent>(type, bubbles, std::move(it)));
}

} // namespace dravik
