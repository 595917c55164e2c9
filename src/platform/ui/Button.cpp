/*
 * Turns stored labels, skins, icons and layout settings into positioned children, and touches into
 * TRIGGERED and CHANGE. Setters such as setLabel() store a value and raise an invalidation flag;
 * the work waits for draw(), which picks skin and icon, updates the label renderer, measures the
 * content, saves the size and then lays everything out. onTouch() follows one touch at a time and
 * moves the current state, which together with enabled and selected decides the keys used in the
 * skin, icon and label property tables.
 */
#include "platform/ui/Button.h"

#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/Scroller.h"
#include "platform/ui/ToolkitGlobals.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace li = layout_items;

namespace {
// Has to match the literal that setDefaultSelectedSkin() and setDefaultSelectedIcon() use in the
// header, or their entries are not found.
const QString SELECTED = QStringLiteral("selected");

// The part of the free space that goes before the content: with 30 free, Center shifts it by 15,
// Right by 30 and Left by 0.
double share(HorizontalAlign a)
{
    return a == HorizontalAlign::Center ? 0.5 : a == HorizontalAlign::Right ? 1 : 0;
}
double share(VerticalAlign a)
{
    return a == VerticalAlign::Middle ? 0.5 : a == VerticalAlign::Bottom ? 1 : 0;
}
}

Button::Button()
{
    // Lets hitTest() return the button for points where no child is hit, so gaps between icon and
    // label react too.
    setHitsOwnBounds(true);
    addEventListener<display::Event>(display::TouchEvent::TOUCH,
        [this](const std::shared_ptr<display::Event>& e) { onTouch(e); });
    // Leaving the stage ends the tracked touch, so the button does not come back still pressed. A
    // disabled button keeps its disabled state.
    addEventListener(display::Event::REMOVED_FROM_STAGE, [this](const mvc::EventPtr&) {
        _touchId = -1;
        if (isEnabled())
            setCurrentState(STATE_UP);
    });
}

Button::~Button() = default;

void Button::initialize()
{
    Control::initialize();
}

void Button::setLabel(const QString& label)
{
    if (_label == label)
        return;
    _label = label;
    invalidate(INVALIDATION_FLAG_DATA);
}

void Button::setSkin(const QString& state, display::DisplayObjectPtr skin)
{
    auto old = _skins.value(state);
    if (old == skin)
        return;
    if (skin) {
        _skins.insert(state, skin);
        // The size is taken now because layoutContent() later stretches the skin to the button.
        // Measuring it in draw() would return the stretched size, and the button could never
        // shrink again.
        _skinSizes.insert(skin.get(), QSizeF(li::width(skin.get()), li::height(skin.get())));
    } else {
        _skins.remove(state);
    }
    invalidate(INVALIDATION_FLAG_SKIN);
}

void Button::setIcon(const QString& state, display::DisplayObjectPtr icon)
{
    if (_icons.value(state) == icon)
        return;
    if (icon)
        _icons.insert(state, icon);
    else
        _icons.remove(state);
    invalidate(INVALIDATION_FLAG_SKIN);
}

void Button::setLabelFactory(LabelFactory factory)
{
    // Two std::function values cannot be compared, so each call counts as a change and makes
    // refreshLabel() build a new renderer.
    _labelFactory = std::move(factory);
    invalidate(INVALIDATION_FLAG_TEXT_RENDERER);
}

TextRendererProperties& Button::defaultLabelProperties()
{
    // Writes through the returned reference go unseen here, so the flag is raised on access. Ask
    // again for each later round of changes.
    invalidate(INVALIDATION_FLAG_STYLES);
    return _defaultLabelProperties;
}

TextRendererProperties& Button::labelPropertiesFor(const QString& state)
{
    invalidate(INVALIDATION_FLAG_STYLES);
    // Creates an empty entry for a state not seen before. Use the reference at once, since adding
    // another state may move the hash's entries.
    return _stateLabelProperties[state];
}

#define PARVEL_BUTTON_SETTER(Name, Type, field)                                                         \
    void Button::Name(Type value)                                                                       \
    {                                                                                                   \
        if (field == value)                                                                             \
            return;                                                                                     \
        field = value;                                                                                  \
        invalidate(INVALIDATION_FLAG_LAYOUT);                                                           \
    }
