#pragma once

namespace platform::runtime {
class NativeOverlayLayer;
}

namespace platform::ui {

// Finds the layer native widgets go on over the stage: the one installed (tests), else the
// running runtime's.
class NativeOverlay {
public:
    static void install(runtime::NativeOverlayLayer* layer);
    static void uninstall(runtime::NativeOverlayLayer* layer);
    static runtime::NativeOverlayLayer* layer();
};

} // namespace platform::ui
