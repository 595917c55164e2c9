#include "dravik/view/components/itemsGridView/GridItemRenderer.h"

#include "dravik/view/components/CachedImageLoader.h"
#include "dravik/view/components/Preloader.h"
#include "dravik/view/components/itemRenderer/ItemRendererEvent.h"
#include "dravik/view/components/itemsGridView/Price.h"

#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/logging/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"
#include "platform/ui/List.h"

namespace dravik {

using namespace platform;

GridItemRenderer::GridItemRenderer()
{
    setLayout(std::make_shared<ui::AnchorLayout>());
    setBackgroundSkin(std::make_shared<display::Quad>(100, 100, BACKGROUND_COLOR));

    _image = std::make_shared<CachedImageLoader>();
    // The picture fits the room above the price lines, centred in it; draw() sets the room's foot.
    _imageBox = std::make_shared<ui::AnchorLayoutData>();
    _imageBox->setLeft(0);
    _imageBox->setRight(0);
    _imageBox->setTop(0);
    _imageBox->setBottom(0);
    _image->setLayoutData(_imageBox);
    _image->setSmoothing(display::TextureSmoothing::Trilinear);
    _image->setTouchable(false);
    addChild(_image);

    _price = std::make_shared<Price>();
    auto lower = std::make_shared<ui::AnchorLayoutData>();
    lower->setPercentWidth(100);
    lower->setPercentHeight(100);
    lower->setBottom(PRICE_BOTTOM);
    _price->setLayoutData(lower);
    _price->setTouchable(false);
    addChild(_price);
    if (auto* runtime = platform::runtime::Runtime::instance(); runtime && runtime->stage())
        setSize(runtime->stage()->stageWidth() / 2, 0.4 * runtime->stage()->stageHeight());
}

GridItemRenderer::~GridItemRenderer() = default;

void GridItemRenderer::initialize()
{
    TriggerableItemRenderer::initialize();
    sizeToStage(stage());
}

// The list measures a tile it has not put on the stage yet: the list's stage gives the size.
void GridItemRenderer::ownerChanged(platform::ui::List* previous)
{
    TriggerableItemRenderer::ownerChanged(previous);
    if (owner())
        sizeToStage(owner()->stage());
}

void GridItemRenderer::sizeToStage(const platform::display::Stage* on)
{
    if (on && (needsWidth() || needsHeight()))
        setSize(on->stageWidth() / 2, 0.4 * on->stageHeight());
}

// A pooled tile holds no picture: the cache may free it, and the next item loads its own.
void GridItemRenderer::itemLost()
{
    removePreloader();
    _image->clearSource();
    _itemInfo.reset();
    _pictureFailed = false;
}

void GridItemRenderer::draw()
{
    if (isInvalid(INVALIDATION_FLAG_DATA))
        commitItem();
    const double foot = PRICE_BOTTOM + _price->linesHeight();
    if (_imageBox->bottom() != foot)
        _imageBox->setBottom(foot);
    TriggerableItemRenderer::draw();
}

void GridItemRenderer::commitItem()
{
    const ItemVOPtr item = data().as<ItemVO>();
    // The same item again keeps what it shows, unless its picture failed: that is tried again.
    if (!item || (item == _itemInfo && !_pictureFailed))
        return;
    _itemInfo = item;
    _price->setItem(item);
    const QUrl url(item->getPictureURLBasedOnScreenWidth(int(stage() ? stage()->stageWidth() / 2 : width())));
    if (url == _image->source() && !_pictureFailed)
        return;
    _pictureFailed = false;
    removePreloader();
    // An item without a picture shows the empty background at once: nothing will arrive.
    if (url.isEmpty()) {
        _image->clearSource();
        return;
    }
    // Decoded to fit the room above the price lines, where it is drawn.
    const double room = height() - (PRICE_BOTTOM + _price->linesHeight());
    _image->setDecodeBox(width() > 0 && room > 0 ? QSize(qRound(width()), qRound(room)) : QSize());
    if (!TextureCache::shared().contains(url)) {
        _preloader = std::make_shared<Preloader>();
        auto centre = std::make_shared<ui::AnchorLayoutData>();
        centre->setHorizontalCenter(0);
        centre->setVerticalCenter(0);
        _preloader->setLayoutData(centre);
        _preloader->setTouchable(false);
        addChild(_preloader);
        _completeListener = _image->addEventListener(display::Event::COMPLETE, [this](const mvc::EventPtr&) {
            pictureLoaded();
        });
        _errorListener = _image->addEventListener(display::Event::IO_ERROR, [this](const mvc::EventPtr&) {
            pictureFailed();
        });
    }
    _image->setSource(url);
}

void GridItemRenderer::removePreloader()
{
    if (_completeListener)
        _image->removeEventListener(display::Event::COMPLETE, _completeListener);
    if (_errorListener)
        _image->removeEventListener(display::Event::IO_ERROR, _errorListener);
    _completeListener = _errorListener = 0;
    if (_preloader) {
        removeChild(_preloader, true);
        _preloader.reset();
    }
}

void GridItemRenderer::pictureLoaded()
{
    removePreloader();
}

// The tile shows its empty background instead of a spinner that never ends; the next showing of
// the item tries again.
void GridItemRenderer::pictureFailed()
{
    logging::Log::getLogger().info(QStringLiteral("item_load_error"),
        { QVariantMap { { QStringLiteral("id"), _itemInfo ? _itemInfo->id() : QString() } } });
    removePreloader();
    _image->clearSource();
    _pictureFailed = true;
}

void GridItemRenderer::triggerHandler()
{
    dispatchEvent(std::make_shared<ItemRendererEvent>(GRID_ELEMENT_TRIGGERED, true, _itemInfo));
}

} // namespace dravik
