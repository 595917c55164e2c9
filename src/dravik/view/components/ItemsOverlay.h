#pragma once

#include "platform/ui/LayoutGroup.h"

namespace dravik {

// The grey cover with a spinner over the items screen while a list is awaited. While shown it
// takes every touch, so nothing beneath reacts.
class ItemsOverlay : public platform::ui::LayoutGroup {
public:
    static constexpr quint32 COLOR = 0xCCCCCC;
    static constexpr double FADE_SECONDS = 0.4;
    static constexpr double FADED_IN_ALPHA = 0.5;

    ItemsOverlay();

    void fadeIn();
    void fadeOut();

protected:
    void initialize() override;

private:
    bool _built = false;
};

} // namespace dravik
