#pragma once

#include "dravik/model/vo/ItemVO.h"
#include "dravik/view/components/CachedImageLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ListItemRenderer.h"
#include "platform/ui/TapTracker.h"
#include "platform/ui/TextRenderer.h"

namespace dravik {

// One liked item: its picture (a tap opens the item), its price and the start of its description,
// a "Buy now" button and a button that takes it off the wish list. The parts fade in once the
// picture has come.
class WishListItemRenderer : public platform::ui::LayoutGroupListItemRenderer {
    PARVEL_STYLE_SLOT(WishListItemRenderer)
public:
    static inline const QString CLOSE_BUTTON_TRIGGERED = QStringLiteral("CLOSE_BUTTON_TRIGGERED");
    static inline const QString BUY_BUTTON_TRIGGERED = QStringLiteral("BUY_BUTTON_TRIGGERED");
    static inline const QString ITEM_TRIGGERED = QStringLiteral("ITEM_TRIGGERED");

    static inline const QString WISHLIST_ITEM_BACKGROUND_STYLES = QStringLiteral("WISHLIST_ITEM_BACKGROUND_STYLES");
    static inline const QString WISHLIST_ITEM_CLOSE_BUTTON = QStringLiteral("WISHLIST_ITEM_CLOSE_BUTTON");
    static inline const QString WISHLIST_ITEM_BUY_BUTTON = QStringLiteral("WISHLIST_ITEM_BUY_BUTTON");
    static inline const QString WISHLIST_ITEM_DESCRIPTION = QStringLiteral("WISHLIST_ITEM_DESCRIPTION");

    static constexpr int DESCRIPTION_LIMIT = 35;
    static constexpr double FADE_SECONDS = 0.3;

    WishListItemRenderer();
    ~WishListItemRenderer() override;

    ItemVOPtr item() const { return data().as<ItemVO>(); }
    // "Price: <final price>", and on the next line the description cut to 35 characters.
    static QString rowText(const ItemVO& item);

    const CachedImageLoaderPtr& picture() const { return _picture; }
    QString text() const { return _text->text(); }
    // Where the text shows in the right part: its lines, less those cut off above the buy button.
    QRectF shownTextBounds() const;
    const std::shared_ptr<platform::ui::Button>& buyButton() const { return _buy; }
    const std::shared_ptr<platform::ui::Button>& removeButton() const { return _remove; }
    const std::shared_ptr<platform::ui::LayoutGroup>& leftPart() const { return _left; }
    const std::shared_ptr<platform::ui::LayoutGroup>& rightPart() const { return _right; }

    void dispose() override;

protected:
    void initialize() override;
    void draw() override;
    platform::ui::LayoutResult layoutItems(const platform::ui::ViewPortBounds& bounds) override;
    void ownerChanged(platform::ui::List* previous) override;
    void itemLost() override;

private:
    void showItem();
    void pictureArrived();
    void raise(const QString& type);

    std::shared_ptr<platform::ui::LayoutGroup> _background;
    std::shared_ptr<platform::ui::LayoutGroup> _left;
    std::shared_ptr<platform::ui::LayoutGroup> _right;
    CachedImageLoaderPtr _picture;
    std::shared_ptr<platform::ui::TextBlockTextRenderer> _text;
    // Holds the text, so that a text too tall for the row is cut at a line.
    std::shared_ptr<platform::display::Sprite> _textBox;
    // The part of a line box's height above its capitals, which the text may overlap.
    static constexpr double LABEL_BLANK = 0.1;
    std::shared_ptr<platform::ui::Button> _buy;
    std::shared_ptr<platform::ui::Button> _remove;
    platform::ui::TapTracker _pictureTap;
    // The row's picture failed or it has none: its box stays, empty.
    bool _noPicture = false;
};

} // namespace dravik
