#pragma once

#include "platform/display/DisplayObjectContainer.h"
#include "platform/mvc/EventDispatcher.h"

#include <functional>
#include <vector>

namespace platform::ui {

// Pop-ups over everything else: each modal one over an overlay from a factory (the global one
// unless given for that showing), centred when asked and kept centred when the root resizes.
// A pop-up and its overlay always leave together, whichever way the pop-up leaves (removed
// through the manager, removed from its parent, or disposed).
class PopUpManager {
public:
    using OverlayFactory = std::function<display::DisplayObjectPtr()>;

    // The container pop-ups go into: the stage or a layer of it. Without one a pop-up is not
    // shown (and that is logged).
    static void setRoot(const std::shared_ptr<display::DisplayObjectContainer>& root);
    static std::shared_ptr<display::DisplayObjectContainer> root();

    static display::DisplayObjectPtr addPopUp(const display::DisplayObjectPtr& popUp, bool isModal = true,
                                              bool isCentered = true, OverlayFactory overlayFactory = {});
    static void removePopUp(const display::DisplayObjectPtr& popUp, bool dispose = false);
    static bool isPopUp(const display::DisplayObject* popUp);
    static bool isTopLevelPopUp(const display::DisplayObject* popUp);
    static void centerPopUp(const display::DisplayObjectPtr& popUp);
    static int popUpCount();
    // The overlay under a modal pop-up, or none.
    static display::DisplayObjectPtr overlayFor(const display::DisplayObject* popUp);
    static void removeAllPopUps(bool dispose = false);

private:
    struct Entry;
    static std::vector<std::shared_ptr<Entry>>& entries();
    static void forget(const display::DisplayObject* popUp);
    static void sweep();
    static void fit(Entry& entry);
};

} // namespace platform::ui
