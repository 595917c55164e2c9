#pragma once

#include "dravik/view/components/Preloader.h"
#include "platform/ui/LayoutData.h"

namespace dravik {

// A spinner for the middle of an anchor-laid screen or page while its content is on its way.
inline PreloaderPtr makeCentredSpinner()
{
    auto spinner = std::make_shared<Preloader>();
    auto centre = std::make_shared<platform::ui::AnchorLayoutData>();
    centre->setHorizontalCenter(0);
    centre->setVerticalCenter(0);
    spinner->setLayoutData(centre);
    return spinner;
}

} // namespace dravik
