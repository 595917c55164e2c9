#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform::mvc {

class InjectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Maps a key type (a class or an interface) to a value or to a singleton made on first request.
// A class is made from a constructor taking the injector, so it pulls its own dependencies,
// or from its default constructor. Singletons go in the reverse order of their making, so each
// goes before those it was made from.
class Injector {
public:
    Injector() = default;
    Injector(const Injector&) = delete;
    Injector& operator=(const Injector&) = delete;
    ~Injector();

    template <class T>
    void mapSingleton()
    {
        mapSingletonOf<T, T>();
    }

    template <class Key, class Impl>
    void mapSingletonOf()
    {
        static_assert(std::is_base_of_v<Key, Impl> || std::is_same_v<Key, Impl>);
        Provider p;
        p.factory = [](Injector& injector) {
            std::shared_ptr<Key> made = instantiate<Impl>(injector);
            return std::static_pointer_cast<void>(made);
        };
        _providers[std::type_index(typeid(Key))] = std::move(p);
    }

    template <class Key>
    void mapValue(std::shared_ptr<Key> value)
    {
        Provider p;
        p.instance = std::static_pointer_cast<void>(std::move(value));
        _providers[std::type_index(typeid(Key))] = std::move(p);
    }

    // A value the injector does not keep alive: asking for it once it has gone is an InjectionError.
    template <class Key>
    void mapWeakValue(std::weak_ptr<Key> value)
    {
        Provider p;
        p.weak = std::static_pointer_cast<void>(value.lock());
        p.isWeak = true;
        _providers[std::type_index(typeid(Key))] = std::move(p);
    }

    // Lets go of every singleton made so far, the last made first. Their mappings stay.
    void releaseInstances();

    template <class Key>
    bool hasMapping() const
    {
        return _providers.count(std::type_index(typeid(Key))) > 0;
    }

    // Whether the singleton behind Key was made already.
    template <class Key>
    bool hasInstance() const
    {
        auto it = _providers.find(std::type_index(typeid(Key)));
        return it != _providers.end() && it->second.instance;
    }

    template <class Key>
    std::shared_ptr<Key> getInstance()
    {
        return std::static_pointer_cast<Key>(resolve(std::type_index(typeid(Key)), typeid(Key).name()));
    }

    template <class T>
    static std::shared_ptr<T> instantiate(Injector& injector)
    {
        if constexpr (std::is_constructible_v<T, Injector&>)
            return std::make_shared<T>(injector);
        else
            return std::make_shared<T>();
    }

private:
    struct Provider {
        std::function<std::shared_ptr<void>(Injector&)> factory;
        std::shared_ptr<void> instance;
        std::weak_ptr<void> weak;
        bool isWeak = false;
        bool creating = false;
    };

    std::shared_ptr<void> resolve(std::type_index key, const char* name);

    std::unordered_map<std::type_index, Provider> _providers;
    std::vector<std::type_index> _made; // singletons in the order they were made
};

} // namespace platform::mvc
