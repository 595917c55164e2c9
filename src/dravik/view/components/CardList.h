#pragma once

#include "platform/ui/List.h"

namespace dravik {

// A list of item cards paged sideways over the whole of its screen, laid out by the given layout.
platform::ui::ListPtr makeCardList(std::shared_ptr<platform::ui::ILayout> layout);

} // namespace dravik
