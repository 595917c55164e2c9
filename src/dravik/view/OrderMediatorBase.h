#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Event.h"
#include "platform/mvc/Mediator.h"
#include "platform/ui/TextEditor.h"

#include <functional>
#include <memory>

namespace dravik {

// One tap at a time for the buttons that send a request or open a screen. A tap that sent
// something shuts the latch until its outcome is back (release()) or the screen has gone; taps
// meanwhile, such as the second half of a double tap, are dropped.
class OneShot {
public:
    bool isShut() const { return _shut; }
    void release() { _shut = false; }

private:
    friend class OrderMediatorBase;
    bool _shut = false;
};

// A mediator of the order and account views: listeners it puts on the view's controls end with it.
class OrderMediatorBase : public platform::mvc::Mediator {
public:
    using platform::mvc::Mediator::Mediator;

protected:
    // Takes the keyboard down: the focused input's native editor stands above the stage and
    // would float over the pop-up or alert that a submission brings.
    static void dropFocus() { platform::ui::TextEditor::clearFocusedEditor(); }

    void listenTo(const std::shared_ptr<platform::display::DisplayObject>& target, const QString& type,
        std::function<void()> reaction)
    {
        if (!target)
            return;
        const auto id = target->addEventListener(
            type, guarded([reaction = std::move(reaction)](const platform::mvc::EventPtr&) { reaction(); }));
        std::weak_ptr<platform::display::DisplayObject> weak = target;
        onTeardown([weak, type, id] {
            if (const auto t = weak.lock())
                t->removeEventListener(type, id);
        });
    }

    // A button that sends a request or opens a screen, behind a latch that buttons of one purpose
    // share. `send` tells whether it sent; an outcome that arrives inside the send may already
    // have released the latch, and then it stays open.
    void listenOnce(const std::shared_ptr<platform::display::DisplayObject>& button, OneShot& latch,
        std::function<bool()> send)
    {
        listenTo(button, platform::display::Event::TRIGGERED, [&latch, send = std::move(send)] {
            if (latch._shut)
                return;
            latch._shut = true;
            bool sent = false;
            try {
                sent = send();
            } catch (...) {
                latch._shut = false;
                throw;
            }
            if (!sent)
                latch._shut = false;
        });
    }
};

} // namespace dravik
