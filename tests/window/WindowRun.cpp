#include "WindowRun.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

namespace window {

namespace {

// A missing file gives an empty list, so callers can poll before the writer has created it. A line
// that doesn't parse to an object, such as one only half written when the file is read, is skipped
// and turns up on a later read.
QList<QJsonObject> jsonLines(const QString& path)
{
    QList<QJsonObject> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QJsonDocument doc = QJsonDocument::fromJson(line);
        if (doc.isObject())
            out << doc.object();
    }
    return out;
}

// Gives nothing until the newline is there, so a line still being written is never taken for a
// whole one.
QString firstLine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = file.readAll();
    const qsizetype end = all.indexOf('\n');
    return end < 0 ? QString() : QString::fromUtf8(all.left(end)).trimmed();
}

} // namespace

WindowRun::WindowRun(const Screen& screen, const QString& device, QSize stage)
    : _screen(screen)
    , _device(device)
    , _stage(stage)
{
}

// The app goes first, while its display and backend still exist. The temporary folder is declared
// before the processes, so it is destroyed after them.
WindowRun::~WindowRun()
{
    stopProcess(_app);
    stopProcess(_standin);
    stopProcess(_server);
}

// Asks politely, then kills: up to 3 seconds for each, so a hung process can hold up the
// destructor for about 6.
void WindowRun::stopProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

bool WindowRun::tools() const
{
    for (const char* tool : { "Xvfb", "xdotool", "import" })
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return false;
    return true;
}

// The && stops at the first step that fails, which leaves its reason in _why. Each step uses what
// an earlier one stored: startApp() reads both _display and _baseUrl.
bool WindowRun::start()
{
    if (!_dir.isValid()) {
        _why = QStringLiteral("no temporary folder");
        return false;
    }
    return startServer() && startStandin() && startApp();
}

bool WindowRun::startServer()
{
    // The server picks a free display itself and writes its number to its output.
    _server.setStandardErrorFile(_dir.filePath(QStringLiteral("xvfb.err")));
    // Display number goes to descriptor 1, the standard output, so only the error output is sent
    // to a file and this pipe stays readable.
    _server.start(QStringLiteral("Xvfb"),
        { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
            QStringLiteral("%1x%2x24").arg(_screen.width).arg(_screen.height), QStringLiteral("-nolisten"),
            QStringLiteral("tcp") });
    QByteArray number;
    QDeadlineTimer cap(15000);
    // The number may come in pieces: "1" and then "2\n" must give 12, so reading goes on until the
    // newline. The loop also ends when the server quits early, without using up the 15 seconds.
    while (!number.contains('\n') && !cap.hasExpired() && _server.state() != QProcess::NotRunning)
        if (_server.waitForReadyRead(200))
            number += _server.readAllStandardOutput();
    bool ok = false;
    const int display = number.trimmed().toInt(&ok);
    if (!ok) {
        _why = QStringLiteral("Xvfb did not start");
        return false;
    }
    _display = QStringLiteral(":%1").arg(display);
    return true;
}

bool WindowRun::startStandin()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The app's built-in backend id and client key, as scripts/run.sh gives them.
    env.insert(QStringLiteral("PARVEL_STANDIN_CLIENT_KEY"), QStringLiteral("PvAppKey00000001"));
    _standin.setProcessEnvironment(env);
    const QString out = _dir.filePath(QStringLiteral("standin.out"));
    _standin.setStandardOutputFile(out);
    _standin.setStandardErrorFile(_dir.filePath(QStringLiteral("standin.err")));
    _standin.start(QStringLiteral(PARVEL_STANDIN_PATH),
        { QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--log"), _dir.filePath(QStringLiteral("requests.log")),
            QStringLiteral("--app-id"), QStringLiteral("PvAppId000000001"), QStringLiteral("--admin-hooks") });
    if (!waitFor([&] { return firstLine(out).endsWith(QLatin1String("/api/")); }, 20000)) {
        _why = QStringLiteral("the stand-in did not start");
        return false;
    }
    _baseUrl = firstLine(out);
    return true;
}

