/*
 * Keeps the living themes in a list whose last entry is current, and gives each theme a map of
 * style providers keyed by slot address, which styleProviderForSlot() fills on demand and
 * providerFor() only reads.
 */
#include "platform/ui/Theme.h"

#include <algorithm>
#include <vector>

namespace platform::ui {

namespace {
// Themes alive, oldest first; the newest is in force.
std::vector<Theme*>& liveThemes()
{
    static std::vector<Theme*> themes;
    return themes;
}
}

Theme::Theme()
{
    liveThemes().push_back(this);
}

Theme::~Theme()
{
    auto& themes = liveThemes();
    // Removed by address, so themes may be destroyed in any order; when the newest goes, the one
    // before it is current again.
    themes.erase(std::remove(themes.begin(), themes.end(), this), themes.end());
}

Theme* Theme::current()
{
    const auto& themes = liveThemes();
    return themes.empty() ? nullptr : themes.back();
}

StyleNameFunctionStyleProvider& Theme::styleProviderForSlot(const StyleSlot& slot)
{
    auto& p = _providers[&slot];
    if (!p)
        p = std::make_shared<StyleNameFunctionStyleProvider>();
    return *p;
}

std::shared_ptr<IStyleProvider> Theme::providerFor(const StyleSlot* slot) const
{
    if (!slot)
        return {};
    auto it = _providers.find(slot);
    return it == _providers.end() ? nullptr : it->second;
}

void Theme::announceComplete()
{
    dispatchEvent(std::make_shared<mvc::Event>(COMPLETE));
}

} // namespace platform::ui
