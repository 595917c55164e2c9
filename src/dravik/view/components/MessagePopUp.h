#pragma once

#include "dravik/view/components/PopUpBase.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextRenderer.h"

#include <vector>

namespace dravik {

// A pop-up of 90 % of the stage on its own plain background: a title, a message below it and
// buttons stacked up from the bottom, each 10 % of the height from the next, with 10 % of the
// width free on both sides.
class MessagePopUp : public PopUpBase {
public:
    MessagePopUp(const QString& title, const QString& message);

    const platform::ui::LabelPtr& title() const { return _title; }
    const std::shared_ptr<platform::ui::TextBlockTextRenderer>& message() const { return _message; }
    void setTitle(const QString& text) { _title->setText(text); }
    void setMessage(const QString& text) { _message->setText(text); }
    // Takes itself off the pop-up layer, overlay included.
    void close();

protected:
    // The bottom button first.
    platform::ui::ButtonPtr addButton(const QString& label);
    void initialize() override;

private:
    platform::ui::LabelPtr _title;
    std::shared_ptr<platform::ui::TextBlockTextRenderer> _message;
    std::vector<platform::ui::ButtonPtr> _buttons;
};

} // namespace dravik
