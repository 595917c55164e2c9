#include "AppRun.h"
#include "support/BrowserEngineSanitizerOptions.h"

#include "dravik/model/ConfigModel.h"
#include "support/OffscreenStage.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchProcessor.h"
#include "platform/extensions/DeepLinkExtension.h"
#include "platform/extensions/PushExtension.h"
#include "platform/runtime/NativeOverlayLayer.h"
#include "platform/runtime/RuntimeClock.h"
#include "platform/runtime/StageHost.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/StackScreenNavigator.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextRenderer.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <cmath>

namespace e2e {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::TouchPhase;

namespace {

constexpr double FrameSeconds = 1.0 / 60;

// The longest a wait may pump the real event loop, whatever the frames: a guard against a hang,
// never a measure of speed.

QString textOf(DisplayObject& o)
{
    if (auto* label = dynamic_cast<platform::ui::Label*>(&o))
        return label->text();
    if (auto* text = dynamic_cast<platform::ui::TextRenderer*>(&o)) {
        // A text of coloured runs reads as the runs one after the other.
        if (text->text().isEmpty() && !text->runs().empty()) {
            QString joined;
            for (const auto& run : text->runs())
                joined += run.text;
            return joined.trimmed();
        }
        return text->text();
    }
    if (auto* button = dynamic_cast<platform::ui::Button*>(&o))
        return button->label();
    if (auto* input = dynamic_cast<platform::ui::TextInput*>(&o))
        return input->text();
    return {};
}

// Hands the host's new child widgets to a callback.
class ChildWidgetWatch : public QObject {
public:
    explicit ChildWidgetWatch(std::function<void(QWidget*)> added)
        : _added(std::move(added))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded)
            if (auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                _added(w);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QWidget*)> _added;
};

} // namespace

standin::StandinOptions AppRun::standinOptions()
{
    const dravik::ConfigModel settings;
    standin::StandinOptions options;
    options.appId = settings.floxAppID();
    options.clientKey = settings.floxAppKey();
    return options;
}

AppRun::AppRun(StandinFixture& standin, const QString& device, const QStringList& arguments)
    : AppRun(standin.restBaseUrl(), standin.backendBaseUrl(), device, arguments)
{
}

AppRun::AppRun(const QString& restBaseUrl, const QString& backendBaseUrl, const QString& device, const QStringList& arguments)
    : _device(device)
    , _realTime(realTimeRequested())
    , _clock(_realTime ? nullptr : std::make_shared<platform::animation::ManualClock>())
{
    if (_realTime)
        _sheet.setPrefix(QStringLiteral("realtime_"));
    // A new device each run: the backend keeps its player in the settings.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _settingsDir.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _settingsDir.path());
    qputenv(dravik::ConfigModel::BASE_URL_VARIABLE, restBaseUrl.toUtf8());
    qputenv("PARVEL_BACKEND_URL", backendBaseUrl.toUtf8());
    // Start-up takes its early path (services two seconds after the first screen) however slow
    // the machine is.
    platform::runtime::RuntimeClock::setManualTime(0);

    QStringList args { QStringLiteral("parvel"), QStringLiteral("--device"), device };
    args += arguments;
    _app = std::make_unique<ParvelApp>(args, _clock);
    runtime().setExitHandler([this](int code) { _exitCode = code; });
    if (!_clock)
        return;
    stage()->touchProcessor().setClock([clock = std::weak_ptr(_clock)] {
        const auto c = clock.lock();
        return c ? c->nowMs() / 1000.0 : 0.0;
    });
}

AppRun::~AppRun()
{
    _widgetWatch.reset();
    _app.reset();
    platform::extensions::PushExtension::reset();
    platform::extensions::DeepLinkExtension::reset();
    platform::runtime::RuntimeClock::setManualTime(std::nullopt);
    qunsetenv(dravik::ConfigModel::BASE_URL_VARIABLE);
    qunsetenv("PARVEL_BACKEND_URL");
}

