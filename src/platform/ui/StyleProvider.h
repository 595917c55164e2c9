#pragma once

#include <QHash>
#include <QString>

#include <functional>

namespace platform::ui {

class Control;

class IStyleProvider {
public:
    virtual ~IStyleProvider() = default;
    virtual void applyStyles(Control& target) = 0;
};

// One default function and functions by style name. A control that carries at least one name
// with a function gets exactly those, in the order of its names; otherwise it gets the default.
class StyleNameFunctionStyleProvider : public IStyleProvider {
public:
    using StyleFunction = std::function<void(Control&)>;

    void setDefaultStyleFunction(StyleFunction f) { _default = std::move(f); }
    const StyleFunction& defaultStyleFunction() const { return _default; }
    // Replaces a function set earlier for the same name.
    void setFunctionForStyleName(const QString& name, StyleFunction f);
    StyleFunction functionForStyleName(const QString& name) const { return _byName.value(name); }
    bool hasFunctionForStyleName(const QString& name) const { return _byName.contains(name); }
    QStringList styleNames() const { return _byName.keys(); }

    void applyStyles(Control& target) override;

private:
    StyleFunction _default;
    QHash<QString, StyleFunction> _byName;
};

// Typed face of a provider, so registrations take the control class they style.
template <class T>
class TypedStyleProvider {
public:
    explicit TypedStyleProvider(StyleNameFunctionStyleProvider& provider)
        : _provider(provider)
    {
    }

    TypedStyleProvider& setDefault(std::function<void(T&)> f)
    {
        _provider.setDefaultStyleFunction(wrap(std::move(f)));
        return *this;
    }
    TypedStyleProvider& set(const QString& name, std::function<void(T&)> f)
    {
        _provider.setFunctionForStyleName(name, wrap(std::move(f)));
        return *this;
    }
    StyleNameFunctionStyleProvider& provider() { return _provider; }

private:
    // The registry only hands a control to the provider of its own class or a base of it.
    static StyleNameFunctionStyleProvider::StyleFunction wrap(std::function<void(T&)> f)
    {
        return [f = std::move(f)](Control& c) { f(static_cast<T&>(c)); };
    }

    StyleNameFunctionStyleProvider& _provider;
};

} // namespace platform::ui
