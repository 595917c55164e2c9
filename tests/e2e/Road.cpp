#include "Road.h"

#include "dravik/model/UserDataModel.h"
#include "dravik/view/consts/ScreensNames.h"

namespace e2e {

bool Road::toHome(const QStringList& arguments)
{
    AppRun& run = start(arguments);
    const bool home = run.until([&] {
        return run.get<dravik::UserDataModel>()->homePage() != nullptr
            && run.screenId() == dravik::ScreensNames::HOME_SCREEN;
    });
    EXPECT_TRUE(home) << "the home page never showed; the screen is " << run.screenId().toStdString();
    run.snap(QStringLiteral("home"));
    return home;
}

} // namespace e2e
