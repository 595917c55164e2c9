#include "dravik/view/components/wishlist/WishListItemRenderer.h"

#include "dravik/theme/DravikTheme.h"
#include "dravik/util/JsonConvert.h"
#include "dravik/util/TextCut.h"
#include "dravik/view/components/homescreen/RecordViewEvent.h"
#include "platform/animation/Animator.h"
#include "platform/animation/DisplayProperties.h"
#include "platform/display/Stage.h"

#include <cmath>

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
    _textBox = std::make_shared<display::Sprite>();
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
    // A picture that cannot be had leaves its box empty; the row shows all the same.
    _picture->addEventListener(display::Event::IO_ERROR, [this](const mvc::EventPtr&) {
        _noPicture = true;
        pictureArrived();
    });
}

WishListItemRenderer::~WishListItemRenderer() = default;

void WishListItemRenderer::initialize()
{
    addChild(_background);
    _left->addChild(_picture);
    addChild(_left);
    _textBox->addChild(_text);
    _right->addChild(_textBox);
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

QRectF WishListItemRenderer::shownTextBounds() const
{
    QRectF shown(_textBox->x(), _textBox->y(), _text->width(), _text->textHeight());
    if (const auto& clip = _textBox->clipRect())
        shown.setHeight(std::min(shown.height(), clip->height()));
    return shown;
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
    _noPicture = url.isEmpty();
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

// A pooled row holds no picture: the cache may free it, and the next item loads its own.
void WishListItemRenderer::itemLost()
{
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
    // A row without its picture keeps a square box for it, so that its text stands where it
    // would and the box still opens the item.
    if (_noPicture)
        _picture->setWidth(h - 8);
    else
        _picture->clearExplicitWidth();
    _picture->setPosition(4, 4);
    _picture->validate();
    const double leftWidth = _picture->isLoaded() || _noPicture ? _picture->width() + 4 : 0;
    _left->setSize(leftWidth, h);

    const double rightLeft = leftWidth + 76 * dsf;
    const double rightWidth = w / 2;
    _right->setPosition(rightLeft, 0);
    _right->setSize(rightWidth, h);
    _buy->validate();
    _buy->setPosition(0, h - 67 * dsf - _buy->height());
    _remove->validate();
    _remove->setPosition(w - 30 * dsf - _remove->scaledWidth(), 42 * dsf);

    // The text stays above the buy button: on a narrow screen it may take the room up to the
    // remove button, and what still does not fit shows as the whole lines that do.
    const double textTop = 76 * dsf;
    // The button's label, not its touch area, is what the text must not run into; the top of a
    // line box is blank above the capitals, so the text may end a little inside it.
    const auto& label = _buy->labelTextRenderer();
    const double room = _buy->y() + (label ? label->y() + LABEL_BLANK * label->height() : 0) - textTop;
    _textBox->setPosition(0, textTop);
    _text->setWidth(rightWidth * 0.8);
    _text->validate();
    const double wider = _remove->x() - 30 * dsf - rightLeft;
    if (_text->textHeight() > room && wider > _text->width()) {
        _text->setWidth(wider);
        _text->validate();
    }
    const int lines = _text->lineCount();
    if (lines > 0 && _text->textHeight() > room) {
        const double lineHeight = _text->textHeight() / lines;
        _textBox->setClipRect(QRectF(0, 0, _text->width(), std::max(1.0, std::floor(room / lineHeight)) * lineHeight));
    } else {
        _textBox->setClipRect(std::nullopt);
    }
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
