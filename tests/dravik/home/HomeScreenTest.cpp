#include "HomeFixture.h"

#include "dravik/model/UserDataModel.h"
#include "dravik/service/api/IUserRestService.h"
#include "dravik/view/components/homescreen/HomeScreen.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetCategories.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetDiscount.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetItemsList.h"
#include "dravik/view/components/homescreen/widgets/HomeScreenWidgetSpecialOffer.h"

using namespace dravik;

namespace {

class HomeScreenTest : public HomeFixture {
protected:
    void loadHomePage()
    {
        const int before = count("USER_HOMEPAGE_UPDATE");
        get<IUserRestService>()->loadHomePage();
        ASSERT_TRUE(settle([&] { return count("USER_HOMEPAGE_UPDATE") > before; }));
    }
    QStringList widgetTypes() const
    {
        QStringList out;
        for (const auto& w : home->widgets())
            out << w->getData()->type();
        return out;
    }

    std::shared_ptr<HomeScreen> home;
};

TEST_F(HomeScreenTest, ShowsTheSpinnerThenEveryWidgetInRecordOrder)
{
    start();
    record({ "USER_HOMEPAGE_UPDATE" });
    home = show<HomeScreen>();
    step();
    EXPECT_TRUE(home->hasSpinner());
    EXPECT_TRUE(home->widgets().empty());

    loadHomePage();
    EXPECT_FALSE(home->hasSpinner());
    EXPECT_EQ(widgetTypes(),
        QStringList({ "categories", "specialoffer", "itemslist", "discount", "specialoffer", "news", "specialoffer",
            "specialoffer", "discount", "news", "specialoffer", "specialoffer" }));
    settlePictures();
    step(70);
    // Each view 20 px below the one before it.
    const auto& widgets = home->widgets();
    EXPECT_DOUBLE_EQ(widgets.front()->y(), 0);
    for (size_t i = 1; i < widgets.size(); ++i)
        EXPECT_DOUBLE_EQ(widgets[i]->y(), widgets[i - 1]->y() + widgets[i - 1]->height() + 20) << i;
    save("home-top");
    home->setVerticalScrollPosition(widgets[3]->y());
    step();
    save("home-scrolled");
}

} // namespace
