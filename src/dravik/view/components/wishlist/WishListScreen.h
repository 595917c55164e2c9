#pragma once

#include "dravik/model/vo/ItemVO.h"
#include "dravik/view/components/Preloader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/List.h"

namespace dravik {

// The items the user has liked, one row each; a broken heart, a line and a "Continue shopping"
// button when there are none; a spinner while the likes load.
class WishListScreen : public platform::ui::LayoutGroup {
public:
    static inline const QString HOME_BUTTON_TRIGGERED = QStringLiteral("HOME_BUTTON_TRIGGERED");
    static inline const QString EMPTY_TEXT = QStringLiteral("Your wishlist is empty for now");
    static inline const QString CONTINUE_LABEL = QStringLiteral("Continue shopping");
    static constexpr double ROW_GAP = 10;

    WishListScreen();

    // Shows these items, keeping the list's scroll position; the empty state when there are none.
    void setupLikes(const ItemVOListPtr& items);
    void showPreloader();
    void hidePreloader();

    const platform::ui::ListPtr& list() const { return _list; }
    bool hasPreloader() const { return _preloader != nullptr; }
    bool showsEmptyState() const { return _emptyPicture->visible(); }
    const std::shared_ptr<platform::ui::Button>& continueButton() const { return _continue; }
    const std::shared_ptr<platform::ui::Button>& emptyPicture() const { return _emptyPicture; }
    const platform::ui::LabelPtr& emptyText() const { return _emptyText; }

protected:
    void initialize() override;

private:
    void setEmptyStateVisible(bool visible);

    platform::ui::ListPtr _list;
    PreloaderPtr _preloader;
    std::shared_ptr<platform::ui::Button> _emptyPicture;
    platform::ui::LabelPtr _emptyText;
    std::shared_ptr<platform::ui::Button> _continue;
};

} // namespace dravik
