#pragma once

#include "dravik/view/components/ModalLayer.h"
#include "dravik/view/components/PopUpBase.h"

#include "platform/display/Quad.h"

#include <vector>

namespace dravik {

// The pop-up layer: opens pop-ups by id, each made anew over its own dimming overlay, centred on
// the stage. Pop-ups stack: each one shown can still be closed by its own buttons, and a close
// request takes the newest. The forced update prompt is not tracked and nothing closes it.
class PopupRoot : public ModalLayer {
public:
    static inline const QString POPUP_ADDED = QStringLiteral("POPUP_ADDED");
    static inline const QString POPUP_REMOVED = QStringLiteral("POPUP_REMOVED");
    static constexpr double OVERLAY_ALPHA = 0.75;

    PopupRoot();
    ~PopupRoot() override;

    void showEmailRegister();
    void showSharePopup();
    void showFilterPopup();
    void showPushAlertPopup();
    void showUpdatePopup();
    void showProcessingPaymentPopUp();
    void forceUpdatePopup();
    // Opens the pop-up registered under the id; false when none is.
    bool showPopup(const QString& popupId);

    // Removes the newest tracked pop-up that is on the stage.
    void closeCurrentPopup();
    void setCurrentPopup(const PopUpBasePtr& popup);

    int shownCount() const override;
    int watchedCount() const override;
    // The newest tracked pop-up on the stage, or none.
    PopUpBasePtr currentPopup() const;
    QString currentPopupId() const;
    bool isForcedUpdateShown() const;
    // The overlay under a pop-up of this layer, or none.
    std::shared_ptr<platform::display::Quad> overlayOf(const PopUpBase* popup) const;

private:
    struct Shown {
        QString id;
        PopUpBasePtr popup;
        std::shared_ptr<platform::display::Quad> overlay;
        bool announced = false;
    };
    PopUpBasePtr make(const QString& popupId) const;
    void show(const QString& popupId, const PopUpBasePtr& popup);
    void left(const PopUpBase* popup);

    std::vector<std::shared_ptr<Shown>> _shown;
    PopUpBasePtr _forced;
    std::shared_ptr<platform::display::Quad> _forcedOverlay;
    PopUpBasePtr _current;
};

} // namespace dravik
