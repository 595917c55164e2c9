#include "platform/ui/StyleProvider.h"

#include "platform/ui/Control.h"

namespace platform::ui {

void StyleNameFunctionStyleProvider::setFunctionForStyleName(const QString& name, StyleFunction f)
{
    _byName.insert(name, std::move(f));
}

void StyleNameFunctionStyleProvider::applyStyles(Control& target)
{
    bool named = false;
    // Copy: a style function may change the control's names, which restyles it on its own.
    const QStringList names = target.styleNameList().names();
    for (const QString& name : names) {
        auto it = _byName.constFind(name);
        if (it == _byName.constEnd())
            continue;
        named = true;
        it.value()(target);
    }
    if (!named && _default)
        _default(target);
}

} // namespace platform::ui
