#pragma once

#include "dravik/model/vo/ItemVO.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"

namespace dravik {

// The row over the lower edge of the card's picture: like or unlike on the right, zoom on the
// left, open-details in the middle. Like and unlike bubble with the item; zoom and open-details
// are heard by the card alone. The heart follows the item's flag only when setItem or
// updateLikeView runs, never on a tap.
class ItemActionsContainer : public platform::ui::LayoutGroup {
    PARVEL_STYLE_SLOT(ItemActionsContainer)
public:
    static inline const QString ITEM_INFO_INLINE_LIKE_BUTTON = QStringLiteral("ITEM_INFO_INLINE_LIKE_BUTTON");
    static inline const QString ITEM_INFO_INLINE_DISLIKE_BUTTON = QStringLiteral("ITEM_INFO_INLINE_DISLIKE_BUTTON");
    static inline const QString ITEM_INFO_INLINE_SHARE_BUTTON = QStringLiteral("ITEM_INFO_INLINE_SHARE_BUTTON");
    static inline const QString ITEM_SCREEN_ZOOM_BUTTON = QStringLiteral("ITEM_SCREEN_ZOOM_BUTTON");
    static inline const QString ITEM_SCREEN_INFO_BUTTON = QStringLiteral("ITEM_SCREEN_INFO_BUTTON");

    static inline const QString LIKE_BUTTON_TAPPED = QStringLiteral("LIKE_BUTTON_TAPPED");
    static inline const QString DISLIKE_BUTTON_TAPPED = QStringLiteral("DISLIKE_BUTTON_TAPPED");
    static inline const QString ZOOM_BUTTON_TAPPED = QStringLiteral("ZOOM_BUTTON_TAPPED");
    static inline const QString INFO_BUTTON_TAPPED = QStringLiteral("INFO_BUTTON_TAPPED");

    ItemActionsContainer();

    // Without an item the row offers nothing: it hides, and every button is disabled.
    void setItem(const ItemVOPtr& item);
    const ItemVOPtr& item() const { return _item; }
    void updateLikeView(bool isLiked);

    const platform::ui::ButtonPtr& likeButton() const { return _like; }
    const platform::ui::ButtonPtr& dislikeButton() const { return _dislike; }
    const platform::ui::ButtonPtr& zoomButton() const { return _zoom; }
    const platform::ui::ButtonPtr& openInfoButton() const { return _openInfo; }

private:
    void raise(const QString& type, bool bubbles);

    ItemVOPtr _item;
    platform::ui::ButtonPtr _dislike;
    platform::ui::ButtonPtr _like;
    platform::ui::ButtonPtr _zoom;
    platform::ui::ButtonPtr _openInfo;
};

} // namespace dravik
