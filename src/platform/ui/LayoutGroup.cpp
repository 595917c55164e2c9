/*
 * Sizes a group around its children and decides when that has to be done again. A draw picks the
 * background, builds the bounds from explicit, stage and limit sizes, lets layoutItems place the
 * children, then saves the size and stretches the background over it. It ends by recording the
 * layout's revision and a signature of the children. checkForChanges compares both records with
 * the present state, so a child resized directly still leads to a new layout.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/display/Stage.h"
#include "platform/ui/LayoutData.h"

#include <algorithm>

namespace platform::ui {

namespace li = layout_items;

LayoutGroup::LayoutGroup()
{
    // Before the group is on a stage, draw has no stage size to use, so in Stage mode the size
    // must be worked out again on arrival.
    addEventListener(display::Event::ADDED_TO_STAGE, [this](const mvc::EventPtr&) {
        if (_autoSizeMode == AutoSizeMode::Stage)
            invalidate(INVALIDATION_FLAG_SIZE);
    });
}

LayoutGroup::~LayoutGroup() = default;

void LayoutGroup::setLayout(std::shared_ptr<ILayout> layout)
{
    _layout = std::move(layout);
    // The remembered number belonged to the old layout, and a new one may count from the same
    // values.
    _layoutRevision = -1;
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void LayoutGroup::setBackgroundSkin(display::DisplayObjectPtr skin)
{
    if (_backgroundSkin == skin)
        return;
    _backgroundSkin = std::move(skin);
    invalidate(INVALIDATION_FLAG_SKIN);
}

void LayoutGroup::setBackgroundDisabledSkin(display::DisplayObjectPtr skin)
{
    _backgroundDisabledSkin = std::move(skin);
    invalidate(INVALIDATION_FLAG_SKIN);
}

void LayoutGroup::setAutoSizeMode(AutoSizeMode mode)
{
    _autoSizeMode = mode;
    invalidate(INVALIDATION_FLAG_SIZE);
}

std::vector<display::DisplayObject*> LayoutGroup::items() const
{
    std::vector<display::DisplayObject*> out;
    out.reserve(children().size());
    // The background is a child too, but it is stretched to the group's size, so counting it would
    // let the group's size feed back into its own measurement.
    for (const auto& c : children())
        if (c != _currentBackground)
            out.push_back(c.get());
    return out;
}

std::vector<LayoutGroup::Signature> LayoutGroup::signature()
{
    std::vector<Signature> s;
    for (auto* item : items()) {
        // Revisions start at 0, so -1 marks a child without layout data, and attaching untouched
        // data still alters the signature.
        const ILayoutData* d = li::data(item);
        s.push_back({ item, item->scaleX(), item->scaleY(), li::width(item), li::height(item), item->visible(),
            d ? d->revision() : -1 });
    }
    return s;
}

void LayoutGroup::checkForChanges()
{
    if (_layout && _layout->revision() != _layoutRevision)
        invalidate(INVALIDATION_FLAG_LAYOUT);
    // Comparing signatures walks over the children, so it is skipped when the group is already
    // invalid.
    if (!isInvalid() && signature() != _lastSignature)
        invalidate(INVALIDATION_FLAG_LAYOUT);
}

void LayoutGroup::refreshBackground()
{
    // A disabled group without a disabled skin keeps the normal one.
    auto want = (!isEnabled() && _backgroundDisabledSkin) ? _backgroundDisabledSkin : _backgroundSkin;
    replaceChild(_currentBackground, want);
}

LayoutResult LayoutGroup::layoutItems(const ViewPortBounds& bounds)
{
    const auto list = items();
    if (_layout)
        return _layout->layout(list, bounds);
    // No layout: the children keep their places and the group wraps them.
    double w = 0;
    double h = 0;
    for (auto* item : list) {
        // The far edges count, not the sum of sizes: children at 10 with width 50 and at 40 with
        // width 30 give 70. Starting from 0 means children left of or above the origin add
        // nothing.
        w = std::max(w, li::left(item) + li::width(item));
        h = std::max(h, li::top(item) + li::height(item));
    }
    LayoutResult r;
    r.viewPortWidth = li::resolve(bounds.explicitWidth, w, bounds.minWidth, bounds.maxWidth);
    r.viewPortHeight = li::resolve(bounds.explicitHeight, h, bounds.minHeight, bounds.maxHeight);
    r.contentWidth = std::max(w, r.viewPortWidth);
    r.contentHeight = std::max(h, r.viewPortHeight);
    return r;
}

void LayoutGroup::draw()
{
    refreshBackground();
    ViewPortBounds bounds;
    bounds.explicitWidth = explicitWidth();
    bounds.explicitHeight = explicitHeight();
    if (_autoSizeMode == AutoSizeMode::Stage && stage()) {
        if (!bounds.explicitWidth)
            bounds.explicitWidth = stage()->stageWidth();
        if (!bounds.explicitHeight)
            bounds.explicitHeight = stage()->stageHeight();
    }
    bounds.minWidth = minWidth();
    bounds.minHeight = minHeight();
    bounds.maxWidth = maxWidth();
    bounds.maxHeight = maxHeight();
    const LayoutResult r = layoutItems(bounds);
    double w = r.viewPortWidth;
    double h = r.viewPortHeight;
    // The stage size wins over what the layout reports: an explicit width of 300 on an 800 by 600
    // stage gives 300 by 600. Both optionals were filled above under the same condition, so
    // reading them is valid.
    if (_autoSizeMode == AutoSizeMode::Stage && stage()) {
        w = *bounds.explicitWidth;
        h = *bounds.explicitHeight;
    }
    saveMeasurements(w, h);
    stretchOver(_currentBackground.get());
    if (_layout)
        _layoutRevision = _layout->revision();
    // Taken after the layout has run, so the sizes it gave the children are not mistaken for a new
    // change.
    _lastSignature = signature();
}

} // namespace platform::ui
