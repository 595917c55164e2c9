#pragma once

// The whole app in this process, started as main() starts it (ParvelApp), on the runtime of a
// device profile, against a stand-in shop and backend. Time is manual: display frames and the
// animation clock move together, one frame of 1/60 s at a time, and only while the run waits.
//
//   StandinFixture standin(AppRun::standinOptions());
//   AppRun app(standin, "androidphone");                    // or with {"--push", json}
//   app.launch();                                            // up to the first frame
//   ASSERT_TRUE(app.until([&] { return app.shows("Rings"); }));
//   app.tapText("Rings"); app.swipe({540, 1500}, {540, 300}); app.back(); app.type("a@b.test");
//   app.snap("home");                                       // a step of the road's contact sheet
//
// With PARVEL_E2E_REAL_TIME=1 the run is on real time instead: the app's own animation clock
// (the stage's frames) and the runtime's frame timer, and waits pump the real event loop; the
// same roads then show the faults that only timing brings out.
//
// Everything the shopper does goes through the stage's touch processor, the host window's key
// events and the native text editors; what the app shows is read from the display list.

#include "ContactSheet.h"

#include "ParvelApp.h"
#include "dravik/config/DravikContext.h"
#include "support/StandinFixture.h"

#include "platform/animation/ManualClock.h"
#include "platform/display/DisplayObject.h"
#include "platform/mvc/Context.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/ui/Control.h"

#include <QImage>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

class QWebEngineView;

namespace e2e {

// The device profiles every road runs on.
inline const QStringList& roadDevices()
{
    static const QStringList devices { QStringLiteral("androidphone"), QStringLiteral("iphone4"), QStringLiteral("ipad") };
    return devices;
}

class AppRun {
public:
    // The stand-in accepts the app's own backend id and key.
    static standin::StandinOptions standinOptions();

    AppRun(StandinFixture& standin, const QString& device, const QStringList& arguments = {});
    // Against a stand-in that runs elsewhere (its own process), by its REST and backend addresses.
    AppRun(const QString& restBaseUrl, const QString& backendBaseUrl, const QString& device,
        const QStringList& arguments = {});
    ~AppRun();

    // Starts the app (theme, context, start-up) and draws the first frame; false when it failed.
    bool launch();

    ParvelApp& app() { return *_app; }
    platform::runtime::Runtime& runtime() { return _app->runtime(); }
    const std::shared_ptr<platform::display::Stage>& stage() { return runtime().stage(); }
    platform::mvc::IEventDispatcher& bus();
    template <class T> std::shared_ptr<T> get() { return _app->context()->injector().getInstance<T>(); }
    const QString& device() const { return _device; }
    // On real time (PARVEL_E2E_REAL_TIME=1) rather than the manual clock.
    bool realTime() const { return _realTime; }
    static bool realTimeRequested();
    double width();
    double height();

    // -- time
    // Display frames of 1/60 s, with the events that came in between them; the last one drawn.
    void frames(int count);
    void seconds(double s);
    // One frame as the app's window draws it: the events, the time step and, when the stage asked
    // for it, one paint of the window; no picture is taken. Returns whether it painted.
    bool drawnFrame();
    // One frame; true when it left anything new to draw (the stages are taken as drawn after it).
    bool frameRedraws();
    // The manual clock's time since the start (not on real time).
    double nowSeconds() const { return _clock->nowMs() / 1000.0; }
    // Frames and network until done() holds; false when it did not within the bounds (a hang).
    bool until(const std::function<bool()>& done, int maxFrames = 1800, int guardMs = 20000);
    // Frames until nothing moved for a while: tweens ended, pictures in, nothing left to draw.
    void settle(int quietFrames = 20, int maxFrames = 900);

    // -- what the shopper sees
    // Texts of the labels, text blocks, buttons and alerts that are visible on the stage, in
    // display order (what is drawn later comes later).
    QStringList texts();
    bool shows(const QString& text);
    // The visible display object whose text is exactly `text` (the last drawn, so the topmost).
    platform::display::DisplayObject* findText(const QString& text);
    // The visible controls that bear this style name, in display order.
    std::vector<platform::ui::Control*> styled(const QString& styleName);
    // Taps the topmost visible control of this style; false when none shows.
    bool tapStyled(const QString& styleName);
    // Visible objects of class T on the stage, in display order.
    template <class T> std::vector<T*> visible()
    {
        std::vector<T*> out;
        forEachVisible([&](platform::display::DisplayObject& o) {
            if (auto* t = dynamic_cast<T*>(&o))
                out.push_back(t);
        });
        return out;
    }
    // Stage bounds of an object.
    static QRectF boundsOf(const platform::display::DisplayObject& object);
    // The screen id the navigator shows, or empty.
    QString screenId();
    QImage picture();
    QColor pixel(const QPointF& p);
    // The web page shown on the native layer over the stage (the payment page), or null; the
    // layer's text editors do not count.
    QWebEngineView* webPage();

    // Calls `added` with each native widget the moment it is put over the stage (an editor, the
    // payment page), before it shows; one watcher at a time.
    void watchNativeWidgets(std::function<void(QWidget*)> added);

    // -- what the shopper does
    void tap(const QPointF& p);
    void tap(const platform::display::DisplayObject& object) { tap(boundsOf(object).center()); }
    // Taps the visible object showing this text; false when nothing shows it.
    bool tapText(const QString& text);
    void swipe(const QPointF& from, const QPointF& to, int moves = 8);
    void pinch(const QPointF& a0, const QPointF& b0, const QPointF& a1, const QPointF& b1, int moves = 8);
    // The hardware back key (Escape on the host window).
    void back();
    // Types into the native editor that has the focus (over what it holds, when replacing); false
    // when none has it.
    bool type(const QString& text, bool replace = false);
    // The exit code the app asked for, if it asked.
    std::optional<int> exitCode() const { return _exitCode; }

    // -- the road's pictures
    void snap(const QString& label);
    ContactSheet& sheet() { return _sheet; }

    // With PARVEL_CHECK_DAMAGE=1 every frame is also drawn over the last one inside its damage
    // alone, and compared with the same frame drawn whole; the first difference fails the test.
    static bool checksDamage();
    int damageChecks() const { return _damageChecks; }
    // One frame of the clock and the runtime, without a picture.
    void frame();

private:
    void forEachVisible(const std::function<void(platform::display::DisplayObject&)>& visit);
    void pump();
    void checkDamage();

    QString _device;
    bool _realTime = false;
    QTemporaryDir _settingsDir;
    std::shared_ptr<platform::animation::ManualClock> _clock;
    std::unique_ptr<ParvelApp> _app;
    double _touchTime = 0;
    std::optional<int> _exitCode;
    ContactSheet _sheet;
    std::unique_ptr<QObject> _widgetWatch;
    QImage _damaged;
    int _damageChecks = 0;
    bool _damageFailed = false;
};

} // namespace e2e
