#pragma once

// Events of the runtime host, on Runtime::events() and Runtime::keys().
//
//   "activate" / "deactivate"   the application came to the front / went to the background
//   "exiting"                   the application is about to end; preventDefault() keeps it running
//   "keyDown" (KeyboardEvent)   a key; listeners run by priority (higher first) and may
//                               preventDefault() (the back key then does not exit)
//
// The back key is Keyboard::BACK (16777238): the device's back key, and Escape on a desktop.

#include "platform/mvc/ClonedEvent.h"

namespace platform::runtime {

class RuntimeEvent : public mvc::ClonedEvent<RuntimeEvent> {
public:
    static const QString ACTIVATE;
    static const QString DEACTIVATE;
    static const QString EXITING;

    explicit RuntimeEvent(QString type, bool cancelable = false);
    // A copy has not been prevented: it is a new chance for its listeners.
    RuntimeEvent(const RuntimeEvent& other);

    void preventDefault()
    {
        if (cancelable())
            _defaultPrevented = true;
    }
    bool isDefaultPrevented() const { return _defaultPrevented; }

private:
    bool _defaultPrevented = false;
};

struct Keyboard {
    static constexpr int BACK = 16777238;
};

class KeyboardEvent : public mvc::ClonedEvent<KeyboardEvent, RuntimeEvent> {
public:
    static const QString KEY_DOWN;

    explicit KeyboardEvent(int keyCode);
    int keyCode() const { return _keyCode; }

private:
    int _keyCode;
};

} // namespace platform::runtime
