/*
 * Keeps the screen-history model and hands the step back to it, without checking here whether an
 * earlier screen exists.
 */
#include "dravik/controller/ScreenHistoryNavigateBackCommand.h"

#include "dravik/model/ScreenHistoryModel.h"

namespace dravik {

ScreenHistoryNavigateBackCommand::ScreenHistoryNavigateBackCommand(platform::mvc::Injector& injector)
    : _screenHistoryModel(injector.getInstance<ScreenHistoryModel>())
{
}

void ScreenHistoryNavigateBackCommand::execute()
{
    _screenHistoryModel->navigateBack();
}

} // namespace dravik
