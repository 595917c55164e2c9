#pragma once

// An item card, or a paged list of them, on the offscreen stage of a device profile with the
// app's theme, items and pictures from the stand-in shop over loopback, and time on a manual
// clock.

#include "dravik/model/vo/ItemVO.h"
#include "dravik/theme/DravikTheme.h"
#include "dravik/view/components/CachedImageLoader.h"
#include "dravik/view/components/itemRenderer/ItemRenderer.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ManualClock.h"
#include "platform/ui/List.h"
#include "support/OffscreenStage.h"
#include "support/StandinFixture.h"
#include "support/TouchDriver.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace itemcard_test {

class CardStage {
public:
    explicit CardStage(const QString& device = QStringLiteral("androidphone"), std::optional<QSize> size = {});
    // On the stand-in of a wired app.
    explicit CardStage(StandinFixture& shop);
    ~CardStage();

    // The stand-in's catalogue, as the shop's items reply gives it.
    dravik::ItemVOList fetchItems(int limit = 20);
    // One item record of the stand-in's catalogue with the fields changed.
    dravik::ItemVOPtr itemWith(const QJsonObject& changes, int index = 0);

    // A paged list of cards over the items, filling the stage.
    std::shared_ptr<platform::ui::List> showList(const dravik::ItemVOList& items);
    // One card alone on the stage.
    dravik::ItemRendererPtr showCard(const dravik::ItemVOPtr& item);
    dravik::ItemRendererPtr cardAt(int index) const;

    // Frames until the pictures asked for have arrived (or a time limit).
    bool waitForPictures(const std::function<bool()>& done);
    // Display frames: time for the stage, then validation of what is on it, as before a draw.
    void frames(int count = 1);
    // Lets the animations run their course: ms of manual time in display frames.
    void run(double ms);
    QString save(const QString& name)
    {
        screen.render();
        return screen.save(name);
    }

    static QPointF centreOf(const platform::display::DisplayObject& object);

private:
    void setUp(const QString& device);
    std::unique_ptr<StandinFixture> _ownStandin;

public:
    StandinFixture& standin;
    test::OffscreenStage screen;
    test::TouchDriver touch;
    std::unique_ptr<dravik::DravikTheme> theme;
    std::shared_ptr<platform::animation::ManualClock> clock = std::make_shared<platform::animation::ManualClock>();
    std::shared_ptr<platform::animation::Animator> previousAnimator;
    std::shared_ptr<platform::ui::List> list;
    QJsonArray records;
};

} // namespace itemcard_test
