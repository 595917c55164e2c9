// Frames drawn inside their damage, on the Android phone profile (1080 x 1920) with the app on its
// home page against the stand-in, in one run:
// - two seconds (120 frames) on the home page at rest paint nothing: target 0 paints;
// - a frame in which only a spinner turns, drawn inside its damage over the last frame, costs at
//   most 0.3 times the same frame drawn whole (median of each, side by side).
#include "AppRun.h"

#include "dravik/view/components/Preloader.h"
#include "platform/display/Painter.h"
#include "platform/runtime/StageHost.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    StandinFixture standin(e2e::AppRun::standinOptions());
    e2e::AppRun app(standin, QStringLiteral("androidphone"));
    if (!app.launch() || !app.until([&] { return app.screenId() == QLatin1String("Home"); })) {
        std::fprintf(stderr, "the home page did not show\n");
        return 1;
    }
    // Every picture in and every fade over.
    app.seconds(6);
    app.until([] { return false; }, 600, 1000);
    app.seconds(2);

    PaintCounter counter;
    app.runtime().host().installEventFilter(&counter);
    const int drawnBefore = app.stage()->framesDrawn();
    for (int i = 0; i < 120; ++i) {
        app.frame();
        QCoreApplication::processEvents();
    }
    const int idlePaints = counter.paints;
    const int idleFrames = app.stage()->framesDrawn() - drawnBefore;

    auto spinner = std::make_shared<dravik::Preloader>();
    spinner->setPosition(app.width() / 2, app.height() / 2);
    app.stage()->addChild(spinner);
    QImage kept(int(app.width()), int(app.height()), QImage::Format_ARGB32_Premultiplied);
    QImage whole(kept.size(), QImage::Format_ARGB32_Premultiplied);
    const auto draw = [&](QImage& image, const std::optional<QRegion>& area) {
        QPainter qp(&image);
        platform::display::QPainterBackend backend(qp);
        QElapsedTimer t;
        t.start();
        if (area)
            app.stage()->drawFrame(backend, *area);
        else
            app.stage()->drawFrame(backend);
        return double(t.nsecsElapsed()) / 1e6;
    };
    draw(kept, std::nullopt);
    std::vector<double> partial;
    std::vector<double> full;
    QRect spinnerArea;
    for (int i = 0; i < 240; ++i) {
        app.frame();
        const QRegion area = app.stage()->collectDamage();
        if (i < 20)
            continue; // the spinner's own fade and first pictures
        spinnerArea |= area.boundingRect();
        partial.push_back(draw(kept, area));
        full.push_back(draw(whole, std::nullopt));
        QCoreApplication::processEvents();
    }
    const double ratio = median(full) > 0 ? median(partial) / median(full) : 0;
    std::printf("idle on the home page: %d paints and %d frames drawn in 120 frames (target 0) %s\n", idlePaints,
                idleFrames, idlePaints == 0 && idleFrames == 0 ? "met" : "MISSED");
    std::printf("spinner-only frame: inside its damage %.3f ms, whole %.3f ms (median of %zu): ratio %.2f (target "
                "0.3) %s; damaged area %d x %d\n",
                median(partial), median(full), partial.size(), ratio, ratio <= 0.3 ? "met" : "MISSED",
                spinnerArea.width(), spinnerArea.height());
    return 0;
}
