/*
 * Shows an item as a fixed-height row: picture, description column, and a coupon column with the
 * new price at its foot. setItem() hands the item over as list data; the next draw passes it to
 * commitItem(), which asks for the picture and sets the text, and layoutItems() places the parts.
 * applyCoupon() works apart from that path, writing its texts straight away and asking for a new
 * layout. onTouch() follows one finger at a time and raises the item when its touch counts as a
 * tap.
 */
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetDiscountRenderer.h"

#include "dravik/theme/DravikTheme.h"
#include "dravik/util/JsonConvert.h"
#include "dravik/util/TextCut.h"
#include "dravik/view/components/homescreen/RecordViewEvent.h"
#include "platform/display/Stage.h"
#include "platform/ui/TapTracker.h"

#include <QLineF>

#include <cmath>

namespace dravik {

using namespace platform;

namespace {

// A coupon amount counts as absent both when it is NaN and when it is zero.
bool isSet(double value)
{
    return !std::isnan(value) && value != 0;
}

QString plainNumber(double value)
{
    return std::isnan(value) ? QString() : JsonConvert::numberText(value);
}

} // namespace

HomeScreenWidgetDiscountRenderer::HomeScreenWidgetDiscountRenderer()
    : _background(std::make_shared<ui::LayoutGroup>())
    , _picture(std::make_shared<CachedImageLoader>())
    , _queued(_picture)
{
    _background->setStyleName(DISCOUNT_ITEM_BACKGROUND_STYLES);
    _description = std::make_shared<ui::TextBlockTextRenderer>();
    _descriptionBox = std::make_shared<display::Sprite>();
    _couponText = std::make_shared<ui::TextBlockTextRenderer>();
    _newPrice = std::make_shared<ui::Label>();
    _newPrice->setStyleName(DravikTheme::NEW_PRICE_LABEL_STYLE_NAME);
    // The row takes every touch of its area, over the texts and the picture alike.
    setHitsOwnBounds(true);
    addEventListener<display::TouchEvent>(display::TouchEvent::TOUCH,
        [this](const std::shared_ptr<display::TouchEvent>& e) { onTouch(e); });
}

void HomeScreenWidgetDiscountRenderer::initialize()
{
    addChild(_background);
    addChild(_picture);
    // The description sits in a box of its own so that layoutItems() can clip it without touching
    // the other columns.
    _descriptionBox->addChild(_description);
    addChild(_descriptionBox);
    addChild(_couponText);
    addChild(_newPrice);
}

void HomeScreenWidgetDiscountRenderer::setItem(const ItemVOPtr& item)
{
    setData(item ? ui::ListItem::of(item) : ui::ListItem());
}

ItemVOPtr HomeScreenWidgetDiscountRenderer::item() const
{
    return data().as<ItemVO>();
}

void HomeScreenWidgetDiscountRenderer::setOrderScreen(bool value)
{
    if (_orderScreen == value)
        return;
    _orderScreen = value;
    // Forgetting the shown item makes commitItem() run in full; otherwise the same item would be
    // skipped and keep the other mode's text.
    _shownItem = nullptr;
    invalidate(INVALIDATION_FLAG_DATA);
}

QString HomeScreenWidgetDiscountRenderer::descriptionFor(const ItemVO& item, bool orderScreen)
{
    if (orderScreen)
        return QStringLiteral("Item Price:\n") + JsonConvert::numberText(item.price()) + QStringLiteral("\nItem ID:\n")
            + item.id();
    return cutText(item.description(), DESCRIPTION_LIMIT, DESCRIPTION_ELLIPSIS);
}

void HomeScreenWidgetDiscountRenderer::applyCoupon(const CouponVOPtr& coupon, bool checkFailed)
{
    if (checkFailed || !coupon) {
        _coupon.reset();
        setCouponTexts(checkFailed ? COUPON_CHECK_FAILED_TEXT : INVALID_COUPON_TEXT, QString());
        return;
    }
    // The saving the coupon really gives; a cap on it is never shown as the amount off.
    QString amount;
    // A price off wins over a percentage: 5 and 10 together show "-5", while 0 or NaN with 10
    // shows "-10%".
    if (isSet(coupon->priceOff()))
        amount = JsonConvert::numberText(coupon->priceOff());
    else if (isSet(coupon->percentOff()))
        amount = JsonConvert::numberText(coupon->percentOff()) + QLatin1Char('%');
    if (amount.isEmpty()) {
        _coupon.reset();
        setCouponTexts(INVALID_COUPON_TEXT, QString());
        return;
    }
    // A final price that is NaN leaves the new price empty under its heading.
    _coupon = coupon;
    setCouponTexts(QStringLiteral("Coupon:\n-") + amount + QStringLiteral("\nNew price:\n"),
                   plainNumber(coupon->finalPrice()));
}

void HomeScreenWidgetDiscountRenderer::setCouponTexts(const QString& coupon, const QString& newPrice)
{
    _couponText->setText(coupon);
    _newPrice->setText(newPrice);
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void HomeScreenWidgetDiscountRenderer::commitItem()
{
    const auto shown = item();
    // An item already shown is left as it is, so a repeated data invalidation does not ask for its
    // picture again.
    if (shown.get() == _shownItem)
        return;
    _shownItem = shown.get();
    if (!shown) {
        _queued.clearSource();
        _description->setText(QString());
        return;
    }
    const double stageWidth = stage() ? stage()->stageWidth() : width();
    const QString url = shown->getSmallPictureURLByWidth(stageWidth);
    // On a home page the rows' pictures come in the order of the rows.
    _queued.setSource(*this, parent() ? parent()->getChildIndex(this) : 0, QUrl(url));
    _description->setText(descriptionFor(*shown, _orderScreen));
}

void HomeScreenWidgetDiscountRenderer::draw()
{
    if (isInvalid(INVALIDATION_FLAG_DATA))
        commitItem();
    LayoutGroupListItemRenderer::draw();
}

double HomeScreenWidgetDiscountRenderer::rowHeight()
{
    return 400 * DravikTheme::designScaleFactor();
}

ui::LayoutResult HomeScreenWidgetDiscountRenderer::layoutItems(const ui::ViewPortBounds& bounds)
{
    const double dsf = DravikTheme::designScaleFactor();
    const double w = bounds.explicitWidth.value_or(stage() ? stage()->stageWidth() : 0);
    const double h = rowHeight();
    _background->setSize(w, h);
    _background->setPosition(0, 0);

    // Four pixels stay free above and below the picture, whatever the design scale.
    _picture->setHeight(h - 8);
    _picture->setPosition(0, 4);
    _picture->validate();
    // An unloaded picture takes no width, so the texts then start at the left margin. The
    // validate() above comes first so that the width read here is up to date.
    const double pictureWidth = _picture->isLoaded() ? _picture->width() : 0;

    const double textLeft = pictureWidth + 76 * dsf;
    // The two text columns share 60% of the row: 324 each on a width of 1080.
    const double column = w * 0.6 / 2;
    _description->setWidth(column);
    _descriptionBox->setPosition(textLeft, 76 * dsf);
    // A description taller than the row shows the whole lines that fit.
    _description->validate();
    const double room = h - 76 * dsf - 20 * dsf;
    const int lines = _description->lineCount();
    if (lines > 0 && _description->textHeight() > room) {
        const double lineHeight = _description->textHeight() / lines;
        _descriptionBox->setClipRect(QRectF(0, 0, column, std::floor(room / lineHeight) * lineHeight));
    } else {
        _descriptionBox->setClipRect(std::nullopt);
    }
    _couponText->setWidth(column);
    _couponText->setPosition(textLeft + column, 76 * dsf);
    _newPrice->setWidth(column);
    // The label is placed from the row's bottom edge, which takes its real height and so a
    // validate() first.
    _newPrice->validate();
    _newPrice->setPosition(textLeft + column, h - 40 * dsf - _newPrice->height());

    // A long text stays inside the row's frame.
    setClipRect(QRectF(0, 0, w, h));

    ui::LayoutResult r;
    r.viewPortWidth = r.contentWidth = w;
    r.viewPortHeight = r.contentHeight = h;
    return r;
}

void HomeScreenWidgetDiscountRenderer::onTouch(const std::shared_ptr<display::TouchEvent>& e)
{
    const auto touches = e->getTouches(this);
    // An event with no touch on the row ends the gesture; -1 means that no touch is followed.
    if (touches.empty()) {
        _touchId = -1;
        return;
    }
    for (const auto& touch : touches) {
        switch (touch->phase()) {
        case display::TouchPhase::Began:
            // A second finger is ignored while the first is followed.
            if (_touchId < 0) {
                _touchId = touch->id();
                _touchStart = touch->globalLocation();
            }
            break;
        case display::TouchPhase::Moved:
            // The distance runs from the starting point, not along the path: 15 pixels out and
            // back is still a tap, but once past 20 the touch is dropped, even if it returns.
            if (touch->id() == _touchId && QLineF(_touchStart, touch->globalLocation()).length() > TAP_SLOP)
                _touchId = -1;
            break;
        case display::TouchPhase::Ended: {
            // The slop alone decides: the page's scroller takes a touch after a few pixels, well
            // before the row gives it up.
            const bool tap = touch->id() == _touchId && ui::TapTracker::isOver(*touch, this);
            _touchId = -1;
            // A row without an item raises nothing.
            if (tap)
                if (auto shown = item())
                    raiseRecordEvent(*this, ITEM_TRIGGERED, shown);
            break;
        }
        case display::TouchPhase::Stationary:
            break;
        }
    }
}

void HomeScreenWidgetDiscountRenderer::dispose()
{
    _touchId = -1;
    LayoutGroupListItemRenderer::dispose();
}

} // namespace dravik
