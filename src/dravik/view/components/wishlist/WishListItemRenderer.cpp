#include "dravik/view/components/wishlist/WishListItemRenderer.h"

#include "dravik/theme/DravikTheme.h"
#include "dravik/util/JsonConvert.h"
#include "dravik/util/TextCut.h"
#include "dravik/view/components/homescreen/RecordViewEvent.h"
#include "platform/animation/Animator.h"
#include "platform/animation/DisplayProperties.h"
#include "platform/display/Stage.h"

namespace dravik {

using namespace platform;

WishListItemRenderer::WishListItemRenderer()
{
    _background = std::make_shared<ui::LayoutGroup>();
    _background->setStyleName(WISHLIST_ITEM_BACKGROUND_STYLES);
    _left = std::make_shared<ui::LayoutGroup>();
    _right = std::make_shared<ui::LayoutGroup>();
    _picture = std::make_shared<CachedImageLoader>();
    _text = std::make_shared<ui::TextBlockTextRenderer>();
    _text->setStyleName(WISHLIST_ITEM_DESCRIPTION);
    _buy = std::make_shared<ui::Button>();
    _buy->setStyleName(WISHLIST_ITEM_BUY_BUTTON);
    _remove = std::make_shared<ui::Button>();
    _remove->setStyleName(WISHLIST_ITEM_CLOSE_BUTTON);

    _buy->addEventListener(display::Event::TRIGGERED, [this](const mvc::EventPtr&) { raise(BUY_BUTTON_TRIGGERED); });
    _remove->addEventListener(display::Event::TRIGGERED, [this](const mvc::EventPtr&) { raise(CLOSE_BUTTON_TRIGGERED); });
    _picture->addEventListener<display::TouchEvent>(display::TouchEvent::TOUCH,
        [this](const std::shared_ptr<display::TouchEvent>& e) {
            if (auto touch = _pictureTap.ended(*e, _picture.get()); touch && ui::TapTracker::endedOver(*touch, _picture.get()))
                raise(ITEM_TRIGGERED);
        });
    _picture->addEventListener(display::Event::COMPLETE, [this](const mvc::EventPtr&) { pictureArrived(); });
}

WishListItemRenderer::~WishListItemRenderer() = default;

void WishListItemRenderer::initialize()
{
    addChild(_background);
    _left->addChild(_picture);
    addChild(_left);
    _right->addChild(_text);
    _right->addChild(_buy);
    addChild(_right);
    addChild(_remove);
}

QString WishListItemRenderer::rowText(const ItemVO& item)
{
    QString text = QStringLiteral("Price: ") + JsonConvert::numberText(item.price());
    if (!item.description().isEmpty())
        text += QLatin1Char('\n') + cutText(item.description(), DESCRIPTION_LIMIT, QStringLiteral("..."));
    return text;
}

void WishListItemRenderer::raise(const QString& type)
{
    if (auto shown = item())
        raiseRecordEvent(*this, type, shown);
}

void WishListItemRenderer::showItem()
{
    const auto shown = item();
    if (!shown || !owner())
        return;
    const double stageWidth = stage() ? stage()->stageWidth() : width();
    const QString url = shown->getSmallPictureURLByWidth(stageWidth);
    // The same picture means the same row: nothing changes, the text included.
    if (!url.isEmpty() && _picture->source() == QUrl(url))
        return;
    _left->setAlpha(0);
    _right->setAlpha(0);
    _text->setText(rowText(*shown));
    if (url.isEmpty()) {
        _picture->clearSource();
        pictureArrived();
    } else {
        _picture->setSource(QUrl(url));
    }
}

void WishListItemRenderer::pictureArrived()
{
    invalidate(INVALIDATION_FLAG_LAYOUT);
    for (const auto& part : { _left, _right })
        animation::Animator::shared().tween(part, FADE_SECONDS).to(animation::props::alpha, 1.0).start();
}

void WishListItemRenderer::ownerChanged(ui::List*)
{
    // A row that leaves its list stops waiting for its picture.
    if (!owner())
        _picture->clearSource();
}

void WishListItemRenderer::draw()
{
    if (isInvalid(INVALIDATION_FLAG_DATA))
        showItem();
    LayoutGroupListItemRenderer::draw();
}

ui::LayoutResult WishListItemRenderer::layoutItems(const ui::ViewPortBounds& bounds)
{
    const double dsf = DravikTheme::designScaleFactor();
    const double w = bounds.explicitWidth.value_or(stage() ? stage()->stageWidth() : 0);
    const double h = 400 * dsf;
    _background->setSize(w, h);

    _picture->setHeight(h - 8);
    _picture->setPosition(4, 4);
    _picture->validate();
    const double leftWidth = _picture->isLoaded() ? _picture->width() + 4 : 0;
    _left->setSize(leftWidth, h);

    const double rightWidth = w / 2;
    _right->setPosition(leftWidth + 76 * dsf, 0);
    _right->setSize(rightWidth, h);
    _text->setWidth(rightWidth * 0.8);
    _text->setPosition(0, 76 * dsf);
    _buy->validate();
    _buy->setPosition(0, h - 67 * dsf - _buy->height());

    _remove->validate();
    _remove->setPosition(w - 30 * dsf - _remove->scaledWidth(), 42 * dsf);
    setClipRect(QRectF(0, 0, w, h));

    ui::LayoutResult r;
    r.viewPortWidth = r.contentWidth = w;
    r.viewPortHeight = r.contentHeight = h;
    return r;
}

void WishListItemRenderer::dispose()
{
    _picture->clearSource();
    LayoutGroupListItemRenderer::dispose();
}

} // namespace dravik