bool AppRun::realTimeRequested()
{
    return qEnvironmentVariable("PARVEL_E2E_REAL_TIME") == QLatin1String("1");
}

bool AppRun::launch()
{
    runtime().show();
    if (!_app->start())
        return false;
    if (_realTime) {
        // As on the manual clock, launch() returns at once: a road may listen from here on.
        runtime().start();
        pump();
        picture();
        return true;
    }
    frames(1);
    return true;
}

platform::mvc::IEventDispatcher& AppRun::bus()
{
    return *_app->context()->bus();
}

double AppRun::width()
{
    return stage()->stageWidth();
}

double AppRun::height()
{
    return stage()->stageHeight();
}

void AppRun::pump()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void AppRun::frame()
{
    if (_realTime) {
        // One frame's time of the real event loop: the runtime's timer draws the frame.
        QEventLoop wait;
        QTimer::singleShot(qRound(FrameSeconds * 1000), &wait, &QEventLoop::quit);
        wait.exec();
        return;
    }
    pump();
    _clock->advanceFrames(1);
    runtime().advanceFrame(FrameSeconds);
    if (checksDamage())
        checkDamage();
}

bool AppRun::checksDamage()
{
    static const bool on = qEnvironmentVariableIntValue("PARVEL_CHECK_DAMAGE") != 0;
    return on;
}

void AppRun::checkDamage()
{
    const auto classic = runtime().classicStage();
    // What the window drew meanwhile changed there too.
    QRegion area = stage()->collectDamage() | classic->collectDamage() | stage()->takeDrawnArea()
        | classic->takeDrawnArea();
    if (_damaged.isNull()) {
        // What the window showed before the first checked frame is drawn whole.
        _damaged = QImage(qRound(width()), qRound(height()), QImage::Format_ARGB32_Premultiplied);
        _damaged.fill(Qt::transparent);
        area = stage()->wholeStage();
    }
    const auto draw = [&](QImage& image, const QRegion& region) {
        QPainter qp(&image);
        platform::display::QPainterBackend backend(qp);
        stage()->drawFrame(backend, region);
        classic->drawFrame(backend, region);
    };
    draw(_damaged, area);
    stage()->takeDrawnArea();
    classic->takeDrawnArea();
    // An object that changed while the frame was drawn (a layout run by its drawing) shows its
    // change in the next frame, which draws it again; this frame is not compared.
    if (stage()->requiresRedraw() || classic->requiresRedraw())
        return;
    QImage whole(_damaged.size(), QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::transparent);
    draw(whole, stage()->wholeStage());
    stage()->takeDrawnArea();
    classic->takeDrawnArea();
    ++_damageChecks;
    if (_damageFailed || whole == _damaged)
        return;
    // A picture drawn at part opacity inside a clipped area may round a channel one or two steps
    // differently; a stale or missing drawing differs by more.
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2
            && std::abs(qBlue(a) - qBlue(b)) <= 2 && std::abs(qAlpha(a) - qAlpha(b)) <= 2;
    };
    QRect differs;
    for (int y = 0; y < whole.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(whole.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(_damaged.constScanLine(y));
        for (int x = 0; x < whole.width(); ++x)
            if (!near(a[x], b[x]))
                differs |= QRect(x, y, 1, 1);
    }
    if (differs.isEmpty())
        return;
    _damageFailed = true;
    const QString name = QStringLiteral("damage_%1_%2").arg(_device).arg(_damageChecks);
    const QString dir = test::testOutputDir();
    if (!dir.isEmpty()) {
        whole.save(dir + QLatin1Char('/') + name + QStringLiteral("_whole.png"));
        _damaged.save(dir + QLatin1Char('/') + name + QStringLiteral("_damage.png"));
    }
    ADD_FAILURE() << "frame " << _damageChecks << " on screen \"" << qPrintable(screenId())
                  << "\" drawn inside its damage differs from the same frame drawn whole at (" << differs.x() << ", "
                  << differs.y() << ") " << differs.width() << " x " << differs.height() << ", see " << qPrintable(name);
}

