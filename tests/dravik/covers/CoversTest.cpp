#include "support/ShellFixture.h"

#include "dravik/controller/NavigationRequests.h"
#include "dravik/controller/event/InventoryEvent.h"
#include "dravik/controller/event/PopupEvent.h"
#include "dravik/model/InventoryModel.h"
#include "dravik/view/components/AlertRoot.h"
#include "dravik/view/components/ItemsOverlay.h"
#include "dravik/view/components/ItemsScreen.h"
#include "dravik/view/components/PopupRoot.h"
#include "dravik/view/consts/PopupNames.h"
#include "dravik/view/consts/ScreensNames.h"

#include "platform/ui/PopUpManager.h"

#include <gtest/gtest.h>

using namespace dravik;
using namespace platform;

namespace {

// Every cover is asked to go while it is still fading in (the answer came before the next frame):
// it must end hidden, and a touch on its place must reach what lies beneath.
class Covers : public ShellFixture {
protected:
    void begin()
    {
        start("androidphone");
        record({ "ItemsLoadedEvent.items_loaded" });
        dispatchShowCategory();
        ASSERT_TRUE(standinWaitUntil([&] { return count("ItemsLoadedEvent.items_loaded") >= 1; }, 30000));
        seconds(1);
        ASSERT_FALSE(items()->overlay()->visible());
    }
    void dispatchShowCategory()
    {
        auto request = std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::CATEGORY_SCREEN, "Rings");
        request->filterVO = std::make_shared<FilterVO>(nullptr, nullptr,
            std::make_shared<CategoryVOList>(CategoryVOList { CategoryVO::fromParams("c1", "Rings") }));
        dispatch(request);
    }
    // The next list, awaited with no frame drawn in between.
    void answerAtOnce()
    {
        const int pages = count("ItemsLoadedEvent.items_loaded");
        ASSERT_TRUE(standinWaitUntil([&] { return count("ItemsLoadedEvent.items_loaded") > pages; }, 30000));
    }
    std::shared_ptr<ItemsScreen> items() const { return activeScreen<ItemsScreen>(); }

    // Whether the touch at a stage point lands in the object or one of its children.
    bool takesTouchAt(const display::DisplayObject* cover, const QPointF& point)
    {
        for (auto* hit = runtime->stage()->hitTest(point); hit; hit = hit->parent())
            if (hit == cover)
                return true;
        return false;
    }
    QPointF middle() const { return { profile.screenWidth / 2.0, profile.screenHeight * 0.6 }; }
};

enum class Cover { CategoryVeil, BannerCollectionVeil, ClearedListVeil, ProcessingPopUp };

class EachCover : public Covers, public ::testing::WithParamInterface<std::pair<const char*, Cover>> {
protected:
    // Raises the cover and lets its answer come at once; returns the cover to look at.
    display::DisplayObjectPtr coverAndAnswer(Cover cover)
    {
        switch (cover) {
        case Cover::CategoryVeil: // a new items screen, asked again by its request
            dispatchShowCategory();
            answerAtOnce();
            return items()->overlay();
        case Cover::BannerCollectionVeil: // a home banner: the collection's screen, then its list
            NavigationRequests::showCollection(*context->bus(), QStringLiteral("42"), QStringLiteral("Summer sale"));
            answerAtOnce();
            return items()->overlay();
        case Cover::ClearedListVeil: { // the same screen's list cleared for a new request
            auto screen = items();
            get<InventoryModel>()->clear();
            dispatch(std::make_shared<InventoryEvent>(InventoryEvent::LOAD_MORE_ITEMS));
            answerAtOnce();
            return screen->overlay();
        }
        case Cover::ProcessingPopUp: { // the payment-in-progress pop-up, closed as it opened
            dispatch(std::make_shared<PopupEvent>(PopupEvent::SHOW_POPUP, PopupNames::POPUP_PROCESSING_PAYMENT));
            auto overlay = ui::PopUpManager::overlayFor(panel->popupRoot()->currentPopup().get());
            dispatch(std::make_shared<PopupEvent>(PopupEvent::CLOSE_POPUP));
            return overlay;
        }
        }
        return nullptr;
    }
};

TEST_P(EachCover, AFadeOutAskedWhileItFadesInWins)
{
    begin();
    const auto cover = coverAndAnswer(GetParam().second);
    ASSERT_TRUE(cover);
    seconds(1.5);
    EXPECT_FALSE(cover->visible() && cover->stage() && cover->alpha() > 0)
        << "still covering at alpha " << cover->alpha();
    EXPECT_FALSE(takesTouchAt(cover.get(), middle()));
    save(QStringLiteral("cover-answered-") + GetParam().first);
}

INSTANTIATE_TEST_SUITE_P(Shell, EachCover,
    ::testing::Values(std::pair { "CategoryVeil", Cover::CategoryVeil },
        std::pair { "BannerCollectionVeil", Cover::BannerCollectionVeil },
        std::pair { "ClearedListVeil", Cover::ClearedListVeil },
        std::pair { "ProcessingPopUp", Cover::ProcessingPopUp }),
    [](const auto& info) { return std::string(info.param.first); });

} // namespace
