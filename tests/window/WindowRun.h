#pragma once

// The built app as a person runs it: its own X server (Xvfb, on a free display, with the screen
// size asked for), the built stand-in, and the built app in a real window on real time, driven
// by real input events (XTest, through xdotool) and read back through screenshots of the window,
// the analytics file and the stand-in's request log.
//
//   WindowRun run({ "laptop", 1920, 1080 });
//   ASSERT_TRUE(run.start()) << run.why();                 // up to the window shown
//   run.tap({ 540, 960 });                                 // a stage point of the device profile
//   ASSERT_TRUE(run.waitFor([&] { return run.screenViews().contains("Category Summer"); }));
//   run.snap("banner"); run.key("Escape"); run.waitForExit();
//
// Where a control is drawn comes from the profile's stage coordinates times the window's scale
// and position, as the window manager reports them; nothing is asked of the app itself.

#include "ContactSheet.h"

#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <ostream>
#include <optional>

namespace window {

struct Screen {
    const char* name;
    int width;
    int height;
};

inline void PrintTo(const Screen& s, std::ostream* os)
{
    *os << s.name;
}

// The screens every road runs on, with the Android phone profile (1080 × 1920): one it fits,
// one a little short of it, and a laptop's.
inline const std::vector<Screen>& windowScreens()
{
    static const std::vector<Screen> screens {
        { "fits", 1280, 2160 },
        { "tall", 1600, 2000 },
        { "laptop", 1920, 1080 },
    };
    return screens;
}

class WindowRun {
public:
    explicit WindowRun(const Screen& screen, const QString& device = QStringLiteral("androidphone"),
        QSize stage = { 1080, 1920 });
    ~WindowRun();
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    // The X server, the stand-in and the app, up to the app's window shown; why() says what failed.
    bool start();
    const QString& why() const { return _why; }
    bool tools() const;

    // -- the window
    // Its place on the screen, as the X server has it.
    QRect window();
    double scale();
    QPointF toScreen(const QPointF& stagePoint);
    // A point of a picture of the window, in stage pixels.
    QPointF toStage(const QPointF& windowPoint);

    // -- what a person does (real input events)
    void tap(const QPointF& stagePoint);
    void swipe(const QPointF& from, const QPointF& to);
    void key(const QString& keyName);
    void type(const QString& text);

    // -- what the window shows
    // The window's pixels now.
    QImage shot();
    // The pixel of a picture of the window at a stage point.
    QColor pixel(const QImage& shot, const QPointF& stagePoint);
    // Part of a stage rectangle whose pixels pass the test (0 to 1).
    double share(const QImage& shot, const QRectF& stageRect, const std::function<bool(const QColor&)>& test);
    // ... whose channels are all at least this bright.
    double brightShare(const QImage& shot, const QRectF& stageRect, int atLeast = 238);
    // ... of the app's teal (its accent: the wish-list heart, "Liked", an alert's OK).
    double tealShare(const QImage& shot, const QRectF& stageRect);
    static bool isTeal(const QColor& c) { return c.green() > c.red() + 60 && c.blue() > c.red() + 60; }
    // The OK of an alert over the dimmed stage, found by its pixels: the middle of the widest band
    // of bright teal, in stage pixels; none when no alert shows one.
    std::optional<QPointF> alertOk(const QImage& shot);
    // The analytics events logged with this action.
    int eventCount(const QString& action) const;
    void snap(const QString& label);
    e2e::ContactSheet& sheet() { return _sheet; }

    // -- what the app and the stand-in wrote
    QList<QJsonObject> analytics() const;
    // The ids of every screen view logged, in order.
    QStringList screenViews() const;
    QList<QJsonObject> requests() const;
    int requestCount(const QString& method, const QString& pathPart) const;

    // Polls until done() holds or the cap passes; the app runs on its own meanwhile.
    bool waitFor(const std::function<bool()>& done, int capMs = 20000);
    // Waits for the app to end; its exit code, or none when it did not end or crashed.
    std::optional<int> waitForExit(int capMs = 15000);
    QString appOutput();

private:
    bool startServer();
    bool startStandin();
    bool startApp();
    QByteArray run(const QString& program, const QStringList& args, int capMs = 10000);
    QStringList xdotool(const QStringList& args);
    void stopProcess(QProcess& process);

    Screen _screen;
    QString _device;
    QSize _stage;
    QTemporaryDir _dir;
    QString _display;
    QString _baseUrl;
    QString _windowId;
    QString _why;
    QProcess _server;
    QProcess _standin;
    QProcess _app;
    e2e::ContactSheet _sheet;
};

} // namespace window
