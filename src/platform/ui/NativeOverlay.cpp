/*
 * Keeps one process-wide layer pointer, not owned, and lets it take precedence over the layer of
 * the running runtime; layer() gives null when neither exists.
 */
#include "platform/ui/NativeOverlay.h"

#include "platform/runtime/Runtime.h"

namespace platform::ui {

namespace {
runtime::NativeOverlayLayer*& installed()
{
    static runtime::NativeOverlayLayer* layer = nullptr;
    return layer;
}
}

void NativeOverlay::install(runtime::NativeOverlayLayer* layer)
{
    installed() = layer;
}

void NativeOverlay::uninstall(runtime::NativeOverlayLayer* layer)
{
    // A late uninstall of an earlier layer leaves a newer one in place.
    if (installed() == layer)
        installed() = nullptr;
}

runtime::NativeOverlayLayer* NativeOverlay::layer()
{
    if (installed())
        return installed();
    runtime::Runtime* rt = runtime::Runtime::instance();
    return rt ? &rt->nativeOverlay() : nullptr;
}

} // namespace platform::ui