PARVEL_BUTTON_SETTER(setIconPosition, IconPosition, _iconPosition)
PARVEL_BUTTON_SETTER(setGap, double, _gap)
PARVEL_BUTTON_SETTER(setMinGap, double, _minGap)
PARVEL_BUTTON_SETTER(setHorizontalAlign, HorizontalAlign, _horizontalAlign)
PARVEL_BUTTON_SETTER(setVerticalAlign, VerticalAlign, _verticalAlign)
PARVEL_BUTTON_SETTER(setLabelOffsetX, double, _labelOffsetX)
PARVEL_BUTTON_SETTER(setLabelOffsetY, double, _labelOffsetY)
PARVEL_BUTTON_SETTER(setIconOffsetX, double, _iconOffsetX)
PARVEL_BUTTON_SETTER(setIconOffsetY, double, _iconOffsetY)
#undef PARVEL_BUTTON_SETTER

void Button::setIsSelected(bool value)
{
    if (_selected == value)
        return;
    _selected = value;
    invalidate(INVALIDATION_FLAG_SELECTED);
    // Sent after the value is stored, so listeners read the new selection. Setting the same value
    // again sends nothing.
    dispatchEventWith(display::Event::CHANGE);
}

void Button::setIsEnabled(bool value)
{
    // Without this check, enabling an already enabled button would reset a pressed one to up.
    if (value == isEnabled())
        return;
    Control::setIsEnabled(value);
    if (!value)
        _touchId = -1;
    setCurrentState(value ? STATE_UP : STATE_DISABLED);
}

void Button::setCurrentState(const QString& state)
{
    if (_currentState == state)
        return;
    _currentState = state;
    invalidate(INVALIDATION_FLAG_STATE);
}

// TRIGGERED goes out before a toggle flips, so its listeners still see the old selection; the new
// one arrives with CHANGE.
void Button::trigger()
{
    dispatchEventWith(display::Event::TRIGGERED);
    if (_isToggle)
        setIsSelected(!_selected);
}

// _touchId is -1 while idle. Only a Began touch starts tracking, and until that touch ends or is
// dropped, other fingers are ignored.
void Button::onTouch(const std::shared_ptr<display::Event>& event)
{
    auto e = std::dynamic_pointer_cast<display::TouchEvent>(event);
    if (!e || !isEnabled()) {
        _touchId = -1;
        return;
    }
    if (_touchId < 0) {
        if (auto t = e->getTouch(this, display::TouchPhase::Began)) {
            _touchId = t->id();
            setCurrentState(STATE_DOWN);
        }
        return;
    }
    auto t = e->getTouch(this, std::nullopt, _touchId);
    if (!t)
        return;
    // Tests afresh what lies under the finger, since the tracked touch may have left the button.
    // An object covering the button, or a missing stage, counts as not over.
    auto over = [&] {
        display::Stage* s = stage();
        display::DisplayObject* hit = s ? s->hitTest(t->globalLocation()) : nullptr;
        return hit && (hit == this || isAncestorOf(hit));
    };
    // A scroller that drags the content under the finger takes the touch from the button.
    const bool claimed = Scroller::isTouchClaimed(_touchId);
    if (t->phase() == display::TouchPhase::Moved) {
        setCurrentState(!claimed && over() ? STATE_DOWN : STATE_UP);
    } else if (t->phase() == display::TouchPhase::Ended) {
        const bool inside = !claimed && over();
        // The button is idle and up before trigger() runs. A listener that disables it then leaves
        // it in the disabled state, which a later change to up would overwrite.
        _touchId = -1;
        setCurrentState(STATE_UP);
        if (inside)
            trigger();
    }
}

// The first entry found wins. For a selected button in the down state the keys tried are
// "downAndSelected", "selected", "down", the empty default and "up". The result may be null, and
// replaceChild() then just removes the old child.
display::DisplayObjectPtr Button::lookup(const QHash<QString, display::DisplayObjectPtr>& table) const
{
    const QString state = isEnabled() ? _currentState : STATE_DISABLED;
    if (_selected) {
        if (auto v = table.value(selectedState(state)))
            return v;
        if (auto v = table.value(SELECTED))
            return v;
    }
    if (auto v = table.value(state))
        return v;
    if (auto v = table.value(QString()))
        return v;
    return table.value(STATE_UP);
}

