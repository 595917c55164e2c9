/*
 * Gathers changes as invalidation flags and settles them with one draw() per validate(), which
 * render() and prepareFrame() call. Before the first draw, the control runs its own set-up and
 * takes its styles from an explicit provider or the current theme. Size setters store a wish and
 * raise a flag; saveMeasurements(), called from draw(), settles the actual size that width(),
 * bounds and hit tests read. After setWidth(), width() therefore keeps its old value until the
 * next validation.
 */
#include "platform/ui/Control.h"

#include "platform/logging/Log.h"
#include "platform/ui/Layout.h"
#include "platform/ui/LayoutData.h"
#include "platform/ui/StyleProvider.h"
#include "platform/ui/Theme.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

Control::Control()
{
    _styleNames.setChangeHook([this] { onStyleNamesChanged(); });
    addEventListener(display::Event::ADDED_TO_STAGE, [this](const mvc::EventPtr&) {
        if (!_initialized)
            initializeNow();
    });
}

Control::~Control() = default;

void Control::initializeNow()
{
    if (_initialized)
        return;
    // Set before initialize(), so a nested call returns at once instead of running the set-up
    // twice. Styles follow the set-up and can override its values.
    _initialized = true;
    initialize();
    applyStyles();
    dispatchEventWith(INITIALIZE);
}

void Control::applyStyles()
{
    if (auto provider = styleProvider())
        provider->applyStyles(*this);
}

void Control::onStyleNamesChanged()
{
    // Nothing to do yet: initializeNow() applies the styles for whatever names are set by then.
    if (!_initialized)
        return;
    applyStyles();
    invalidate(INVALIDATION_FLAG_STYLES);
}

void Control::setStyleProvider(std::shared_ptr<IStyleProvider> provider)
{
    // The flag tells an explicit null, meaning no styles, from no choice at all. The provider is
    // first used when styles are next applied, at initialisation or on a change of style names.
    _explicitProvider = true;
    _styleProvider = std::move(provider);
}

void Control::useThemeStyleProvider()
{
    _explicitProvider = false;
    _styleProvider.reset();
}

std::shared_ptr<IStyleProvider> Control::styleProvider() const
{
    if (_explicitProvider)
        return _styleProvider;
    // Asked on each call rather than stored, so a change of theme is picked up the next time
    // styles are applied.
    Theme* theme = Theme::current();
    return theme ? theme->providerFor(styleSlot()) : nullptr;
}

void Control::invalidate(const QString& flag)
{
    // validate() replaces _flags after draw(), so a flag added there meanwhile would be lost. The
    // delayed set carries it to the next validation.
    if (_validating) {
        if (flag == INVALIDATION_FLAG_ALL)
            _delayedAll = true;
        else
            _delayedFlags.insert(flag);
    } else if (flag == INVALIDATION_FLAG_ALL) {
        _allInvalid = true;
    } else {
        _flags.insert(flag);
    }
    setRequiresRedraw();
}

bool Control::isInvalid(const QString& flag) const
{
    if (_allInvalid)
        return true;
    // An empty flag asks whether anything is invalid.
    if (flag.isEmpty())
        return !_flags.isEmpty();
    return _flags.contains(flag);
}

void Control::validate()
{
    // Stops a draw() that leads back to validate() from recursing.
    if (isDisposed() || _validating)
        return;
    if (!_initialized)
        initializeNow();
    // Runs before _validating is set, so what it invalidates is drawn in this same pass.
    checkForChanges();
    if (!isInvalid())
        return;
    _validating = true;
    logging::guard("control draw", [&] { draw(); });
    _validating = false;
    // Flags raised by draw() wait for the next call instead of looping here: if it raised "size",
    // _flags now holds just that.
    _flags = std::move(_delayedFlags);
    _delayedFlags.clear();
    _allInvalid = _delayedAll;
    _delayedAll = false;
    // Sent once, after the first draw and with the flags settled, so a listener can invalidate the
    // control in the normal way.
    if (!_created) {
        _created = true;
        dispatchEventWith(CREATION_COMPLETE);
    }
}

void Control::render(display::Painter& painter)
{
    // Children must be in place before they are painted.
    validate();
    DisplayObjectContainer::render(painter);
}

void Control::setWidth(double value)
{
    // NaN never equals itself, so it would pass the comparison below and invalidate on each call.
    if (std::isnan(value))
        return;
    // An unset optional differs from any number, so a first setWidth(0) still counts as explicit.
    if (_explicitWidth == value)
        return;
    _explicitWidth = value;
    invalidate(INVALIDATION_FLAG_SIZE);
}

void Control::setHeight(double value)
{
    if (std::isnan(value))
        return;
    if (_explicitHeight == value)
        return;
    _explicitHeight = value;
    invalidate(INVALIDATION_FLAG_SIZE);
}

void Control::setSize(double width, double height)
{
    setWidth(width);
    setHeight(height);
}

void Control::clearExplicitWidth()
{
    if (!_explicitWidth)
        return;
    _explicitWidth.reset();
    invalidate(INVALIDATION_FLAG_SIZE);
}

void Control::clearExplicitHeight()
{
    if (!_explicitHeight)
        return;
    _explicitHeight.reset();
    invalidate(INVALIDATION_FLAG_SIZE);
}

