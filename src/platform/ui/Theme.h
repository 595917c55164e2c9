#pragma once

#include "platform/mvc/EventDispatcher.h"
#include "platform/ui/StyleProvider.h"
#include "platform/ui/StyleSlot.h"

#include <map>
#include <memory>

namespace platform::ui {

class Control;

// The toolkit's theme base: one style provider per class slot. The theme in force is the one most
// recently constructed and still alive; controls look their provider up in it when they initialise.
class Theme : public mvc::EventDispatcher {
public:
    static inline const QString COMPLETE = QStringLiteral("complete");

    Theme();
    ~Theme() override;
    Theme(const Theme&) = delete;
    Theme& operator=(const Theme&) = delete;

    static Theme* current();

    // Get-or-create the provider of a class's slot.
    StyleNameFunctionStyleProvider& styleProviderForSlot(const StyleSlot& slot);
    template <class T>
    TypedStyleProvider<T> getStyleProviderForClass()
    {
        return TypedStyleProvider<T>(styleProviderForSlot(T::classStyleSlot()));
    }

    // The provider of the control's slot, or none: the control then keeps the toolkit's own look.
    std::shared_ptr<IStyleProvider> providerFor(const StyleSlot* slot) const;
    bool hasProviderFor(const StyleSlot& slot) const { return _providers.count(&slot) > 0; }

protected:
    // The "complete" event the theme raises when its set-up has finished.
    void announceComplete();

private:
    std::map<const StyleSlot*, std::shared_ptr<StyleNameFunctionStyleProvider>> _providers;
};

} // namespace platform::ui