void Button::refreshSkin()
{
    // The default index 0 keeps the skin behind icon and label.
    replaceChild(_currentSkin, lookup(_skins));
}

void Button::refreshIcon()
{
    // The count is taken before the old icon is removed, and replaceChild() clamps it afterwards:
    // with skin, icon and label it is 3, but only 2 children remain, so the new icon goes in at 2,
    // on top.
    replaceChild(_currentIcon, lookup(_icons), numChildren());
}

void Button::refreshLabel()
{
    // isInvalid() is also true for this flag after a plain invalidate(), so that rebuilds the
    // renderer as well.
    if (!_labelRenderer || isInvalid(INVALIDATION_FLAG_TEXT_RENDERER)) {
        if (_labelRenderer)
            removeChild(_labelRenderer, true);
        _labelRenderer = _labelFactory ? _labelFactory() : nullptr;
        if (!_labelRenderer)
            _labelRenderer = ToolkitGlobals::createTextRenderer();
        // Its own style first, then the button's label properties over it.
        _labelRenderer->initializeNow();
        addChild(_labelRenderer);
    }
    _labelRenderer->setText(_label);
    _labelRenderer->setVisible(!_label.isEmpty());
    const QString state = isEnabled() ? _currentState : STATE_DISABLED;
    // Unlike skins, label properties are layered, later ones over earlier ones: default, state,
    // "selected", then the selected state.
    _defaultLabelProperties.applyTo(*_labelRenderer);
    if (auto it = _stateLabelProperties.constFind(state); it != _stateLabelProperties.constEnd())
        it->applyTo(*_labelRenderer);
    if (_selected) {
        if (auto it = _stateLabelProperties.constFind(SELECTED); it != _stateLabelProperties.constEnd())
            it->applyTo(*_labelRenderer);
        if (auto it = _stateLabelProperties.constFind(selectedState(state)); it != _stateLabelProperties.constEnd())
            it->applyTo(*_labelRenderer);
    }
}

// Returns the size of icon and label without padding. A manual icon takes no space, and neither
// does an empty label.
QSizeF Button::measureContent(double maxLabelWidth)
{
    const bool hasIcon = _currentIcon && _currentIcon->visible() && _iconPosition != IconPosition::Manual;
    const bool hasLabel = _labelRenderer && !_label.isEmpty();
    double iconW = 0, iconH = 0, labelW = 0, labelH = 0;
    if (hasIcon) {
        iconW = li::width(_currentIcon.get());
        iconH = li::height(_currentIcon.get());
    }
    if (hasLabel) {
        double room = maxLabelWidth;
        // Only an icon beside the label narrows it: 200 less a 40 wide icon and a gap of 10 leaves
        // 150. Room below zero becomes 0.
        if (hasIcon && (_iconPosition == IconPosition::Left || _iconPosition == IconPosition::Right))
            room -= iconW + _gap;
        _labelRenderer->setMaxWidth(std::isfinite(room) ? std::max(0.0, room) : room);
        // Has to come after the new maximum and before the size is read.
        _labelRenderer->validate();
        labelW = _labelRenderer->width();
        labelH = _labelRenderer->height();
    }
    if (hasIcon && hasLabel) {
        // A 40 x 40 icon, a gap of 10 and a 100 x 20 label give 100 x 70 stacked, or 150 x 40 side
        // by side.
        if (_iconPosition == IconPosition::Top || _iconPosition == IconPosition::Bottom)
            return { std::max(iconW, labelW), iconH + _gap + labelH };
        return { iconW + _gap + labelW, std::max(iconH, labelH) };
    }
    if (hasIcon)
        return { iconW, iconH };
    return { labelW, labelH };
}

void Button::draw()
{
    refreshSkin();
    refreshIcon();
    refreshLabel();

    const double padH = paddingLeft() + paddingRight();
    const double padV = paddingTop() + paddingBottom();
    // An explicit width limits the label before the maximum does; with neither, the label may grow
    // freely.
    double room = std::numeric_limits<double>::infinity();
    if (explicitWidth())
        room = *explicitWidth() - padH;
    else if (std::isfinite(maxWidth()))
        room = maxWidth() - padH;
    const QSizeF content = measureContent(room);
    QSizeF skinSize;
    if (_currentSkin)
        skinSize = _skinSizes.value(_currentSkin.get());
    // The larger of padded content and original skin size wins on each axis: 150 plus 20 padding
    // under a 200 wide skin gives 200.
    saveMeasurements(std::max(content.width() + padH, skinSize.width()),
                     std::max(content.height() + padV, skinSize.height()));
    // Reads width() and height(), so it must follow saveMeasurements().
    layoutContent();
}