bool AppRun::drawnFrame()
{
    const int before = stage()->framesDrawn();
    frame();
    // The window's update for what changed, painted now rather than in the next frame's events.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    return stage()->framesDrawn() != before;
}

void AppRun::frames(int count)
{
    for (int i = 0; i < count; ++i)
        frame();
    picture();
}

bool AppRun::frameRedraws()
{
    frame();
    const bool redraws = stage()->requiresRedraw() || runtime().classicStage()->requiresRedraw();
    stage()->markRedrawn();
    runtime().classicStage()->markRedrawn();
    return redraws;
}

void AppRun::seconds(double s)
{
    frames(static_cast<int>(std::ceil(s / FrameSeconds - 1e-9)));
}

bool AppRun::until(const std::function<bool()>& done, int maxFrames, int guardMs)
{
    // On real time the frames are real waits: the bound is the longer of the two.
    QDeadlineTimer guard(_realTime ? std::max(guardMs, qRound(maxFrames * FrameSeconds * 1000)) : guardMs);
    for (int i = 0; i < maxFrames && !guard.hasExpired(); ++i) {
        if (done())
            return true;
        // Let replies in before the next frame.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        frame();
    }
    // Out of frames: what is left to come is the network or a timer of the real clock.
    while (!done() && !guard.hasExpired()) {
        QEventLoop idle;
        QTimer::singleShot(10, &idle, &QEventLoop::quit);
        idle.exec();
    }
    picture();
    return done();
}

void AppRun::settle(int quietFrames, int maxFrames)
{
    QImage last = picture();
    int quiet = 0;
    for (int i = 0; i < maxFrames && quiet < quietFrames; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        frame();
        const QImage now = picture();
        quiet = now == last ? quiet + 1 : 0;
        last = now;
    }
}

void AppRun::forEachVisible(const std::function<void(DisplayObject&)>& visit)
{
    const QRectF stageRect(0, 0, width(), height());
    std::function<void(DisplayObject&)> walk = [&](DisplayObject& o) {
        if (!o.visible() || o.alpha() <= 0.01)
            return;
        if (o.getBounds(nullptr).intersects(stageRect) || o.width() == 0)
            visit(o);
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o))
            for (const auto& child : std::vector(c->children()))
                walk(*child);
    };
    walk(*stage());
}

QStringList AppRun::texts()
{
    QStringList out;
    forEachVisible([&](DisplayObject& o) {
        const QString t = textOf(o);
        if (!t.isEmpty())
            out << t;
        if (auto* alert = dynamic_cast<platform::ui::Alert*>(&o)) {
            if (!alert->title().isEmpty())
                out << alert->title();
            if (!alert->message().isEmpty())
                out << alert->message();
        }
    });
    return out;
}

bool AppRun::shows(const QString& text)
{
    return texts().contains(text);
}

DisplayObject* AppRun::findText(const QString& text)
{
    DisplayObject* found = nullptr;
    forEachVisible([&](DisplayObject& o) {
        if (textOf(o) == text)
            found = &o;
    });
    return found;
}

std::vector<platform::ui::Control*> AppRun::styled(const QString& styleName)
{
    std::vector<platform::ui::Control*> out;
    for (auto* control : visible<platform::ui::Control>())
        if (control->styleNameList().contains(styleName))
            out.push_back(control);
    return out;
}

bool AppRun::tapStyled(const QString& styleName)
{
    const auto controls = styled(styleName);
    if (controls.empty())
        return false;
    tap(*controls.back());
    return true;
}

QRectF AppRun::boundsOf(const DisplayObject& object)
{
    return object.getBounds(nullptr);
}

QString AppRun::screenId()
{
    const auto navigators = visible<platform::ui::StackScreenNavigator>();
    return navigators.empty() ? QString() : navigators.front()->activeScreenID();
}

