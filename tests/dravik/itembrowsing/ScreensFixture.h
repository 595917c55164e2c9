#pragma once

// The item browsing screens shown as the root panel shows them: each "SHOW" is recorded in the
// screen history and a new screen of that id takes the stage.

#include "ItemBrowsingApp.h"

#include "dravik/controller/event/ScreenHistoryEvent.h"
#include "dravik/view/ViewCatalogue.h"
#include "dravik/view/components/ItemsScreen.h"
#include "dravik/view/components/specificitem/SpecificItemScreen.h"

class ScreensFixture : public ItemBrowsingApp {
protected:
    // The smaller phone by default: its pictures are drawn and decoded fastest.
    explicit ScreensFixture(const QString& device = QStringLiteral("iphone4"))
        : ItemBrowsingApp(device)
    {
        record({ "SHOW", "LOAD_MORE_ITEMS", "SHOW_OFFLINE", "ITEM_LIKE_CHANGE", "ITEM_SHARE_TAPPED", "ITEM_CALL_TAPPED",
            "NAVIGATE_BACK", "show_popup", "NEXT_ITEMS_LOADED", "PREV_ITEMS_LOADED", "ItemsLoadedEvent.items_loaded",
            "ITEMS_LOAD_FAILED" });
        context->bus()->addEventListener(dravik::ShowScreenEvent::SHOW, [this](const platform::mvc::EventPtr& e) {
            if (auto show = std::dynamic_pointer_cast<dravik::ShowScreenEvent>(e))
                navigate(*show);
        });
    }

    void navigate(const dravik::ShowScreenEvent& show)
    {
        history->saveCurrentScreenEvent(show);
        if (screen) {
            screen->removeFromParent(true);
            screen.reset();
        }
        const auto& factories = dravik::ViewCatalogue::instance().screens;
        if (!factories.contains(show.screenId()))
            return;
        screen = std::dynamic_pointer_cast<platform::ui::Control>(factories.value(show.screenId())());
        screen->setSize(stage.screen.width(), stage.screen.height());
        stage.stage()->addChildAt(screen, 0);
        stage.frames(2);
    }

    // A category as the side menu opens it.
    void openCategory(const QString& id, const QString& title)
    {
        auto show = std::make_shared<dravik::ShowScreenEvent>(dravik::ShowScreenEvent::SHOW, "Category", title);
        show->filterVO = std::make_shared<dravik::FilterVO>();
        show->filterVO->categories = std::make_shared<dravik::CategoryVOList>(
            dravik::CategoryVOList { dravik::CategoryVO::fromParams(id, title) });
        dispatch(show);
    }
    std::shared_ptr<dravik::ItemsScreen> itemsScreen() const { return std::dynamic_pointer_cast<dravik::ItemsScreen>(screen); }
    std::shared_ptr<dravik::SpecificItemScreen> specificScreen() const
    {
        return std::dynamic_pointer_cast<dravik::SpecificItemScreen>(screen);
    }

    // Waits until n item pages have come back to the app (loaded or failed), then lets frames pass.
    bool waitForItemPages(int n)
    {
        const auto arrived = [this] {
            return count("ItemsLoadedEvent.items_loaded") + count("NEXT_ITEMS_LOADED") + count("PREV_ITEMS_LOADED")
                + count("ITEMS_LOAD_FAILED");
        };
        const bool ok = eventloop::waitUntil([&] { return arrived() >= n; }, 30000);
        // The loading cover fades out meanwhile.
        stage.seconds(0.5);
        return ok;
    }
    QStringList skips() const
    {
        QStringList out;
        for (const QUrlQuery& q : itemQueries())
            out << q.queryItemValue("skip");
        return out;
    }
    // A swipe to the next card (or back), and the throw's settling.
    void swipe(bool forward = true)
    {
        const double w = stage.screen.width();
        const double y = stage.screen.height() * 0.3;
        const QPointF from(forward ? w * 0.8 : w * 0.2, y);
        const QPointF to(forward ? w * 0.2 : w * 0.8, y);
        stage.touch.drag(from, to, 6);
        stage.seconds(1.5);
    }
    int page() const { return itemsScreen()->itemsList()->horizontalPageIndex(); }
    QStringList shownIds() const
    {
        QStringList out;
        if (auto c = itemsScreen()->collection())
            for (const auto& item : c->items())
                out << item.as<dravik::ItemVO>()->id();
        return out;
    }

    platform::ui::ControlPtr screen;
};
