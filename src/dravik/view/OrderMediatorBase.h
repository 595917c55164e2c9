#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/mvc/Mediator.h"
#include "platform/ui/TextEditor.h"

#include <functional>
#include <memory>

namespace dravik {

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
};

} // namespace dravik