QImage AppRun::picture()
{
    QImage image(qRound(width()), qRound(height()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter qp(&image);
        platform::display::QPainterBackend backend(qp);
        stage()->drawFrame(backend);
        runtime().classicStage()->drawFrame(backend);
    }
    // The damage check draws every frame on its own.
    if (!checksDamage()) {
        stage()->markRedrawn();
        runtime().classicStage()->markRedrawn();
    }
    // The native widgets above the stage (editors, the payment page), where they stand.
    QPainter qp(&image);
    const auto& overlay = runtime().nativeOverlay();
    for (QWidget* w : runtime().host().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const auto rect = overlay.rectOf(w);
        if (rect && w->isVisible())
            qp.drawPixmap(rect->toRect(), w->grab());
    }
    return image;
}

QWebEngineView* AppRun::webPage()
{
    for (auto* view : runtime().host().findChildren<QWebEngineView*>(Qt::FindDirectChildrenOnly))
        if (runtime().nativeOverlay().contains(view) && view->isVisible())
            return view;
    return nullptr;
}

void AppRun::watchNativeWidgets(std::function<void(QWidget*)> added)
{
    _widgetWatch = std::make_unique<ChildWidgetWatch>(std::move(added));
    runtime().host().installEventFilter(_widgetWatch.get());
}

QColor AppRun::pixel(const QPointF& p)
{
    const QImage image = picture();
    const QPoint at = p.toPoint();
    return image.rect().contains(at) ? image.pixelColor(at) : QColor();
}

void AppRun::tap(const QPointF& p)
{
    auto& touches = stage()->touchProcessor();
    frame();
    touches.begin(0, p);
    // On real time a frame's wait on a loaded machine may outlast a tap: lift the finger at once.
    if (_realTime)
        pump();
    else
        frame();
    touches.end(0, p);
    frames(2);
}

bool AppRun::tapText(const QString& text)
{
    DisplayObject* target = findText(text);
    if (!target)
        return false;
    tap(*target);
    return true;
}

void AppRun::swipe(const QPointF& from, const QPointF& to, int moves)
{
    auto& touches = stage()->touchProcessor();
    frame();
    touches.begin(0, from);
    for (int i = 1; i <= moves; ++i) {
        frame();
        touches.move(0, from + (to - from) * (double(i) / moves));
    }
    frame();
    touches.end(0, to);
    frames(2);
}

void AppRun::pinch(const QPointF& a0, const QPointF& b0, const QPointF& a1, const QPointF& b1, int moves)
{
    auto& touches = stage()->touchProcessor();
    frame();
    touches.process({ { 0, TouchPhase::Began, a0 }, { 1, TouchPhase::Began, b0 } });
    for (int i = 1; i <= moves; ++i) {
        frame();
        const double t = double(i) / moves;
        touches.process({ { 0, TouchPhase::Moved, a0 + (a1 - a0) * t }, { 1, TouchPhase::Moved, b0 + (b1 - b0) * t } });
    }
    frame();
    touches.process({ { 0, TouchPhase::Ended, a1 }, { 1, TouchPhase::Ended, b1 } });
    frames(2);
}

void AppRun::back()
{
    QTest::keyClick(&runtime().host(), Qt::Key_Escape);
    frames(2);
}

bool AppRun::type(const QString& text, bool replace)
{
    QWidget* focus = QApplication::focusWidget();
    if (!qobject_cast<QLineEdit*>(focus) && !qobject_cast<QPlainTextEdit*>(focus)) {
        // The offscreen platform may not hand the window the focus: take the editor on the layer.
        for (QWidget* w : runtime().host().findChildren<QWidget*>())
            if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) && w->isVisible())
                focus = w;
    }
    if (!focus)
        return false;
    if (replace)
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focus, text);
    frames(2);
    return true;
}

void AppRun::snap(const QString& label)
{
    settle();
    _sheet.add(label, picture());
    // Every step at full size too, for a closer look.
    if (qEnvironmentVariableIsSet("PARVEL_E2E_STEPS"))
        test::savePicture(picture(), QStringLiteral("step-%1-%2").arg(_sheet.count()).arg(label).replace(' ', '_'));
}

} // namespace e2e
