/*
 * Drives two stages and their host window from one timer, and turns window, application and key
 * input into events. Each tick measures the real time passed, advances both stages by it and then
 * lets the host redraw. Visibility and application state both end in setActive, which reports only
 * changes. Back keys and window closing lead to the exit handler, the first by way of an event
 * that listeners can prevent.
 */
#include "platform/runtime/Runtime.h"

#include "platform/logging/Log.h"
#include "platform/runtime/RuntimeEvent.h"
#include "platform/runtime/StageHost.h"

#include <QApplication>
#include <QScreen>

#include <algorithm>

namespace platform::runtime {

namespace {

// Returns a reference, so the constructor and destructor can assign the pointer through it.
Runtime*& current()
{
    static Runtime* r = nullptr;
    return r;
}

} // namespace

// Members are initialised in the order the class declares them: the profile is moved in first, so
// the stages must read _profile, not the emptied parameter, and the host comes after the two
// stages it is given.
Runtime::Runtime(DeviceProfile profile, QObject* parent)
    : QObject(parent)
    , _profile(std::move(profile))
    , _stage(std::make_shared<display::Stage>(_profile.screenWidth, _profile.screenHeight, QColor(Qt::white)))
    , _classic(std::make_shared<display::Stage>(
          _profile.screenWidth, _profile.screenHeight, QColor(Qt::transparent)))
    , _host(std::make_unique<StageHost>(_stage, _classic))
    , _events(std::make_shared<mvc::EventDispatcher>())
    , _keys(std::make_shared<mvc::EventDispatcher>())
    , _exit([](int code) { QCoreApplication::exit(code); })
{
    _profile.apply();
    current() = this;
    // The application decides when it ends: never when a window closes or it goes to the background.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    _classic->setTouchable(false);
    _host->setWindowTitle(QStringLiteral("Parvel — %1").arg(_profile.displayName));
    _host->onKey = [this](int key) { dispatchKey(key); };
    _host->onCloseRequested = [this] {
        windowClosed();
        return true;
    };
    _host->onVisibilityChanged = [this](bool visible) { setActive(visible); };

    _timer.setTimerType(Qt::PreciseTimer);
    // Integer division gives 16 ms, slightly less than a sixtieth of a second. Animation speed
    // doesn't depend on it, since tick() measures the time itself.
    _timer.setInterval(1000 / 60);
    connect(&_timer, &QTimer::timeout, this, [this] { logging::guard("frame", [this] { tick(); }); });

    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            logging::guard("application state", [&] {
                if (state == Qt::ApplicationActive)
                    setActive(true);
                else if (state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden)
                    setActive(false);
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
                else if (state == Qt::ApplicationInactive)
                    setActive(false);
#endif
                // On a desktop a window without focus is still in view: it keeps running.
            });
        });
    }
}

Runtime::~Runtime()
{
    _timer.stop();
    // An older runtime destroyed after a newer one was made must leave the newer one registered.
    if (current() == this)
        current() = nullptr;
}

Runtime* Runtime::instance()
{
    return current();
}

NativeOverlayLayer& Runtime::nativeOverlay()
{
    return _host->nativeOverlay();
}

// A stage of 1080 x 1920 in 1766 x 950 gives min(1, 1.64, 0.49), so about 0.49. The 1.0 keeps a
// small stage from being enlarged, and an empty size gives 1 rather than a division by zero.
double Runtime::fitScale(const QSizeF& stage, const QSizeF& available)
{
    if (stage.isEmpty() || available.isEmpty())
        return 1;
    return std::min({ 1.0, available.width() / stage.width(), available.height() / stage.height() });
}

void Runtime::show()
{
    QSizeF available(_profile.screenWidth, _profile.screenHeight);
    QRect area;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
        // Leave room for the window frame.
        available = QSizeF(area.size()) * 0.92;
    }
    // Comes before the move, which centres the window using the host's width and height.
    _host->setScale(fitScale(QSizeF(_stage->stageWidth(), _stage->stageHeight()), available));
    if (!area.isEmpty())
        _host->move(area.center() - QPoint(_host->width() / 2, _host->height() / 2));
    _host->show();
    _host->setFocus();
}

void Runtime::start()
{
    if (_timer.isActive())
        return;
    // Restarted here so that time spent stopped isn't counted: after a ten-second pause the first
    // frame still advances by roughly one interval.
    _sinceFrame.start();
    _timer.start();
    _host->update();
}

void Runtime::stop()
{
    _timer.stop();
}

void Runtime::tick()
{
    // restart() returns the elapsed milliseconds and begins the next measurement in one step, so
    // no time is lost between frames. 17 ms becomes 0.017 s, while a 3 s stall is cut to 0.25 s
    // below.
    const double seconds
        = _sinceFrame.isValid() ? static_cast<double>(_sinceFrame.restart()) / 1000.0 : 1.0 / 60;
    // A long stall (a debugger, a suspended machine) must not make animations jump ahead.
    advanceFrame(std::min(seconds, 0.25));
}

void Runtime::advanceFrame(double seconds)
{
    _stage->advanceTime(seconds);
    _classic->advanceTime(seconds);
    _host->redrawChanges();
}

void Runtime::setActive(bool active)
{
    if (active == _active)
        return;
    // Changed before the event goes out, so a listener asking isActive() gets the new state. It
    // starts as true, so a first report of being active dispatches nothing.
    _active = active;
    _events->dispatchEvent(
        std::make_shared<RuntimeEvent>(active ? RuntimeEvent::ACTIVATE : RuntimeEvent::DEACTIVATE));
}

bool Runtime::dispatchKey(int qtKey)
{
    const bool back = qtKey == Qt::Key_Back || qtKey == Qt::Key_Escape;
    // Qt's Page Up has the back key's number; passed on, listeners would take it for the back key.
    if (!back && qtKey == Keyboard::BACK)
        return false;
    auto event = std::make_shared<KeyboardEvent>(back ? Keyboard::BACK : qtKey);
    _keys->dispatchEvent(event);
    if (event->isDefaultPrevented())
        return true;
    // The result of the exit request is not passed on: the return value tells only whether a
    // listener prevented the key event itself.
    if (back)
        requestExit(0);
    return false;
}

bool Runtime::requestExit(int code)
{
    auto event = std::make_shared<RuntimeEvent>(RuntimeEvent::EXITING, true);
    _events->dispatchEvent(event);
    if (event->isDefaultPrevented())
        return false;
    exit(code);
    return true;
}

void Runtime::windowClosed()
{
    // The event isn't kept or examined, so whatever listeners do with it, the exit follows.
    _events->dispatchEvent(std::make_shared<RuntimeEvent>(RuntimeEvent::EXITING, false));
    exit(0);
}

void Runtime::exit(int code)
{
    // An empty handler makes this a no-op. The default one asks Qt's event loop to end with the
    // code, so control returns to the caller first.
    if (_exit)
        _exit(code);
}

} // namespace platform::runtime
