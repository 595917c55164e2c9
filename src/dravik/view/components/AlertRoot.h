#pragma once

#include "dravik/view/components/ModalLayer.h"

#include "platform/display/Quad.h"
#include "platform/ui/Alert.h"

#include <vector>

namespace dravik {

// The alert layer: one-button ("OK") messages over their own dimming overlay. An alert closes by
// its button, by a tap beside it, or by close(); each way raises ALERT_CLOSED once, with the
// alert's kind (the one given when it was shown) as data. A newer alert shows above an older one.
class AlertRoot : public ModalLayer {
public:
    static inline const QString ALERT_SHOWED = QStringLiteral("ALERT_SHOWED");
    static inline const QString ALERT_CLOSED = QStringLiteral("ALERT_CLOSED");
    static inline const QString PUSH_NOTIFICATION_ALERT_STYLE_NAME = QStringLiteral("PUSH_NOTIFICATION_ALERT_STYLE_NAME");
    static constexpr double OVERLAY_ALPHA = 0.75;

    AlertRoot();

    void alertMessage(const QString& message, const QString& title = {}, const QString& kind = {});
    void alertPushNotification(const QString& message, const QString& title = {}, const QString& kind = {});
    // Closes the newest alert on the stage.
    void close();

    int shownCount() const override;
    platform::ui::AlertPtr currentAlert() const;

private:
    struct Shown {
        QString kind;
        platform::ui::AlertPtr alert;
        std::shared_ptr<platform::display::Quad> overlay;
        bool closed = false;
    };
    void finish(const std::shared_ptr<Shown>& shown, bool remove);

    std::vector<std::shared_ptr<Shown>> _shown;
};

} // namespace dravik