bool WindowRun::startApp()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), _display);
    // With xcb forced above and this removed, the window opens on the private display and not on
    // the desktop of whoever runs the tests.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("PARVEL_BASE_URL"), _baseUrl);
    // Drops the last four characters, "api/", so ".../api/" becomes ".../backend/".
    env.insert(QStringLiteral("PARVEL_BACKEND_URL"), _baseUrl.chopped(4) + QStringLiteral("backend/"));
    env.insert(QStringLiteral("PARVEL_ANALYTICS_FILE"), _dir.filePath(QStringLiteral("analytics.jsonl")));
    // The kept player and settings go to this run's folder, never the user's own.
    env.insert(QStringLiteral("HOME"), _dir.path());
    // Set as well as HOME, because an inherited value would take precedence over the folder under
    // HOME.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), _dir.path());
    _app.setProcessEnvironment(env);
    _app.setProcessChannelMode(QProcess::MergedChannels);
    // Written to a file, not a pipe: nobody reads while a test waits, and a full pipe would block
    // the app.
    _app.setStandardOutputFile(_dir.filePath(QStringLiteral("app.out")));
    _app.start(QStringLiteral(PARVEL_APP_PATH), { QStringLiteral("--device"), _device });
    if (!_app.waitForStarted(10000)) {
        _why = QStringLiteral("the app did not start: ") + _app.errorString();
        return false;
    }
    // The id is stored before the width is asked for, because window() looks it up. A window 100
    // pixels wide or less doesn't count as shown yet, and polling goes on.
    const bool shown = waitFor(
        [&] {
            const QStringList ids = xdotool(
                { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral("^Parvel") });
            if (ids.isEmpty())
                return false;
            _windowId = ids.last();
            return window().width() > 100;
        },
        30000);
    if (!shown)
        _why = QStringLiteral("no window showed: ") + appOutput();
    return shown;
}

// Runs a helper on the private display and blocks until it ends. A helper that can't start or
// exceeds the cap gives empty output, and its exit code isn't looked at, so callers must treat
// empty as failure.
QByteArray WindowRun::run(const QString& program, const QStringList& args, int capMs)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), _display);
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(capMs)) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    return p.readAllStandardOutput();
}

QStringList WindowRun::xdotool(const QStringList& args)
{
    return QString::fromUtf8(run(QStringLiteral("xdotool"), args)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Asks the X server on every call, so a moved or resized window is followed, at the price of one
// process per call. Without an id or an answer the rectangle is empty.
QRect WindowRun::window()
{
    if (_windowId.isEmpty())
        return {};
    int x = 0, y = 0, w = 0, h = 0;
    for (const QString& line :
        xdotool({ QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), _windowId })) {
        const QString value = line.section(QLatin1Char('='), 1);
        if (line.startsWith(QLatin1String("X=")))
            x = value.toInt();
        else if (line.startsWith(QLatin1String("Y=")))
            y = value.toInt();
        else if (line.startsWith(QLatin1String("WIDTH=")))
            w = value.toInt();
        else if (line.startsWith(QLatin1String("HEIGHT=")))
            h = value.toInt();
    }
    return QRect(x, y, w, h);
}

// The smaller ratio wins, so the whole stage fits: for a 1080 × 1920 stage, a 1200 × 960 window
// gives min(1.11, 0.5) = 0.5.
double WindowRun::scale()
{
    const QRect w = window();
    return std::min(double(w.width()) / _stage.width(), double(w.height()) / _stage.height());
}

// With a 1200 × 960 window at (100, 50), the scale is 0.5 and the stage is 540 wide, so its corner
// is at x = 100 + 330 = 430, y = 50. Stage point (540, 960) then lands on (700, 530).
QPointF WindowRun::toScreen(const QPointF& stagePoint)
{
    const QRect w = window();
    const double s = std::min(double(w.width()) / _stage.width(), double(w.height()) / _stage.height());
    // The stage stands in the middle of the window, with its proportions kept.
    const QPointF corner(w.x() + (w.width() - _stage.width() * s) / 2, w.y() + (w.height() - _stage.height() * s) / 2);
    return corner + stagePoint * s;
}

// Inverse of toScreen(): window point to screen, minus the stage's corner, divided by the scale.
// It needs a window with a size, as an empty one has scale 0.
QPointF WindowRun::toStage(const QPointF& windowPoint)
{
    const QRect w = window();
    return (windowPoint + w.topLeft() - toScreen({ 0, 0 })) / scale();
}

void WindowRun::tap(const QPointF& stagePoint)
{
    const QPoint p = toScreen(stagePoint).toPoint();
    // One xdotool call does the whole tap, holding the button for 50 ms between press and release.
    xdotool({ QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()), QStringLiteral("mousedown"),
        QStringLiteral("1"), QStringLiteral("sleep"), QStringLiteral("0.05"), QStringLiteral("mouseup"), QStringLiteral("1") });
}

