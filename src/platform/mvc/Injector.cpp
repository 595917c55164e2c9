/*
 * Resolves a type key to a shared instance, making singletons on first request and noting their
 * order in _made. A key is added only after its factory returns, so dependencies come before their
 * users: if A asks for a new B, _made holds B, A. releaseInstances() works from the back and drops
 * A before B.
 */
#include "platform/mvc/Injector.h"

#include <cxxabi.h>

namespace platform::mvc {

namespace {
// Turns a type name into source form for error messages, such as N8platform3mvc8InjectorE into
// platform::mvc::Injector; a name that cannot be demangled comes back as it is.
std::string readable(const char* mangled)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && demangled ? demangled : mangled;
    free(demangled);
    return out;
}
} // namespace

Injector::~Injector()
{
    releaseInstances();
}

void Injector::releaseInstances()
{
    // A singleton's destructor may still ask for others; those made before it are there.
    while (!_made.empty()) {
        const std::type_index key = _made.back();
        _made.pop_back();
        auto it = _providers.find(key);
        // A key mapped to a plain value since its singleton was made has no factory, and that
        // value stays.
        if (it == _providers.end() || !it->second.factory)
            continue;
        std::shared_ptr<void> instance = std::move(it->second.instance);
        instance.reset();
    }
}

std::shared_ptr<void> Injector::resolve(std::type_index key, const char* name)
{
    auto it = _providers.find(key);
    if (it == _providers.end())
        throw InjectionError("no mapping for " + readable(name));
    if (it->second.isWeak) {
        if (auto value = it->second.weak.lock())
            return value;
        throw InjectionError(readable(name) + " has gone");
    }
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
        // Without this reset a later request would be reported as a circular dependency instead of
        // trying again.
        _providers[key].creating = false;
        throw;
    }
    Provider& p = _providers[key];
    p.creating = false;
    p.instance = made;
    _made.push_back(key);
    return made;
}

} // namespace platform::mvc
