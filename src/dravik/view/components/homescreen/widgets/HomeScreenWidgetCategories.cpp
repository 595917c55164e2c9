#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetCategories.h"

#include "dravik/model/vo/homepage/HomePageWidgetCategoriesVO.h"
#include "dravik/view/components/CachedImageLoader.h"
#include "dravik/view/components/homescreen/RecordViewEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/ui/LinearLayout.h"

#include <QHash>

#include <algorithm>

namespace dravik {

using namespace platform;

HomeScreenWidgetCategoryRenderer::HomeScreenWidgetCategoryRenderer(int stageWidth)
    : _stageWidth(stageWidth)
{
}

void HomeScreenWidgetCategoryRenderer::setIndex(int index)
{
    TriggerableItemRenderer::setIndex(index);
    if (_side || index < 0)
        return;
    // The strip measures its content from the tiles' sizes, so the size comes before any drawing.
    _side = tileSide(_stageWidth, index);
    setSize(*_side, *_side);
}

HomeScreenWidgetCategoryRenderer::~HomeScreenWidgetCategoryRenderer()
{
    stopLoad();
}

double HomeScreenWidgetCategoryRenderer::tileSide(int stageWidth, int position)
{
    const int third = stageWidth / 3;
    if (stageWidth % 3 == 0 || position % 3 != 0)
        return third;
    return stageWidth - 2 * third;
}

void HomeScreenWidgetCategoryRenderer::stopLoad()
{
    // The shared fetch runs on for whoever else asked; this tile ignores its answer.
    ++_request;
    _loading = false;
}

void HomeScreenWidgetCategoryRenderer::showTexture(const display::TexturePtr& texture)
{
    if (_image)
        _image->removeFromParent(true);
    _image = std::make_shared<display::Image>(texture);
    addChild(_image);
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

namespace {
QHash<QString, int>& tries()
{
    static QHash<QString, int> byAddress;
    return byAddress;
}
} // namespace

int HomeScreenWidgetCategoryRenderer::triesOf(const QString& address)
{
    return tries().value(address);
}

void HomeScreenWidgetCategoryRenderer::startLoad(const CategoryVOPtr& category)
{
    stopLoad();
    const QString& address = category->pictureUrl();
    if (address.isEmpty() || triesOf(address) >= MAX_TRIES)
        return;
    ++tries()[address];
    _loading = true;
    const quint64 request = _request;
    const QUrl url(category->pictureUrl());
    std::weak_ptr<DisplayObject> weakSelf = weak_from_this();
    std::weak_ptr<CategoryVO> weakCategory = category;
    // Through the shared cache: every tile and home screen asking for one address makes one request.
    TextureCache::shared().fetch(url, [weakSelf, weakCategory, request, url](const display::TexturePtr& texture, const QString&) {
        auto self = std::dynamic_pointer_cast<HomeScreenWidgetCategoryRenderer>(weakSelf.lock());
        auto category = weakCategory.lock();
        // A tile given another category since ignores what it asked for before.
        if (!self || !category || self->_request != request || self->category() != category)
            return;
        self->stopLoad();
        if (texture) {
            // Kept on the record for the run; the cache counts it as released, free to let its
            // entry go, since no loader on the stage shows it.
            if (!category->texture())
                category->setTexture(texture);
            self->showTexture(category->texture());
            return;
        }
        // Another tile may have got it meanwhile; it shows the next time this tile is given one.
        if (!category->texture())
            self->startLoad(category);
    });
}

void HomeScreenWidgetCategoryRenderer::showCategory()
{
    stopLoad();
    const auto shown = category();
    if (!shown)
        return;
    if (shown->texture())
        showTexture(shown->texture());
    else
        askForLoad(shown);
}

void HomeScreenWidgetCategoryRenderer::askForLoad(const CategoryVOPtr& category)
{
    const quint64 request = _request;
    std::weak_ptr<DisplayObject> weakSelf = weak_from_this();
    std::weak_ptr<CategoryVO> weakCategory = category;
    askForPicture(*this, std::max(0, index()), QUrl(category->pictureUrl()), [weakSelf, weakCategory, request] {
        auto self = std::dynamic_pointer_cast<HomeScreenWidgetCategoryRenderer>(weakSelf.lock());
        auto category = weakCategory.lock();
        // A tile given another category while it waited asks for that one instead; one whose
        // picture another tile got meanwhile shows it.
        if (!self || !category || self->_request != request || self->category() != category || self->isDisposed())
            return;
        if (category->texture())
            self->showTexture(category->texture());
        else
            self->startLoad(category);
    });
}

void HomeScreenWidgetCategoryRenderer::draw()
{
    if (!_side) {
        _side = tileSide(stage() ? int(stage()->stageWidth()) : _stageWidth, std::max(0, index()));
        setSize(*_side, *_side);
    }
    if (isInvalid(INVALIDATION_FLAG_DATA))
        showCategory();
    TriggerableItemRenderer::draw();
}

ui::LayoutResult HomeScreenWidgetCategoryRenderer::layoutItems(const ui::ViewPortBounds&)
{
    const double side = _side.value_or(0);
    if (_image) {
        _image->setPosition(0, 0);
        _image->setWidth(side);
        _image->setHeight(side);
    }
    ui::LayoutResult r;
    r.viewPortWidth = r.contentWidth = side;
    r.viewPortHeight = r.contentHeight = side;
    return r;
}

void HomeScreenWidgetCategoryRenderer::triggerHandler()
{
    if (auto shown = category())
        raiseRecordEvent(*this, HOME_SCREEN_WIDGET_CATEGORIES_LIST_TRIGGERED, shown);
}

void HomeScreenWidgetCategoryRenderer::dispose()
{
    stopLoad();
    TriggerableItemRenderer::dispose();
}

void HomeScreenWidgetCategories::initialize()
{
    HomeScreenWidget::initialize();
    _strip = makeSidewaysStrip();
    _strip->setDecelerationRate(0.99);
    auto tiles = std::make_shared<ui::HorizontalLayout>();
    tiles->setGap(TILE_GAP);
    tiles->setVerticalAlign(ui::VerticalAlign::Top);
    _strip->setLayout(tiles);
    _strip->setItemRendererFactory([width = int(stageWidth())] {
        return std::make_shared<HomeScreenWidgetCategoryRenderer>(width);
    });
    _strip->setHeight(contentHeightOf(nullptr, stageWidth()));
    addChild(_strip);
}

void HomeScreenWidgetCategories::setData(const HomePageWidgetVOPtr& widgetVO)
{
    HomeScreenWidget::setData(widgetVO);
    std::vector<ui::ListItem> tiles;
    if (auto record = std::dynamic_pointer_cast<HomePageWidgetCategoriesVO>(widgetVO); record && record->categories)
        for (const auto& category : *record->categories)
            tiles.push_back(ui::ListItem::of(category));
    _strip->setDataProvider(std::make_shared<ui::ListCollection>(std::move(tiles)));
    _strip->setWidth(stageWidth());
    _strip->validate();
    // A strip shorter than a quarter past its width nudges only as far as it can scroll.
    const double nudge = std::clamp(_strip->width() / 4, 0.0, std::max(0.0, _strip->maxHorizontalScrollPosition()));
    _strip->scrollToPosition(nudge, 0, NUDGE_SECONDS);
}

} // namespace dravik