void WindowRun::swipe(const QPointF& from, const QPointF& to)
{
    const QPoint a = toScreen(from).toPoint();
    QStringList args { QStringLiteral("mousemove"), QString::number(a.x()), QString::number(a.y()),
        QStringLiteral("mousedown"), QStringLiteral("1") };
    const int steps = 12;
    for (int i = 1; i <= steps; ++i) {
        // Each toScreen() starts a process, so the path is worked out in full before the button
        // goes down. The drag itself then takes its 12 steps of 20 ms without those pauses.
        const QPoint p = toScreen(from + (to - from) * (double(i) / steps)).toPoint();
        args << QStringLiteral("sleep") << QStringLiteral("0.02") << QStringLiteral("mousemove") << QString::number(p.x())
             << QString::number(p.y());
    }
    args << QStringLiteral("mouseup") << QStringLiteral("1");
    xdotool(args);
}

// Takes xdotool's key names, such as "Escape" or "ctrl+a". Like type(), it names no window, so the
// input goes to whatever has the focus; tap a field first.
void WindowRun::key(const QString& keyName)
{
    xdotool({ QStringLiteral("key"), keyName });
}

void WindowRun::type(const QString& text)
{
    xdotool({ QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text });
}

// Grabs the whole screen and cuts the window out, so picture coordinates count from the window's
// top left corner. Null when the grab fails or the window has no size.
QImage WindowRun::shot()
{
    const QRect w = window();
    const QImage screen = QImage::fromData(run(QStringLiteral("import"),
        { QStringLiteral("-display"), _display, QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-") }));
    if (screen.isNull() || w.isEmpty())
        return {};
    return screen.copy(w);
}

QColor WindowRun::pixel(const QImage& shot, const QPointF& stagePoint)
{
    const QPoint p = (toScreen(stagePoint) - window().topLeft()).toPoint();
    // A point outside the picture gives an invalid colour.
    return shot.rect().contains(p) ? shot.pixelColor(p) : QColor();
}

// A floor of 0 passes every pixel, so the share at 0 minus the share at 110 is the part with some
// channel darker than 110.
double WindowRun::brightShare(const QImage& shot, const QRectF& stageRect, int atLeast)
{
    return share(shot, stageRect, [atLeast](const QColor& c) {
        return c.red() >= atLeast && c.green() >= atLeast && c.blue() >= atLeast;
    });
}

double WindowRun::tealShare(const QImage& shot, const QRectF& stageRect)
{
    return share(shot, stageRect, isTeal);
}

std::optional<QPointF> WindowRun::alertOk(const QImage& shot)
{
    if (shot.isNull())
        return std::nullopt;
    // An alert dims the whole stage: the white header turns grey.
    if (brightShare(shot, QRectF(300, 10, 480, 40), 200) > 0.5)
        return std::nullopt;
    // Stricter than isTeal(), which compares channels only with each other and so also passes a
    // dimmed teal: (0, 80, 75) is teal there but not bright here.
    const auto bright = [](QRgb p) { return qGreen(p) > 130 && qBlue(p) > 130 && qRed(p) < 90; };
    int bestTop = -1, bestRows = 0, top = -1;
    double bestX = 0, sumX = 0, sumXBest = 0;
    long count = 0, countBest = 0;
    // Runs one row past the end. That row counts no pixels, so a band touching the bottom edge is
    // closed and measured too.
    for (int y = 0; y <= shot.height(); ++y) {
        int n = 0;
        double xs = 0;
        if (y < shot.height())
            for (int x = 0; x < shot.width(); ++x)
                if (bright(shot.pixel(x, y))) {
                    ++n;
                    xs += x;
                }
        // A row belongs to a band when over a fifth of the window's width is bright teal, more
        // than 216 pixels of 1080. Small teal marks don't reach that.
        if (n > shot.width() / 5) {
            if (top < 0) {
                top = y;
                sumX = 0;
                count = 0;
            }
            sumX += xs;
            count += n;
        } else if (top >= 0) {
            // The band with the most rows wins, and the upper one on a tie. Rows 600 to 639 close
            // at y = 640 with 40 rows, so their middle is 620.
            if (y - top > bestRows) {
                bestRows = y - top;
                bestTop = top;
                sumXBest = sumX;
                countBest = count;
            }
            top = -1;
        }
    }
    // A button, not a line: a few stage pixels high at least.
    if (bestTop < 0 || bestRows < 20 * scale())
        return std::nullopt;
    // The mean x of the band's teal pixels. The count can't be 0, since each row of a band holds
    // at least one.
    bestX = sumXBest / double(countBest);
    return toStage(QPointF(bestX, bestTop + bestRows / 2.0));
}

int WindowRun::eventCount(const QString& action) const
{
    int n = 0;
    for (const QJsonObject& o : analytics())
        if (o.value(QLatin1String("action")).toString() == action)
            ++n;
    return n;
}

// Places the rectangle by the window's present geometry, so the picture must come from the window
// at its present size. The rectangle is rounded outwards and clipped to the picture; nothing left
// gives 0, which also avoids dividing by zero.
double WindowRun::share(const QImage& shot, const QRectF& stageRect, const std::function<bool(const QColor&)>& test)
{
    const QRect w = window();
    const QRect r = QRectF(toScreen(stageRect.topLeft()) - w.topLeft(), toScreen(stageRect.bottomRight()) - w.topLeft())
                        .toAlignedRect()
                        .intersected(shot.rect());
    if (r.isEmpty())
        return 0;
    int bright = 0, all = 0;
    // Every second pixel of every second row is enough for a share, about a quarter of the work.
    for (int y = r.top(); y <= r.bottom(); y += 2)
        for (int x = r.left(); x <= r.right(); x += 2) {
            ++all;
            if (test(shot.pixelColor(x, y)))
                ++bright;
        }
    return double(bright) / all;
}

void WindowRun::snap(const QString& label)
{
    const QImage picture = shot();
    if (!picture.isNull())
        _sheet.add(label, picture);
}

QList<QJsonObject> WindowRun::analytics() const
{
    return jsonLines(_dir.filePath(QStringLiteral("analytics.jsonl")));
}

QStringList WindowRun::screenViews() const
{
    QStringList ids;
    // Runs of white space in an id become one space, so tests can compare ids exactly.
    for (const QJsonObject& o : analytics())
        if (o.value(QLatin1String("call")).toString() == QLatin1String("trackScreenView"))
            ids << o.value(QLatin1String("id")).toString().simplified();
    return ids;
}

QList<QJsonObject> WindowRun::requests() const
{
    return jsonLines(_dir.filePath(QStringLiteral("requests.log")));
}

// The method must match exactly but the path only in part: "/like" counts the likes of all items.
int WindowRun::requestCount(const QString& method, const QString& pathPart) const
{
    int n = 0;
    for (const QJsonObject& o : requests())
        if (o.value(QLatin1String("method")).toString() == method
            && o.value(QLatin1String("path")).toString().contains(pathPart))
            ++n;
    return n;
}

// Checks before looking at the clock, so a condition that already holds returns at once and even a
// cap of 0 gets one check. A slow check isn't cut short and can run past the cap.
bool WindowRun::waitFor(const std::function<bool()>& done, int capMs)
{
    QDeadlineTimer cap(capMs);
    while (!done()) {
        if (cap.hasExpired())
            return false;
        QThread::msleep(100);
    }
    return true;
}

std::optional<int> WindowRun::waitForExit(int capMs)
{
    // The state is asked first because waitForFinished() also returns false for a process that has
    // already ended.
    if (_app.state() != QProcess::NotRunning && !_app.waitForFinished(capMs))
        return std::nullopt;
    if (_app.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return _app.exitCode();
}

QString WindowRun::appOutput()
{
    QFile file(_dir.filePath(QStringLiteral("app.out")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Only the last 4000 bytes, to keep failure messages short.
    return QString::fromUtf8(file.readAll().right(4000));
}

} // namespace window