#define PARVEL_SIZE_SETTER(Name, field)                                                                \
    void Control::Name(double value)                                                                   \
    {                                                                                                  \
        if (field == value)                                                                            \
            return;                                                                                    \
        field = value;                                                                                 \
        invalidate(INVALIDATION_FLAG_SIZE);                                                            \
    }

PARVEL_SIZE_SETTER(setMinWidth, _minWidth)
PARVEL_SIZE_SETTER(setMinHeight, _minHeight)
PARVEL_SIZE_SETTER(setMaxWidth, _maxWidth)
PARVEL_SIZE_SETTER(setMaxHeight, _maxHeight)
PARVEL_SIZE_SETTER(setMinTouchWidth, _minTouchWidth)
PARVEL_SIZE_SETTER(setMinTouchHeight, _minTouchHeight)
PARVEL_SIZE_SETTER(setPaddingTop, _paddingTop)
PARVEL_SIZE_SETTER(setPaddingRight, _paddingRight)
PARVEL_SIZE_SETTER(setPaddingBottom, _paddingBottom)
PARVEL_SIZE_SETTER(setPaddingLeft, _paddingLeft)
#undef PARVEL_SIZE_SETTER

void Control::setPadding(double all)
{
    setPaddingTop(all);
    setPaddingRight(all);
    setPaddingBottom(all);
    setPaddingLeft(all);
}

void Control::setIsEnabled(bool value)
{
    if (_enabled == value)
        return;
    _enabled = value;
    invalidate(INVALIDATION_FLAG_STATE);
}

void Control::setLayoutData(std::shared_ptr<ILayoutData> data)
{
    // Compares pointers: changing values inside the same object raises no event here.
    if (_layoutData == data)
        return;
    _layoutData = std::move(data);
    dispatchEventWith(LAYOUT_DATA_CHANGE);
}

bool Control::saveMeasurements(double width, double height, double minWidth, double minHeight)
{
    const double minW = std::max(minWidth, _minWidth);
    const double minH = std::max(minHeight, _minHeight);
    // An explicit size is not clamped. Raising the upper bound to at least the minimum keeps
    // std::clamp valid and lets the minimum win: measured 80 with minimum 120 and maximum 100
    // gives 120.
    double w = _explicitWidth ? *_explicitWidth : std::clamp(width, minW, std::max(minW, _maxWidth));
    double h = _explicitHeight ? *_explicitHeight : std::clamp(height, minH, std::max(minH, _maxHeight));
    // An infinite or NaN size would spoil bounds and layout, so it becomes 0.
    if (!std::isfinite(w))
        w = 0;
    if (!std::isfinite(h))
        h = 0;
    if (w == _actualWidth && h == _actualHeight)
        return false;
    _actualWidth = w;
    _actualHeight = h;
    // Comes before RESIZE so that listeners read the new bounds.
    invalidateBounds();
    dispatchEventWith(display::Event::RESIZE);
    return true;
}

bool Control::replaceChild(display::DisplayObjectPtr& current, const display::DisplayObjectPtr& wanted, int index)
{
    if (current == wanted)
        return false;
    // The old child may have moved to another parent since, and is then left there.
    if (current && current->parent() == this)
        removeChild(current);
    current = wanted;
    // Clamped after the removal, which may have made the caller's index one too large.
    if (wanted)
        addChildAt(wanted, std::min(index, numChildren()));
    return true;
}

void Control::stretchOver(display::DisplayObject* skin) const
{
    if (!skin)
        return;
    // Uses the saved size, so call it after saveMeasurements().
    layout_items::setWidth(skin, _actualWidth);
    layout_items::setHeight(skin, _actualHeight);
    layout_items::moveTo(skin, 0, 0);
}

QRectF Control::localBounds() const
{
    return getBounds(this);
}

QRectF Control::getBounds(const display::DisplayObject* targetSpace) const
{
    const QRectF own = getTransformationMatrix(targetSpace).mapRect(QRectF(0, 0, _actualWidth, _actualHeight));
    if (children().empty())
        return own;
    const QRectF content = DisplayObjectContainer::getBounds(targetSpace);
    // With an empty rectangle of its own, the control would otherwise pull its origin into the
    // bounds.
    if (own.isEmpty())
        return content;
    return QRectF(QPointF(std::min(own.left(), content.left()), std::min(own.top(), content.top())),
                  QPointF(std::max(own.right(), content.right()), std::max(own.bottom(), content.bottom())));
}

display::DisplayObject* Control::hitTest(const QPointF& localPoint)
{
    if (!visible() || !touchable())
        return nullptr;
    // Children come first, even where they reach outside the control's own rectangle.
    if (display::DisplayObject* child = DisplayObjectContainer::hitTest(localPoint))
        return child;
    if (_minTouchWidth > 0 || _minTouchHeight > 0 || _hitsOwnBounds) {
        const double w = std::max(_actualWidth, _minTouchWidth);
        const double h = std::max(_actualHeight, _minTouchHeight);
        // Grows evenly on both sides: a control 30 wide with a minimum touch width of 50 is hit
        // from -10 to 40.
        const QRectF area((_actualWidth - w) / 2, (_actualHeight - h) / 2, w, h);
        if (display::hitContains(area, localPoint))
            return this;
    }
    return nullptr;
}

void Control::dispose()
{
    // The hook captures this, so it is cleared before the rest is taken down.
    _styleNames.setChangeHook({});
    DisplayObjectContainer::dispose();
}

} // namespace platform::ui
