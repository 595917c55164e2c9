#pragma once

#include "platform/ui/Control.h"

#include <QHash>
#include <QStringList>

#include <functional>

namespace platform::ui {

// Shows one screen at a time. Screens are registered by id with a factory; every push makes a
// new instance, which a transition brings in over the old one; the covered screen is removed
// and disposed when the transition ends. Screens fill the navigator.
class StackScreenNavigator : public Control {
    PARVEL_STYLE_SLOT(StackScreenNavigator)
public:
    // Moves the screens; calls done once when it has finished (or at once).
    using Transition = std::function<void(const display::DisplayObjectPtr& oldScreen,
                                          const display::DisplayObjectPtr& newScreen, std::function<void()> done)>;
    using ScreenFactory = std::function<display::DisplayObjectPtr()>;

    struct Item {
        ScreenFactory factory;
        Transition pushTransition;
        Transition popTransition;
    };

    static inline const QString TRANSITION_START = QStringLiteral("transitionStart");
    static inline const QString TRANSITION_COMPLETE = QStringLiteral("transitionComplete");

    // The new screen comes in from the right and the old one leaves to the left, or the mirror.
    static Transition slideLeftTransition(double seconds = 0.25);
    static Transition slideRightTransition(double seconds = 0.25);

    StackScreenNavigator();
    ~StackScreenNavigator() override;

    void addScreen(const QString& id, Item item);
    bool hasScreen(const QString& id) const { return _items.contains(id); }
    void removeScreen(const QString& id);

    const QString& rootScreenID() const { return _rootId; }
    // Shows a new instance of the root screen at once.
    void setRootScreenID(const QString& id);

    // A new instance of the screen, brought in by the transition given or else the item's own.
    display::DisplayObjectPtr pushScreen(const QString& id, std::optional<Transition> transition = std::nullopt);
    // A new instance of the screen below the current one (the history keeps ids only, and a
    // bounded number of them).
    display::DisplayObjectPtr popScreen(std::optional<Transition> transition = std::nullopt);
    // Replaces the current screen at once.
    display::DisplayObjectPtr showScreen(const QString& id);

    const display::DisplayObjectPtr& activeScreen() const { return _active; }
    const QString& activeScreenID() const { return _activeId; }
    bool isTransitionActive() const { return _transitioning; }
    int historyLength() const { return static_cast<int>(_history.size()); }

    static constexpr int MAX_HISTORY = 32;

protected:
    void draw() override;

private:
    display::DisplayObjectPtr show(const QString& id, const Transition& transition);
    void sizeScreen(const display::DisplayObjectPtr& screen);
    void finishTransition(const display::DisplayObjectPtr& old, quint64 generation);

    QHash<QString, Item> _items;
    QString _rootId;
    QString _activeId;
    display::DisplayObjectPtr _active;
    QStringList _history;
    bool _transitioning = false;
    quint64 _generation = 0;
};

} // namespace platform::ui