void Button::layoutContent()
{
    const double w = width();
    const double h = height();
    if (_currentSkin) {
        li::setWidth(_currentSkin.get(), w);
        li::setHeight(_currentSkin.get(), h);
        li::moveTo(_currentSkin.get(), 0, 0);
    }
    const bool hasIcon = _currentIcon && _currentIcon->visible();
    const bool hasLabel = _labelRenderer && !_label.isEmpty();
    const double iconW = hasIcon ? li::width(_currentIcon.get()) : 0;
    const double iconH = hasIcon ? li::height(_currentIcon.get()) : 0;
    const double labelW = hasLabel ? _labelRenderer->width() : 0;
    const double labelH = hasLabel ? _labelRenderer->height() : 0;
    const bool manual = _iconPosition == IconPosition::Manual;
    const bool both = hasIcon && hasLabel && !manual;
    const bool vertical = _iconPosition == IconPosition::Top || _iconPosition == IconPosition::Bottom;

    // The block is the rectangle around everything that is aligned together. With a manual icon it
    // is the label alone.
    double blockW = hasLabel ? labelW : 0;
    double blockH = hasLabel ? labelH : 0;
    if (both) {
        blockW = vertical ? std::max(iconW, labelW) : iconW + _gap + labelW;
        blockH = vertical ? iconH + _gap + labelH : std::max(iconH, labelH);
    } else if (hasIcon && !manual) {
        blockW = iconW;
        blockH = iconH;
    }
    const double innerW = w - paddingLeft() - paddingRight();
    const double innerH = h - paddingTop() - paddingBottom();
    // At width 200 with paddings of 10, a 150 wide block leaves 30 free, so centring puts it at 10
    // + 15 = 25. A block too wide for the space sticks out equally on both sides when centred.
    const double bx = paddingLeft() + (innerW - blockW) * share(_horizontalAlign);
    const double by = paddingTop() + (innerH - blockH) * share(_verticalAlign);

    // A lone icon or label fills the block, so the block's corner is already its position.
    double labelX = bx, labelY = by, iconX = bx, iconY = by;
    if (both) {
        switch (_iconPosition) {
        case IconPosition::Left:
            iconY = by + (blockH - iconH) / 2;
            // Continuing with the block at 25, a 40 wide icon and a gap of 10 put the label at 75.
            labelX = bx + iconW + _gap;
            labelY = by + (blockH - labelH) / 2;
            break;
        case IconPosition::Right:
            labelY = by + (blockH - labelH) / 2;
            iconX = bx + labelW + _gap;
            iconY = by + (blockH - iconH) / 2;
            break;
        case IconPosition::Top:
            iconX = bx + (blockW - iconW) / 2;
            labelX = bx + (blockW - labelW) / 2;
            labelY = by + iconH + _gap;
            break;
        case IconPosition::Bottom:
            labelX = bx + (blockW - labelW) / 2;
            iconX = bx + (blockW - iconW) / 2;
            iconY = by + labelH + _gap;
            break;
        case IconPosition::Manual:
            break;
        }
    }
    // Offsets are added last and affect neither the measured size nor the alignment.
    if (hasLabel)
        li::moveTo(_labelRenderer.get(), labelX + _labelOffsetX, labelY + _labelOffsetY);
    if (hasIcon) {
        // For a manual icon the offsets are the whole position, counted from the button's corner
        // without padding.
        if (manual)
            li::moveTo(_currentIcon.get(), _iconOffsetX, _iconOffsetY);
        else
            li::moveTo(_currentIcon.get(), iconX + _iconOffsetX, iconY + _iconOffsetY);
    }
}

Check::Check()
{
    // Starting values only: styles are applied later, at initialisation, and can replace them.
    setHorizontalAlign(HorizontalAlign::Left);
    setIconPosition(IconPosition::Left);
}

} // namespace platform::ui
