/*
 * Holds the factories and the callout padding as function-local statics, built on first access and
 * handed out by reference, so an assignment through an accessor reaches all later callers. The
 * create functions run the current factory and fall back to the built-in kind when it is empty or
 * returns null. A reset assigns the defaults again and leaves objects already created as they are.
 */
#include "platform/ui/ToolkitGlobals.h"

#include "platform/display/Quad.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/TextRenderer.h"

namespace platform::ui {

namespace {
ToolkitGlobals::TextRendererFactory defaultTextRendererFactory()
{
    return [] { return std::make_shared<TextBlockTextRenderer>(); };
}
ToolkitGlobals::TextEditorFactory defaultTextEditorFactory()
{
    return [] { return std::make_shared<NativeTextEditor>(); };
}
ToolkitGlobals::OverlayFactory defaultOverlayFactory()
{
    return [] {
        auto quad = std::make_shared<display::Quad>(100, 100, 0x000000);
        quad->setAlpha(0.5);
        return quad;
    };
}
}

ToolkitGlobals::TextRendererFactory& ToolkitGlobals::textRendererFactory()
{
    static TextRendererFactory f = defaultTextRendererFactory();
    return f;
}

ToolkitGlobals::TextEditorFactory& ToolkitGlobals::textEditorFactory()
{
    static TextEditorFactory f = defaultTextEditorFactory();
    return f;
}

ToolkitGlobals::OverlayFactory& ToolkitGlobals::popUpOverlayFactory()
{
    static OverlayFactory f = defaultOverlayFactory();
    return f;
}

double& ToolkitGlobals::calloutStagePadding()
{
    static double padding = 0;
    return padding;
}

std::shared_ptr<TextRenderer> ToolkitGlobals::createTextRenderer()
{
    // Calling an empty std::function throws, hence the test before the call.
    auto& f = textRendererFactory();
    auto r = f ? f() : nullptr;
    return r ? r : std::make_shared<TextBlockTextRenderer>();
}

std::shared_ptr<TextEditor> ToolkitGlobals::createTextEditor()
{
    auto& f = textEditorFactory();
    auto e = f ? f() : nullptr;
    return e ? e : std::make_shared<NativeTextEditor>();
}

display::DisplayObjectPtr ToolkitGlobals::createPopUpOverlay()
{
    auto& f = popUpOverlayFactory();
    auto o = f ? f() : nullptr;
    // Builds the default factory afresh, since the installed one has just yielded nothing.
    return o ? o : defaultOverlayFactory()();
}

void ToolkitGlobals::reset()
{
    textRendererFactory() = defaultTextRendererFactory();
    textEditorFactory() = defaultTextEditorFactory();
    popUpOverlayFactory() = defaultOverlayFactory();
    calloutStagePadding() = 0;
}

} // namespace platform::ui
