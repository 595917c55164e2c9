#pragma once

#include "dravik/model/vo/CategoryVO.h"
#include "dravik/view/components/common/TriggerableItemRenderer.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidget.h"
#include "platform/display/Image.h"
#include "platform/ui/List.h"

#include <cmath>

namespace dravik {

// A square category tile. Its picture is kept on the category record for the run, so it is fetched
// once however many tiles and home screens show it; the virtual "All items" brings its own.
class HomeScreenWidgetCategoryRenderer : public TriggerableItemRenderer {
public:
    static inline const QString HOME_SCREEN_WIDGET_CATEGORIES_LIST_TRIGGERED
        = QStringLiteral("HOME_SCREEN_WIDGET_CATEGORIES_LIST_TRIGGERED");
    // Tries of a picture address that fails or is no picture, in all for the run, after which
    // every tile of it stays without one.
    static constexpr int MAX_TRIES = 3;
    static int triesOf(const QString& address);

    // A tile for a screen of that width; its size is fixed by the first position it is given.
    explicit HomeScreenWidgetCategoryRenderer(int stageWidth = 0);
    ~HomeScreenWidgetCategoryRenderer() override;

    void setIndex(int index) override;

    CategoryVOPtr category() const { return data().as<CategoryVO>(); }
    const std::shared_ptr<platform::display::Image>& picture() const { return _image; }
    bool isLoading() const { return _loading; }

    // The side of a tile created for a position on a screen of that width: a third of it, and
    // on a width that does not divide by 3 the rest of the row for every third tile.
    static double tileSide(int stageWidth, int position);

    void dispose() override;

protected:
    void draw() override;
    platform::ui::LayoutResult layoutItems(const platform::ui::ViewPortBounds& bounds) override;
    void triggerHandler() override;

private:
    void showCategory();
    // Through the page's picture queue.
    void askForLoad(const CategoryVOPtr& category);
    void startLoad(const CategoryVOPtr& category);
    void stopLoad();
    void showTexture(const platform::display::TexturePtr& texture);

    int _stageWidth;
    std::optional<double> _side;
    std::shared_ptr<platform::display::Image> _image;
    // Answers to an older request than this are ignored.
    quint64 _request = 0;
    bool _loading = false;
};

// The shop's categories as a sideways strip of tiles, "All items" first. It nudges itself a quarter
// of its width when it gets its data, so the shopper sees that it moves.
class HomeScreenWidgetCategories : public HomeScreenWidget {
public:
    static constexpr double TILE_GAP = 8;
    static constexpr double NUDGE_SECONDS = 1;

    void setData(const HomePageWidgetVOPtr& widgetVO) override;
    const platform::ui::ListPtr& strip() const { return _strip; }

    // The height of the strip below the title: a third of the screen.
    static double contentHeightOf(const HomePageWidgetVOPtr&, double stageWidth) { return std::floor(stageWidth / 3); }

protected:
    void initialize() override;

private:
    platform::ui::ListPtr _strip;
};

} // namespace dravik
