#include "platform/runtime/StageHost.h"

#include "platform/display/Painter.h"
#include "platform/display/TouchProcessor.h"
#include "platform/logging/Log.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <QTouchEvent>

#include <algorithm>

namespace platform::runtime {

using display::TouchPhase;

StageHost::StageHost(
    std::shared_ptr<display::Stage> stage, std::shared_ptr<display::Stage> classic, QWidget* parent)
    : QWidget(parent)
    , _stage(std::move(stage))
    , _classic(std::move(classic))
    , _overlay(this)
{
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(32, 32);
    setScale(1);
}

StageHost::~StageHost() = default;

void StageHost::setScale(double scale)
{
    if (scale <= 0)
        return;
    resize(qMax(1, qRound(_stage->stageWidth() * scale)), qMax(1, qRound(_stage->stageHeight() * scale)));
    // A hidden widget is told of its new size only when shown: fitted now, drawn right at once.
    fit(size());
}

QTransform StageHost::stageTransform() const
{
    return QTransform::fromTranslate(_origin.x(), _origin.y()).scale(_scale, _scale);
}

void StageHost::fit(const QSize& size)
{
    const double w = _stage->stageWidth(), h = _stage->stageHeight();
    if (w <= 0 || h <= 0 || size.isEmpty())
        return;
    _scale = std::min(size.width() / w, size.height() / h);
    _origin = QPointF((size.width() - w * _scale) / 2, (size.height() - h * _scale) / 2);
    _overlay.setPlacement(_scale, _origin);
    update();
}

void StageHost::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fit(event->size());
}

namespace {

// Each rectangle mapped and grown to whole pixels, so the mapped area covers all of the first.
QRegion mapOutward(const QRegion& area, const QTransform& t)
{
    QRegion mapped;
    for (const QRect& r : area)
        mapped |= t.mapRect(QRectF(r)).toAlignedRect();
    return mapped;
}

} // namespace

QRegion StageHost::toWidget(const QRegion& stageArea) const
{
    return mapOutward(stageArea, stageTransform());
}

QRegion StageHost::toStageArea(const QRegion& widgetArea) const
{
    return mapOutward(widgetArea, stageTransform().inverted());
}

void StageHost::redrawChanges()
{
    QRegion area;
    logging::guard("stage damage", [&] {
        area = _stage->collectDamage();
        if (_classic)
            area |= _classic->collectDamage();
    });
    if (!area.isEmpty())
        update(toWidget(area));
}

void StageHost::paintEvent(QPaintEvent* event)
{
    // A paint of a part of the window (a native editor hidden, an expose) draws that part alone;
    // what changed elsewhere stays marked on the stages and is drawn by the next frame.
    QPainter qp(this);
    const QRect shown = stageTransform().mapRect(QRectF(0, 0, _stage->stageWidth(), _stage->stageHeight())).toAlignedRect();
    // The bands beside a stage of other proportions than the window.
    for (const QRect& band : event->region().subtracted(shown))
        qp.fillRect(band, Qt::black);
    qp.setClipRect(shown);
    qp.setTransform(stageTransform());
    // Both stages are drawn over the same pixels: each repaints the area the event asks for.
    const QRegion area = toStageArea(event->region());
    logging::guard("stage drawing", [&] {
        display::QPainterBackend backend(qp);
        _stage->drawFrame(backend, area);
        if (_classic) {
            backend.pushState();
            _classic->drawFrame(backend, area);
            backend.popState();
        }
    });
}

bool StageHost::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return touchEvent(static_cast<QTouchEvent*>(event));
    default:
        return QWidget::event(event);
    }
}

bool StageHost::touchEvent(QTouchEvent* event)
{
    std::vector<display::TouchProcessor::Point> points;
    const bool cancel = event->type() == QEvent::TouchCancel;
    for (const QEventPoint& p : event->points()) {
        TouchPhase phase;
        switch (p.state()) {
        case QEventPoint::Pressed:
            phase = TouchPhase::Began;
            break;
        case QEventPoint::Released:
            phase = TouchPhase::Ended;
            break;
        case QEventPoint::Stationary:
            continue; // the processor marks what did not move
        default:
            phase = TouchPhase::Moved;
            break;
        }
        if (cancel)
            phase = TouchPhase::Ended;
        // Ids above the mouse's: a finger never shares touch 0 with a mouse press.
        points.push_back({ p.id() + 1, phase, toStage(p.position()) });
    }
    logging::guard("touch input", [&] {
        if (cancel && points.empty())
            _stage->touchProcessor().cancelAll();
        else
            _stage->touchProcessor().process(points);
    });
    event->accept();
    redrawChanges();
    return true;
}

void StageHost::mouseTouch(QMouseEvent* event, int phase)
{
    // Mouse events that Qt made from touches were already delivered as touches.
    if (event->source() != Qt::MouseEventNotSynthesized) {
        event->ignore();
        return;
    }
    const QPointF p = toStage(event->position());
    logging::guard("mouse input", [&] {
        auto& touches = _stage->touchProcessor();
        if (phase == 0 && event->button() == Qt::LeftButton) {
            _mouseDown = true;
            touches.begin(0, p);
        } else if (phase == 1 && _mouseDown) {
            touches.move(0, p);
        } else if (phase == 2 && _mouseDown && event->button() == Qt::LeftButton) {
            _mouseDown = false;
            touches.end(0, p);
        }
    });
    event->accept();
    redrawChanges();
}

void StageHost::mousePressEvent(QMouseEvent* event)
{
    mouseTouch(event, 0);
}

void StageHost::mouseMoveEvent(QMouseEvent* event)
{
    mouseTouch(event, 1);
}

void StageHost::mouseReleaseEvent(QMouseEvent* event)
{
    mouseTouch(event, 2);
}

void StageHost::keyPressEvent(QKeyEvent* event)
{
    // Accepted in every case, so that the platform never closes the window on its own.
    event->accept();
    if (onKey)
        logging::guard("key input", [&] { onKey(event->key()); });
}

void StageHost::closeEvent(QCloseEvent* event)
{
    bool allow = true;
    if (onCloseRequested)
        logging::guard("close request", [&] { allow = onCloseRequested(); });
    if (allow)
        event->accept();
    else
        event->ignore();
}

void StageHost::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange && onVisibilityChanged) {
        const bool visible = !(windowState() & Qt::WindowMinimized);
        logging::guard("window state", [&] { onVisibilityChanged(visible); });
    }
    QWidget::changeEvent(event);
}

} // namespace platform::runtime
