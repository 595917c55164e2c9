#pragma once

#include "platform/display/DisplayObject.h"

#include <functional>
#include <memory>

namespace platform::ui {

class TextRenderer;
class TextEditor;

// Factories and settings every control of the application shares; a theme installs them.
struct ToolkitGlobals {
    using TextRendererFactory = std::function<std::shared_ptr<TextRenderer>()>;
    using TextEditorFactory = std::function<std::shared_ptr<TextEditor>()>;
    using OverlayFactory = std::function<display::DisplayObjectPtr()>;

    // A text-block renderer unless replaced.
    static TextRendererFactory& textRendererFactory();
    // A native text editor unless replaced.
    static TextEditorFactory& textEditorFactory();
    // The modal overlay the pop-up manager puts under a pop-up (stretched over the stage).
    static OverlayFactory& popUpOverlayFactory();
    // The distance a callout keeps from the stage edges.
    static double& calloutStagePadding();

    static std::shared_ptr<TextRenderer> createTextRenderer();
    static std::shared_ptr<TextEditor> createTextEditor();
    static display::DisplayObjectPtr createPopUpOverlay();

    // Back to the toolkit's own defaults.
    static void reset();
};

} // namespace platform::ui
