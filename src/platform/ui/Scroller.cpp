/*
 * Connects two ScrollAxis objects to touches, the animator's clock and the viewport sprite.
 * onTouch feeds the axes, and while something moves a Ticker calls tick to advance them; both
 * paths end in applyPositions, which shifts the viewport by the negative position and raises
 * SCROLL. draw gets the content size from layoutViewPort and turns it into the axes' bounds. The
 * set of touch ids that became drags is shared by all scrollers, so each id must be taken out
 * again when its touch ends.
 */
#include "platform/ui/Scroller.h"

#include "platform/animation/Animator.h"
#include "platform/display/TouchEvent.h"
#include "platform/logging/Log.h"
#include "platform/ui/SimpleScrollBar.h"

#include <QSet>

#include <algorithm>

namespace platform::ui {

namespace li = layout_items;

namespace {
// An id left behind here would make a later touch with the same id look claimed from its start.
QSet<int>& claimedTouches()
{
    static QSet<int> touches;
    return touches;
}
}

// Moves the scroller on with the animator's clock while it is in motion.
class Scroller::Ticker : public animation::Animatable {
public:
    explicit Ticker(Scroller* owner)
        : _owner(owner)
    {
    }
    bool advanceTime(double seconds) override
    {
        bool more = false;
        logging::guard("scroller tick", [&] { more = _owner && _owner->tick(seconds); });
        return more;
    }
    // Someone else may still hold the ticker after the scroller is gone; without an owner,
    // advanceTime does nothing and returns false.
    void detach() { _owner = nullptr; }

private:
    Scroller* _owner;
};

Scroller::Scroller()
    : _viewPort(std::make_shared<display::Sprite>())
    , _ticker(std::make_shared<Ticker>(this))
{
    _h.decelerationRate = _v.decelerationRate = 0.998;
    setHitsOwnBounds(true);
    addChild(_viewPort);
    addEventListener<display::Event>(display::TouchEvent::TOUCH,
        [this](const std::shared_ptr<display::Event>& e) { onTouch(e); });
    // Off the stage the end of the touch may not arrive. If _touchId stayed set, the next touch
    // would be ignored as a second finger.
    addEventListener(display::Event::REMOVED_FROM_STAGE, [this](const mvc::EventPtr&) {
        if (_touchId >= 0)
            claimedTouches().remove(_touchId);
        _touchId = -1;
        _dragging = false;
    });
}

Scroller::~Scroller()
{
    _ticker->detach();
    animation::Animator::shared().remove(_ticker.get());
}

void Scroller::dispose()
{
    _ticker->detach();
    animation::Animator::shared().remove(_ticker.get());
    Control::dispose();
}

void Scroller::initialize()
{
    Control::initialize();
}

const animation::NumberProperty<Scroller>& Scroller::verticalScrollPositionProperty()
{
    // The setter goes through the public method, so each animated step also moves the viewport and
    // raises SCROLL.
    static const animation::NumberProperty<Scroller> p { QStringLiteral("verticalScrollPosition"),
        [](const Scroller& s) { return s.verticalScrollPosition(); },
        [](Scroller& s, double v) { s.setVerticalScrollPosition(v); } };
    return p;
}

const animation::NumberProperty<Scroller>& Scroller::horizontalScrollPositionProperty()
{
    static const animation::NumberProperty<Scroller> p { QStringLiteral("horizontalScrollPosition"),
        [](const Scroller& s) { return s.horizontalScrollPosition(); },
        [](Scroller& s, double v) { s.setHorizontalScrollPosition(v); } };
    return p;
}

bool Scroller::isTouchClaimed(int touchId)
{
    return claimedTouches().contains(touchId);
}

void Scroller::setHorizontalScrollPolicy(ScrollPolicy policy)
{
    _hPolicy = policy;
    invalidate(INVALIDATION_FLAG_SCROLL);
}

void Scroller::setVerticalScrollPolicy(ScrollPolicy policy)
{
    _vPolicy = policy;
    invalidate(INVALIDATION_FLAG_SCROLL);
}

void Scroller::setScrollBarDisplayMode(ScrollBarDisplayMode mode)
{
    _barMode = mode;
    invalidate(INVALIDATION_FLAG_SCROLL);
}

void Scroller::setScrollBarFactory(ScrollBarFactory factory)
{
    _barFactory = std::move(factory);
    // The old bars are disposed; refreshScrollBars makes new ones from the new factory when a
    // scroll next needs them.
    for (auto* bar : { &_hBar, &_vBar }) {
        if (*bar)
            removeChild(*bar, true);
        bar->reset();
    }
    invalidate(INVALIDATION_FLAG_SCROLL);
}

void Scroller::setHorizontalScrollPosition(double value)
{
    if (_h.position() == value)
        return;
    // Neither clamped nor a stop to running motion: a throw carries on from the new value, while
    // an animation overwrites it at its next step.
    _h.setPosition(value);
    applyPositions();
}

void Scroller::setVerticalScrollPosition(double value)
{
    if (_v.position() == value)
        return;
    _v.setPosition(value);
    applyPositions();
}

void Scroller::setDecelerationRate(double perMillisecond)
{
    _h.decelerationRate = _v.decelerationRate = perMillisecond;
}

void Scroller::setElasticity(double value)
{
    // The requested value is remembered while the axes get 0 with elastic edges off, so switching
    // the edges back on restores it.
    _elasticity = value;
    _h.elasticity = _v.elasticity = _elasticEdges ? value : 0;
}

void Scroller::setHasElasticEdges(bool value)
{
    _elasticEdges = value;
    setElasticity(_elasticity);
}

void Scroller::setSnapToPages(bool value)
{
    _h.snapToPages = _v.snapToPages = value;
}

void Scroller::setPageWidth(double value)
{
    _h.pageSize = value;
}

void Scroller::setPageHeight(double value)
{
    _v.pageSize = value;
}

void Scroller::setBackgroundSkin(display::DisplayObjectPtr skin)
{
    _background = std::move(skin);
    invalidate(INVALIDATION_FLAG_SKIN);
}

bool Scroller::canScroll(ScrollPolicy policy, const ScrollAxis& axis) const
{
    switch (policy) {
    case ScrollPolicy::Off:
        return false;
    case ScrollPolicy::On:
        // On allows dragging even when the content fits, whereas Auto needs a range to scroll
        // through.
        return true;
    case ScrollPolicy::Auto:
        break;
    }
    return axis.maximum() > axis.minimum();
}

void Scroller::scrollToPosition(double x, double y, double durationSeconds)
{
    const double ms = durationSeconds * 1000;
    _h.animateTo(x, ms);
    _v.animateTo(y, ms);
    // A jump is applied at once and needs no ticker.
    if (ms <= 0) {
        applyPositions();
        return;
    }
    setScrolling(true);
    startTicking();
}

void Scroller::scrollToPageIndex(int horizontalPage, int verticalPage, double durationSeconds)
{
    // Negative pages count as 0 and pages past the end stop at the bounds: page 5 of width 300
    // with a maximum of 600 gives 600, not 1500.
    const double x = _h.clamped(_h.positionOfPage(std::max(0, horizontalPage)));
    const double y = _v.clamped(_v.positionOfPage(std::max(0, verticalPage)));
    scrollToPosition(x, y, durationSeconds);
}

void Scroller::stopScrolling()
{
    // The content stays where it is, even beyond an edge. A ticker still running finds both axes
    // idle at its next step and ends.
    _h.stop();
    _v.stop();
    if (_touchId >= 0)
        claimedTouches().remove(_touchId);
    _touchId = -1;
    _dragging = false;
    setScrolling(false);
}

void Scroller::setScrolling(bool scrolling)
{
    // This check makes SCROLL_START and SCROLL_COMPLETE alternate, however often callers repeat a
    // state.
    if (_isScrolling == scrolling)
        return;
    _isScrolling = scrolling;
    refreshScrollBars();
    dispatchEventWith(scrolling ? SCROLL_START : SCROLL_COMPLETE);
}

void Scroller::startTicking()
{
    // The flag keeps the ticker from being added twice; tick clears it when the motion ends.
    if (_ticking)
        return;
    _ticking = true;
    animation::Animator::shared().add(_ticker);
}

bool Scroller::tick(double seconds)
{
    const double ms = seconds * 1000;
    // Both axes are advanced before the results are combined, since a short-circuited || would
    // leave the vertical one standing.
    const bool hMoving = _h.advance(ms);
    const bool vMoving = _v.advance(ms);
    // Applied before setScrolling(false), so the last SCROLL comes ahead of SCROLL_COMPLETE.
    applyPositions();
    // A drag counts as motion even while the finger rests, which keeps the ticker going until
    // release.
    const bool moving = hMoving || vMoving || _dragging;
    if (!moving) {
        _ticking = false;
        setScrolling(false);
    }
    return moving;
}

void Scroller::applyPositions()
{
    const double x = _h.position();
    const double y = _v.position();
    // The viewport's real place is compared as well, so it is put back if something else moved it.
    if (x == _lastAppliedX && y == _lastAppliedY && _viewPort->x() == -x && _viewPort->y() == -y)
        return;
    _lastAppliedX = x;
    _lastAppliedY = y;
    _viewPort->setPosition(-x, -y);
    viewPortScrolled();
    refreshScrollBars();
    dispatchEventWith(SCROLL);
}

void Scroller::onTouch(const std::shared_ptr<display::Event>& event)
{
    auto e = std::dynamic_pointer_cast<display::TouchEvent>(event);
    if (!e || !isEnabled())
        return;
    const bool hOn = canScroll(_hPolicy, _h);
    const bool vOn = canScroll(_vPolicy, _v);
    // One touch is followed at a time, by its id; other fingers are ignored until it ends.
    if (_touchId < 0) {
        auto t = e->getTouch(this, display::TouchPhase::Began);
        if (!t || (!hOn && !vOn))
            return;
        _touchId = t->id();
        const QPointF p = t->getLocation(this);
        // Touch timestamps are in seconds, the axes work in milliseconds.
        const double ms = t->timestamp() * 1000;
        // A touch on moving content stops it where it is.
        const bool wasMoving = _h.isMoving() || _v.isMoving();
        if (hOn)
            _h.beginTouch(p.x(), ms);
        if (vOn)
            _v.beginTouch(p.y(), ms);
        if (wasMoving) {
            applyPositions();
            setScrolling(false);
        }
        return;
    }
    auto t = e->getTouch(this, std::nullopt, _touchId);
    if (!t)
        return;
    const QPointF p = t->getLocation(this);
    const double ms = t->timestamp() * 1000;
    if (t->phase() == display::TouchPhase::Moved) {
        bool moved = false;
        // moveTouch stands left of the || so that each touched axis gets the sample even when the
        // other has already moved.
        if (_h.isTouching())
            moved = _h.moveTouch(p.x(), ms) || moved;
        if (_v.isTouching())
            moved = _v.moveTouch(p.y(), ms) || moved;
        // The touch is claimed once it passes the drag distance; until then it may still turn out
        // to be a tap.
        if (moved && !_dragging) {
            _dragging = true;
            claimedTouches().insert(_touchId);
            setScrolling(true);
            startTicking();
        }
        if (moved)
            applyPositions();
    } else if (t->phase() == display::TouchPhase::Ended) {
        // An axis that was not touched returns from endTouch at once, so both can be called.
        _h.endTouch(ms);
        _v.endTouch(ms);
        claimedTouches().remove(_touchId);
        _touchId = -1;
        _dragging = false;
        // True for a throw, a page turn or a spring back from an edge, which the ticker then
        // carries on.
        if (_h.isMoving() || _v.isMoving()) {
            setScrolling(true);
            startTicking();
        } else {
            applyPositions();
            setScrolling(false);
        }
    }
}

void Scroller::refreshScrollBars()
{
    if (_barMode == ScrollBarDisplayMode::None) {
        for (auto* bar : { &_hBar, &_vBar })
            if (*bar)
                (*bar)->setVisible(false);
        return;
    }
    // Bars are made the first time a scroll needs them; a missing factory, or one that returns
    // null, gives a SimpleScrollBar.
    auto make = [&](bool vertical) {
        std::shared_ptr<SimpleScrollBar> bar = _barFactory ? _barFactory(vertical) : nullptr;
        if (!bar)
            bar = std::make_shared<SimpleScrollBar>(vertical ? SimpleScrollBar::Direction::Vertical
                                                             : SimpleScrollBar::Direction::Horizontal);
        addChild(bar);
        return bar;
    };
    // Bars show while scrolling is under way and there is a range to scroll, even under the On
    // policy.
    const bool showH = _isScrolling && _h.maximum() > _h.minimum() && _hPolicy != ScrollPolicy::Off;
    const bool showV = _isScrolling && _v.maximum() > _v.minimum() && _vPolicy != ScrollPolicy::Off;
    if (showH && !_hBar)
        _hBar = make(false);
    if (showV && !_vBar)
        _vBar = make(true);
    if (_hBar) {
        _hBar->setVisible(showH);
        _hBar->setWidth(width());
        _hBar->setValues(_h.position(), _h.maximum(), width());
        // Validated before its height is read for the placement: a bar 8 high in a scroller 400
        // high sits at y 392.
        _hBar->validate();
        _hBar->setPosition(0, height() - _hBar->height());
    }
    if (_vBar) {
        _vBar->setVisible(showV);
        _vBar->setHeight(height());
        _vBar->setValues(_v.position(), _v.maximum(), height());
        _vBar->validate();
        _vBar->setPosition(width() - _vBar->width(), 0);
    }
}

void Scroller::keepPage(ScrollAxis& axis, double oldPageSize, int page)
{
    // A view without an earlier size has no page to keep, and content in motion or under a finger
    // must not be moved from beneath it.
    if (oldPageSize <= 0 || axis.effectivePageSize() == oldPageSize || axis.isMoving() || axis.isTouching())
        return;
    // Page 2 at width 300 is position 600; after growing to 400 it becomes 800, within the new
    // bounds. This relies on the viewport size and bounds having been updated first.
    axis.setPosition(axis.clamped(axis.positionOfPage(page)));
}

void Scroller::draw()
{
    replaceChild(_currentBackground, _background);
    ViewPortBounds bounds;
    bounds.explicitWidth = explicitWidth();
    bounds.explicitHeight = explicitHeight();
    bounds.minWidth = minWidth();
    bounds.minHeight = minHeight();
    bounds.maxWidth = maxWidth();
    bounds.maxHeight = maxHeight();
    bounds.scrollX = _h.position();
    bounds.scrollY = _v.position();
    LayoutResult r = layoutViewPort(bounds);
    saveMeasurements(r.viewPortWidth, r.viewPortHeight);
    if (width() != r.viewPortWidth || height() != r.viewPortHeight) {
        // Clamped by the bounds: lay out again in the room it really has.
        bounds.explicitWidth = width();
        bounds.explicitHeight = height();
        r = layoutViewPort(bounds);
    }
    // A paged view that changes size stays on the page it showed (a page asked for before the
    // view had its size included).
    const double oldPageWidth = _h.effectivePageSize();
    const double oldPageHeight = _v.effectivePageSize();
    const int hPage = _h.pageIndex();
    const int vPage = _v.pageIndex();
    _h.viewportSize = width();
    _v.viewportSize = height();
    // Content 1000 wide in a width of 300 scrolls from 0 to 700; if it starts at -50, from -50 to
    // 650. Content that fits from 0 gives an empty range.
    _h.setBounds(std::min(0.0, r.contentX), std::max(0.0, r.contentX + r.contentWidth - width()));
    _v.setBounds(std::min(0.0, r.contentY), std::max(0.0, r.contentY + r.contentHeight - height()));
    // setSnapToPages sets both axes together, so testing one is enough.
    if (_h.snapToPages) {
        keepPage(_h, oldPageWidth, hPage);
        keepPage(_v, oldPageHeight, vPage);
    }
    setClipRect(QRectF(0, 0, width(), height()));
    if (_currentBackground) {
        li::setWidth(_currentBackground.get(), width());
        li::setHeight(_currentBackground.get(), height());
        // Index 0 puts the background behind the viewport.
        _viewPort->parent()->setChildIndex(_currentBackground, 0);
    }
    // NaN equals nothing, so applyPositions cannot return early: each draw places the viewport,
    // runs viewPortScrolled and raises SCROLL, even at an unchanged position.
    _lastAppliedX = std::numeric_limits<double>::quiet_NaN();
    applyPositions();
    refreshScrollBars();
}

} // namespace platform::ui
