#pragma once

#include "platform/animation/Tween.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/ui/Control.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollAxis.h"

#include <functional>

namespace platform::ui {

class SimpleScrollBar;

// Shows a viewport of larger content, clipped to its bounds, moved by dragging, kinetic throws,
// page snapping and animated scrolls. Scroll containers and lists are built on it.
//
// Events: SCROLL_START when the content starts moving (a drag, a throw or an animation),
// SCROLL on every move, SCROLL_COMPLETE when it comes to rest.
class Scroller : public Control {
    PARVEL_STYLE_SLOT(Scroller)
public:
    enum class ScrollPolicy { Auto, On, Off };
    enum class ScrollBarDisplayMode { Float, None };

    static inline const QString SCROLL_START = QStringLiteral("scrollStart");
    static inline const QString SCROLL = QStringLiteral("scroll");
    static inline const QString SCROLL_COMPLETE = QStringLiteral("scrollComplete");

    Scroller();
    ~Scroller() override;

    // -- policies (may change at any time)
    ScrollPolicy horizontalScrollPolicy() const { return _hPolicy; }
    ScrollPolicy verticalScrollPolicy() const { return _vPolicy; }
    void setHorizontalScrollPolicy(ScrollPolicy policy);
    void setVerticalScrollPolicy(ScrollPolicy policy);
    ScrollBarDisplayMode scrollBarDisplayMode() const { return _barMode; }
    void setScrollBarDisplayMode(ScrollBarDisplayMode mode);

    // -- positions
    double horizontalScrollPosition() const { return _h.position(); }
    double verticalScrollPosition() const { return _v.position(); }
    void setHorizontalScrollPosition(double value);
    void setVerticalScrollPosition(double value);
    double maxHorizontalScrollPosition() const { return _h.maximum(); }
    double maxVerticalScrollPosition() const { return _v.maximum(); }
    // A property the animator can tween.
    static const animation::NumberProperty<Scroller>& verticalScrollPositionProperty();
    static const animation::NumberProperty<Scroller>& horizontalScrollPositionProperty();

    // -- motion settings
    double decelerationRate() const { return _h.decelerationRate; }
    void setDecelerationRate(double perMillisecond);
    double elasticity() const { return _h.elasticity; }
    void setElasticity(double value);
    bool hasElasticEdges() const { return _elasticEdges; }
    void setHasElasticEdges(bool value);
    bool snapToPages() const { return _h.snapToPages; }
    void setSnapToPages(bool value);
    // 0: the viewport's size.
    double pageWidth() const { return _h.pageSize; }
    double pageHeight() const { return _v.pageSize; }
    void setPageWidth(double value);
    void setPageHeight(double value);
    int horizontalPageIndex() const { return _h.pageIndex(); }
    int verticalPageIndex() const { return _v.pageIndex(); }
    int horizontalPageCount() const { return _h.pageCount(); }

    // -- motion
    // Over duration seconds with an eased curve; 0 moves at once.
    void scrollToPosition(double x, double y, double durationSeconds = 0);
    void scrollToPageIndex(int horizontalPage, int verticalPage, double durationSeconds = 0);
    void stopScrolling();
    bool isScrolling() const { return _isScrolling; }

    // -- look
    void setBackgroundSkin(display::DisplayObjectPtr skin);
    const display::DisplayObjectPtr& backgroundSkin() const { return _background; }
    using ScrollBarFactory = std::function<std::shared_ptr<SimpleScrollBar>(bool vertical)>;
    void setScrollBarFactory(ScrollBarFactory factory);

    // Whether a touch was taken by a scroller that is dragging: buttons under it do not trigger.
    static bool isTouchClaimed(int touchId);

    void dispose() override;

protected:
    void initialize() override;
    void draw() override;
    // Lays the content out for a viewport of these bounds and gives its size.
    virtual LayoutResult layoutViewPort(const ViewPortBounds& bounds) = 0;
    // After every change of the scroll position (lists show other renderers then).
    virtual void viewPortScrolled() { }
    display::DisplayObjectContainer& viewPort() { return *_viewPort; }
    const std::shared_ptr<display::Sprite>& viewPortPtr() const { return _viewPort; }

private:
    class Ticker;
    void onTouch(const std::shared_ptr<display::Event>& event);
    bool canScroll(ScrollPolicy policy, const ScrollAxis& axis) const;
    void startTicking();
    bool tick(double seconds);
    void applyPositions();
    void setScrolling(bool scrolling);
    void refreshScrollBars();

    std::shared_ptr<display::Sprite> _viewPort;
    display::DisplayObjectPtr _background;
    display::DisplayObjectPtr _currentBackground;
    static void keepPage(ScrollAxis& axis, double oldPageSize, int page);

    ScrollAxis _h;
    ScrollAxis _v;
    ScrollPolicy _hPolicy = ScrollPolicy::Auto;
    ScrollPolicy _vPolicy = ScrollPolicy::Auto;
    ScrollBarDisplayMode _barMode = ScrollBarDisplayMode::Float;
    ScrollBarFactory _barFactory;
    std::shared_ptr<SimpleScrollBar> _hBar;
    std::shared_ptr<SimpleScrollBar> _vBar;
    bool _elasticEdges = true;
    double _elasticity = 0.33;
    bool _isScrolling = false;
    int _touchId = -1;
    bool _dragging = false;
    std::shared_ptr<Ticker> _ticker;
    bool _ticking = false;
    double _lastAppliedX = 0;
    double _lastAppliedY = 0;
};

} // namespace platform::ui
