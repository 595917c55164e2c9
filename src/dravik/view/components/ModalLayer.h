#pragma once

#include "platform/display/DisplayObjectContainer.h"
#include "platform/ui/TextEditor.h"

#include <memory>

namespace dravik {

// A layer that shows modal content through the pop-up manager and shows nothing itself. The
// pop-up and alert layers know each other, so either can tell whether anything modal is up.
class ModalLayer : public platform::display::DisplayObjectContainer {
public:
    // How many of this layer's pop-ups or alerts are on the stage.
    virtual int shownCount() const = 0;
    // Of those, how many the layer watches: what a close request or the back key can take away.
    virtual int watchedCount() const { return shownCount(); }

    void setPeer(const std::shared_ptr<ModalLayer>& peer) { _peer = peer; }
    // Whether either layer shows something it watches; the forced update prompt, which nothing
    // closes, does not count.
    bool anythingShown() const
    {
        auto peer = _peer.lock();
        return watchedCount() > 0 || (peer && peer->watchedCount() > 0);
    }

protected:
    // Before anything modal opens: a focused editor's native widget would stand over it.
    static void clearTextFocus() { platform::ui::TextEditor::clearFocusedEditor(); }

private:
    std::weak_ptr<ModalLayer> _peer;
};

} // namespace dravik
