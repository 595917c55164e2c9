#pragma once

#include "platform/ui/LayoutGroup.h"

namespace dravik {

// The base of every pop-up view. The pop-up layer closes a dismissible pop-up on a tap beside it;
// a pop-up that must stay (a payment in progress) clears the flag in its initialize(), before it
// reaches the stage.
class PopUpBase : public platform::ui::LayoutGroup {
public:
    bool dismissible() const { return _dismissible; }
    void setDismissible(bool value) { _dismissible = value; }

private:
    bool _dismissible = true;
};

using PopUpBasePtr = std::shared_ptr<PopUpBase>;

} // namespace dravik
