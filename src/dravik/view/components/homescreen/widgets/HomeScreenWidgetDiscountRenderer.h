#pragma once

#include "dravik/model/vo/CouponVO.h"
#include "dravik/model/vo/ItemVO.h"
#include "dravik/view/components/CachedImageLoader.h"
#include "dravik/view/components/homescreen/widgets/PictureQueue.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListItemRenderer.h"
#include "platform/ui/TextRenderer.h"

namespace dravik {

// One discounted item: its picture, its description and, after a coupon check, the coupon and the
// new price. The same row is the item summary at the top of the order screens, where it runs in
// order-screen mode and shows the item's price and id instead of the description.
//
// It handles its touches itself: a touch that stays within 20 stage pixels of where it began and
// ends over the row raises ITEM_TRIGGERED (bubbling, with the item), so a scroll of the screen
// under it never opens the item.
class HomeScreenWidgetDiscountRenderer : public platform::ui::LayoutGroupListItemRenderer {
    PARVEL_STYLE_SLOT(HomeScreenWidgetDiscountRenderer)
public:
    static inline const QString ITEM_TRIGGERED = QStringLiteral("ITEM_TRIGGERED");
    // Declared for a buy button the row does not show.
    static inline const QString BUY_BUTTON_TRIGGERED = QStringLiteral("BUY_BUTTON_TRIGGERED");

    static inline const QString DISCOUNT_ITEM_BACKGROUND_STYLES = QStringLiteral("DISCOUNT_ITEM_BACKGROUND_STYLES");
    static inline const QString DISCOUNT_ITEM_BUY_BUTTON = QStringLiteral("DISCOUNT_ITEM_BUY_BUTTON");
    static inline const QString DISCOUNT_ITEM_DESCRIPTION = QStringLiteral("DISCOUNT_ITEM_DESCRIPTION");

    static inline const QString INVALID_COUPON_TEXT = QStringLiteral("Invalid coupon");
    static inline const QString COUPON_CHECK_FAILED_TEXT
        = QStringLiteral("Couldn't check the coupon.\nPlease try again.");
    // Descriptions longer than this are cut and end in DESCRIPTION_ELLIPSIS.
    static constexpr int DESCRIPTION_LIMIT = 70;
    static inline const QString DESCRIPTION_ELLIPSIS = QStringLiteral(" ...");
    static constexpr double TAP_SLOP = 20;

    HomeScreenWidgetDiscountRenderer();

    // The item; shown when the row is next laid out.
    void setItem(const ItemVOPtr& item);
    ItemVOPtr item() const;

    // Order-screen mode: the description column shows the price and id. Set it before the item.
    void setOrderScreen(bool value);
    bool orderScreen() const { return _orderScreen; }

    // Shows the result of a coupon check. A coupon that takes neither a price nor a percentage
    // off is no coupon at all: it is not kept, and the row says the coupon is invalid. With
    // checkFailed the check itself did not get through (the network, not the code), and the row
    // says so; no coupon is kept either.
    void applyCoupon(const CouponVOPtr& coupon, bool checkFailed = false);
    // The coupon last applied and kept, or null.
    const CouponVOPtr& coupon() const { return _coupon; }

    // What the three text columns show.
    QString descriptionText() const { return _description->text(); }
    QString couponText() const { return _couponText->text(); }
    QString newPriceText() const { return _newPrice->text(); }
    const CachedImageLoaderPtr& picture() const { return _picture; }

    // Every row is as high as this.
    static double rowHeight();

    // The text of the description column for an item, in either mode.
    static QString descriptionFor(const ItemVO& item, bool orderScreen);

    void dispose() override;

protected:
    void initialize() override;
    void draw() override;
    platform::ui::LayoutResult layoutItems(const platform::ui::ViewPortBounds& bounds) override;

private:
    void onTouch(const std::shared_ptr<platform::display::TouchEvent>& e);
    void commitItem();
    void setCouponTexts(const QString& coupon, const QString& newPrice);

    bool _orderScreen = false;
    CouponVOPtr _coupon;
    int _touchId = -1;
    QPointF _touchStart;
    const void* _shownItem = nullptr;

    std::shared_ptr<platform::ui::LayoutGroup> _background;
    CachedImageLoaderPtr _picture;
    QueuedPicture _queued;
    std::shared_ptr<platform::ui::TextBlockTextRenderer> _description;
    std::shared_ptr<platform::display::Sprite> _descriptionBox;
    std::shared_ptr<platform::ui::TextBlockTextRenderer> _couponText;
    std::shared_ptr<platform::ui::Label> _newPrice;
};

} // namespace dravik
