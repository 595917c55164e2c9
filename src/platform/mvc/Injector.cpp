#include "platform/mvc/Injector.h"

#include <cxxabi.h>

namespace platform::mvc {

namespace {
std::string readable(const char* mangled)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && demangled ? demangled : mangled;
    free(demangled);
    return out;
}
} // namespace

std::shared_ptr<void> Injector::resolve(std::type_index key, const char* name)
{
    auto it = _providers.find(key);
    if (it == _providers.end())
        throw InjectionError("no mapping for " + readable(name));
    if (it->second.instance)
        return it->second.instance;
    if (it->second.creating)
        throw InjectionError("circular dependency while creating " + readable(name));
    it->second.creating = true;
    // The factory may map or resolve others, so the iterator is not used past this call.
    std::shared_ptr<void> made;
    try {
        made = it->second.factory(*this);
    } catch (...) {
        _providers[key].creating = false;
        throw;
    }
    Provider& p = _providers[key];
    p.creating = false;
    p.instance = made;
    return made;
}

} // namespace platform::mvc
