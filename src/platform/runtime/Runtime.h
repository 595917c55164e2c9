#pragma once

// The host of the application: the device it stands for, the window with the stage, the
// classic layer above the stage (launch image; takes no touches), the native overlay layer,
// frames, life cycle and keys.
//
//   Runtime runtime(DeviceProfile::fromCommandLine(app.arguments()));
//   runtime.stage()->addChild(root);          // the display list, in device pixels
//   runtime.classicStage()->addChild(splash); // drawn above the stage
//   runtime.nativeOverlay().add(editor, stageRect);
//   runtime.events()->addEventListener(RuntimeEvent::DEACTIVATE, ...);   // activate, deactivate, exiting
//   runtime.keys()->addEventListener(KeyboardEvent::KEY_DOWN, ..., 1000); // back key: Keyboard::BACK
//   runtime.show(); runtime.start();          // window scaled to fit the screen; 60 frames a second
//   runtime.stop();                            // no frames, no drawing (in the background)
//
// Frames: each tick advances both stages (ENTER_FRAME) by the time passed and redraws only when
// something changed. advanceFrame(seconds) runs one frame by hand (tests).
// The back key (Qt's back key; Escape on a desktop) reaches key listeners as 16777238 (Page Up,
// whose Qt code is that number, is not passed on); unless a listener prevents its default, the
// runtime asks to exit: "exiting" first, which a listener may prevent. Closing the window ends the application after a "exiting" that cannot be prevented:
// the user's own close is never refused. exit(code) ends it at once.

#include "platform/display/Stage.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/runtime/DeviceProfile.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

namespace platform::runtime {

class NativeOverlayLayer;
class StageHost;

class Runtime : public QObject {
    Q_OBJECT
public:
    explicit Runtime(DeviceProfile profile = DeviceProfile::current(), QObject* parent = nullptr);
    ~Runtime() override;

    // The runtime made last and still alive, or nullptr.
    static Runtime* instance();

    const DeviceProfile& profile() const { return _profile; }
    const std::shared_ptr<display::Stage>& stage() const { return _stage; }
    const std::shared_ptr<display::Stage>& classicStage() const { return _classic; }
    StageHost& host() { return *_host; }
    NativeOverlayLayer& nativeOverlay();
    const std::shared_ptr<mvc::EventDispatcher>& events() const { return _events; }
    const std::shared_ptr<mvc::EventDispatcher>& keys() const { return _keys; }

    // Shows the window in the middle of the screen's available area, scaled down to fit it; the
    // host fits the stage again whenever the window is resized.
    void show();
    static double fitScale(const QSizeF& stage, const QSizeF& available);

    void start();
    void stop();
    bool isRunning() const { return _timer.isActive(); }
    void advanceFrame(double seconds);

    bool isActive() const { return _active; }
    // Dispatches "activate" or "deactivate" when the state changes.
    void setActive(bool active);

    // A key from the host, as Qt's key code. Returns whether a listener prevented its default.
    bool dispatchKey(int qtKey);
    // Dispatches "exiting"; unless prevented, ends the application with the code.
    bool requestExit(int code = 0);
    // Ends the application now.
    void exit(int code = 0);
    // Replaces how the application ends (tests).
    void setExitHandler(std::function<void(int)> handler) { _exit = std::move(handler); }

private:
    void tick();
    void windowClosed();

    DeviceProfile _profile;
    std::shared_ptr<display::Stage> _stage;
    std::shared_ptr<display::Stage> _classic;
    std::unique_ptr<StageHost> _host;
    std::shared_ptr<mvc::EventDispatcher> _events;
    std::shared_ptr<mvc::EventDispatcher> _keys;
    QTimer _timer;
    QElapsedTimer _sinceFrame;
    bool _active = true;
    std::function<void(int)> _exit;
};

} // namespace platform::runtime
