#pragma once

namespace platform::ui {

// The identity of a class's place in a theme's registry. A class that declares one gets its own
// provider; a subclass that does not is styled from the nearest base class that does.
struct StyleSlot {
    const char* className;
};

} // namespace platform::ui

// Declares a style slot for a control class. Put it in the class body, under any access label;
// it leaves the access at private.
#define PARVEL_STYLE_SLOT(Class)                                                                      \
public:                                                                                               \
    static const ::platform::ui::StyleSlot& classStyleSlot()                                         \
    {                                                                                                 \
        static const ::platform::ui::StyleSlot slot { #Class };                                      \
        return slot;                                                                                  \
    }                                                                                                 \
    const ::platform::ui::StyleSlot* styleSlot() const override { return &classStyleSlot(); }       \
                                                                                                      \
private:
