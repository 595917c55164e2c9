/*
 * Shows a collection through a small set of reusable item renderers. _active maps an item's
 * identity to the renderer showing it, and _pool holds hidden renderers that wait for a new item.
 * Collection events and setters mostly adjust state and invalidate; layoutViewPort then measures a
 * typical item, finds the indices in view, moves renderers between the two containers and places
 * them. Scrolling takes a shorter path through the same refresh and placing. An optional budget
 * spreads the binding of renderers over several frames, with _owed counting those still to come.
 */
#include "platform/ui/List.h"

#include "platform/logging/Log.h"
#include "platform/ui/LinearLayout.h"

#include <algorithm>

namespace platform::ui {

namespace li = layout_items;

// The default is a virtual column whose items fill the width. A virtual layout lets the list keep
// renderers just for the items in view.
List::List()
{
    auto layout = std::make_shared<VerticalLayout>();
    layout->setHorizontalAlign(HorizontalAlign::Justify);
    layout->setUseVirtualLayout(true);
    _layout = layout;
}

List::~List() = default;

void List::dispose()
{
    // The stored id is set to 0 as the listener goes, so it cannot be removed twice.
    if (_frameListener)
        removeEventListener(display::Event::ENTER_FRAME, std::exchange(_frameListener, 0));
    _dataListeners.clear();
    Scroller::dispose();
}

void List::setDataProvider(ListCollectionPtr data)
{
    if (_data == data)
        return;
    // The old collection must be let go first, or its events would still change this list's
    // selection and renderers.
    _dataListeners.clear();
    _data = std::move(data);
    if (_data) {
        _dataListeners.setDispatcher(_data);
        for (const QString& type : { CollectionEvent::RESET, CollectionEvent::ADD_ITEM, CollectionEvent::REMOVE_ITEM,
                 CollectionEvent::UPDATE_ITEM, CollectionEvent::UPDATE_ALL }) {
            _dataListeners.add(type, [this](const mvc::EventPtr& e) {
                if (auto c = std::dynamic_pointer_cast<CollectionEvent>(e))
                    onCollection(c);
            });
        }
    }
    // Swapping the collection is handled like a reset: renderers return to the pool and the
    // selection is cleared. This also covers a null collection.
    onCollection(std::make_shared<CollectionEvent>(CollectionEvent::RESET));
}

void List::setItemRendererFactory(RendererFactory factory)
{
    _factory = std::move(factory);
    // Renderers of the old kind go.
    for (const auto& r : activeRenderers())
        deactivate(r);
    // Deactivating has put these renderers into the pool, so emptying the pool below removes the
    // active and the idle ones alike.
    _active.clear();
    for (const auto& r : _pool)
        viewPort().removeChild(r, true);
    _pool.clear();
    // A new kind of renderer may have another size, so the typical item is measured again unless
    // the size was set by hand.
    _typicalMeasured = _typicalFixed;
    invalidate(INVALIDATION_FLAG_DATA);
}

void List::setItemRendererInitializer(std::function<void(Control&)> initializer)
{
    _initializer = std::move(initializer);
    // Renderers made later get the initializer in takeRenderer; those in use get it here.
    for (const auto& r : activeRenderers())
        if (_initializer)
            _initializer(*r);
    invalidate(INVALIDATION_FLAG_DATA);
}

void List::setCustomItemRendererStyleName(const QString& name)
{
    if (_rendererStyleName == name)
        return;
    const QString old = _rendererStyleName;
    _rendererStyleName = name;
    auto rename = [&](const ControlPtr& r) {
        if (!old.isEmpty())
            r->styleNameList().remove(old);
        r->styleNameList().add(name);
    };
    for (const auto& r : activeRenderers())
        rename(r);
    // Idle renderers are renamed too, because they return to use without passing through the
    // creation code that adds the name.
    for (const auto& r : _pool)
        rename(r);
    _typicalMeasured = _typicalFixed;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void List::setLayout(std::shared_ptr<ILayout> layout)
{
    _layout = std::move(layout);
    // A fixed size was handed to the old layout, so both flags are dropped and the new layout gets
    // a measured size.
    _typicalMeasured = _typicalFixed = false;
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void List::setTypicalItemSize(const QSizeF& size)
{
    // Marks the size as set by hand, so later resets restore _typicalMeasured to true and skip
    // measuring.
    _typicalFixed = true;
    _typicalMeasured = true;
    if (_layout)
        _layout->setTypicalItemSize(size);
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void List::setRendererBudget(int perFrame)
{
    // Zero, which negative values become, means no limit.
    _rendererBudget = std::max(0, perFrame);
    _givenThisFrame = 0;
    if (_owed > 0)
        invalidate(INVALIDATION_FLAG_LAYOUT);
}

// The count of renderers given an item starts again with every frame; the list listens for
// frames only while it makes renderers and for the frame after.
void List::watchFrames()
{
    if (!_frameListener)
        _frameListener = addEventListener(display::Event::ENTER_FRAME, [this](const mvc::EventPtr&) { frameStarted(); });
}

void List::frameStarted()
{
    // Renderers still owed cause another layout pass in this frame. With none owed, the listener
    // is removed, so an idle list does no work per frame.
    _givenThisFrame = 0;
    if (_owed > 0)
        invalidate(INVALIDATION_FLAG_LAYOUT);
    else if (_frameListener)
        removeEventListener(display::Event::ENTER_FRAME, std::exchange(_frameListener, 0));
}

void List::makeOwedRenderers()
{
    if (_owed == 0)
        return;
    // A budget of 0 lifts the limit for this one validation, which therefore leaves nothing owed;
    // the old value is put back afterwards.
    const int budget = std::exchange(_rendererBudget, 0);
    invalidate(INVALIDATION_FLAG_LAYOUT);
    validate();
    _rendererBudget = budget;
}

display::DisplayObject* List::hitTest(const QPointF& localPoint)
{
    // An owed item has no renderer that could be hit, so a touch inside the list has the missing
    // ones made before the test.
    if (_owed > 0 && visible() && touchable() && QRectF(0, 0, width(), height()).contains(localPoint))
        makeOwedRenderers();
    return Scroller::hitTest(localPoint);
}

void List::setIsSelectable(bool value)
{
    _selectable = value;
    // Clears the selection even though the list is no longer selectable, since setSelectedIndex
    // refuses only indices of 0 and above.
    if (!value)
        setSelectedIndex(-1);
}

void List::setSelectedIndex(int index)
{
    const int count = _data ? _data->length() : 0;
    // An index outside the collection clears the selection instead of being clamped to the nearest
    // item.
    if (index < -1 || index >= count)
        index = -1;
    if (!_selectable && index >= 0)
        return;
    if (_selectedIndex == index)
        return;
    _selectedIndex = index;
    // Renderers are updated before the event goes out, so listeners see them matching the new
    // selection.
    for (const auto& r : activeRenderers())
        if (auto* ir = asRenderer(r))
            ir->setIsSelected(ir->index() == _selectedIndex);
    dispatchEventWith(display::Event::CHANGE);
}

ListItem List::selectedItem() const
{
    return _data ? _data->getItemAt(_selectedIndex) : ListItem {};
}

void List::setSelectedItem(const ListItem& item)
{
    setSelectedIndex(_data ? _data->getItemIndex(item) : -1);
}

// Null when the item is out of view or its renderer is still owed.
ControlPtr List::rendererFor(const ListItem& item) const
{
    return _active.value(item.identity());
}

// Returns a copy, so callers can loop over it while deactivate dispatches events whose listeners
// might alter _active.
std::vector<ControlPtr> List::activeRenderers() const
{
    std::vector<ControlPtr> out;
    out.reserve(static_cast<size_t>(_active.size()));
    for (const auto& r : _active)
        out.push_back(r);
    return out;
}

void List::onCollection(const std::shared_ptr<CollectionEvent>& e)
{
    const QString& type = e->type();
    if (type == CollectionEvent::RESET) {
        for (const auto& r : activeRenderers())
            deactivate(r);
        _active.clear();
        // The next layout measures again from the new first item, unless the size is fixed.
        _typicalMeasured = _typicalFixed;
        if (_selectedIndex != -1) {
            _selectedIndex = -1;
            dispatchEventWith(display::Event::CHANGE);
        }
    } else if (type == CollectionEvent::ADD_ITEM) {
        // Keeps the same item selected, so no change event is sent: with index 3 selected, adding
        // two items at 3 moves the selection to 5.
        if (_selectedIndex >= e->index)
            _selectedIndex += e->count;
    } else if (type == CollectionEvent::REMOVE_ITEM) {
        // Removing two items at 2 moves a selection of 5 to 3. A selection of 3 was itself
        // removed, so it is cleared and announced.
        if (_selectedIndex >= e->index + e->count) {
            _selectedIndex -= e->count;
        } else if (_selectedIndex >= e->index) {
            _selectedIndex = -1;
            dispatchEventWith(display::Event::CHANGE);
        }
    } else if (type == CollectionEvent::UPDATE_ITEM) {
        if (auto r = rendererFor(_data->getItemAt(e->index)))
            if (auto* ir = asRenderer(r))
                ir->commitData();
        // Updated data does not alter which items exist, so the list itself is not invalidated
        // here.
        return;
    } else if (type == CollectionEvent::UPDATE_ALL) {
        for (const auto& r : activeRenderers())
            if (auto* ir = asRenderer(r))
                ir->commitData();
        return;
    }
    invalidate(INVALIDATION_FLAG_DATA);
}

// Hands out an idle renderer if there is one, otherwise makes one and sets it up for good:
// initializer, style name, trigger listener and place in the view port. The caller must still give
// it an owner, data and index, and make it visible.
ControlPtr List::takeRenderer()
{
    if (!_pool.empty()) {
        ControlPtr r = _pool.back();
        _pool.pop_back();
        return r;
    }
    ControlPtr r = _factory ? _factory() : nullptr;
    // The rest of the list relies on the renderer interface, so a missing or unsuitable product is
    // replaced by the default renderer.
    if (!r || !asRenderer(r)) {
        if (r)
            logging::Log::getLogger().error(QStringLiteral("List item renderer factory made no item renderer"));
        r = std::make_shared<DefaultListItemRenderer>();
    }
    ++_created;
    if (_initializer)
        _initializer(*r);
    if (!_rendererStyleName.isEmpty())
        r->styleNameList().add(_rendererStyleName);
    // The renderer holds this listener, so a strong pointer to itself would keep it alive in a
    // cycle.
    std::weak_ptr<DisplayObject> weakList = weak_from_this();
    std::weak_ptr<DisplayObject> weakRenderer = r;
    r->addEventListener(display::Event::TRIGGERED, [weakList, weakRenderer](const mvc::EventPtr&) {
        auto list = std::dynamic_pointer_cast<List>(weakList.lock());
        auto renderer = std::dynamic_pointer_cast<Control>(weakRenderer.lock());
        auto* ir = renderer ? dynamic_cast<IListItemRenderer*>(renderer.get()) : nullptr;
        if (!list || !ir || !ir->data())
            return;
        // Index and item are copied before dispatching, because a listener may change the list and
        // have this renderer bound to something else.
        const int index = ir->index();
        const ListItem item = ir->data();
        list->dispatchEvent(std::make_shared<ListEvent>(ITEM_TRIGGERED, renderer, item, index));
        if (list->_selectable)
            list->setSelectedIndex(index);
    });
    viewPort().addChild(r);
    return r;
}

// Clears a renderer and puts it in the pool, hidden but still a child of the view port. It does
// not touch _active; callers take the entry out themselves.
void List::deactivate(const ControlPtr& renderer)
{
    auto* ir = asRenderer(renderer);
    if (!ir)
        return;
    // Kept for the event, since the next lines wipe them from the renderer.
    const ListItem item = ir->data();
    const int index = ir->index();
    ir->setData({});
    ir->setIndex(-1);
    ir->setIsSelected(false);
    renderer->setVisible(false);
    _pool.push_back(renderer);
    dispatchEvent(std::make_shared<ListEvent>(RENDERER_REMOVE, renderer, item, index));
}

void List::measureTypicalItem()
{
    // Nothing to measure yet: the first item that arrives is measured, however it arrives.
    if (!_data || _data->length() == 0 || !_layout)
        return;
    // Set before measuring, so the item is measured once until something resets the flag.
    _typicalMeasured = true;
    const ListItem& first = _data->getItemAt(0);
    ControlPtr r = rendererFor(first);
    bool temporary = false;
    if (!r) {
        r = takeRenderer();
        temporary = true;
        if (auto* ir = asRenderer(r)) {
            ir->setOwner(this);
            ir->setData(first);
            ir->setIndex(0);
        }
    }
    // Raised just while a borrowed renderer validates, not one that is already showing the item.
    _measuring = temporary;
    r->validate();
    _measuring = false;
    _layout->setTypicalItemSize(QSizeF(li::width(r.get()), li::height(r.get())));
    // A borrowed renderer goes to the pool without add or remove events, and the refresh that
    // follows can pick it up.
    if (temporary) {
        if (auto* ir = asRenderer(r)) {
            ir->setData({});
            ir->setIndex(-1);
        }
        r->setVisible(false);
        _pool.push_back(r);
    }
}

std::vector<int> List::visibleIndices(double scrollX, double scrollY, double width, double height, int count)
{
    // Without a virtual layout, the whole collection gets renderers.
    if (!_layout || !_layout->useVirtualLayout()) {
        std::vector<int> all(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            all[static_cast<size_t>(i)] = i;
        return all;
    }
    return _layout->getVisibleIndicesAtScrollPosition(scrollX, scrollY, width, height, count);
}

void List::refreshRenderers(double viewWidth, double viewHeight)
{
    const int count = _data ? _data->length() : 0;
    const std::vector<int> indices = count > 0 ? visibleIndices(horizontalScrollPosition(), verticalScrollPosition(),
                                                     viewWidth, viewHeight, count)
                                               : std::vector<int> {};
    // Built apart from _active, so that whatever is in the old map and not in this one is known to
    // have left the view.
    QHash<const void*, ControlPtr> next;
    next.reserve(static_cast<qsizetype>(indices.size()));
    std::vector<std::pair<int, ListItem>> missing;
    for (int i : indices) {
        const ListItem& item = _data->getItemAt(i);
        // Renderers are keyed by identity, so an item that occurs twice in view is shown once, at
        // its first index.
        if (!item || next.contains(item.identity()))
            continue;
        auto it = _active.constFind(item.identity());
        if (it != _active.constEnd()) {
            if (auto* ir = asRenderer(*it)) {
                // A kept renderer may show the same item at a new index after items were added or
                // removed before it.
                ir->setIndex(i);
                ir->setIsSelected(i == _selectedIndex);
            }
            next.insert(item.identity(), *it);
        } else {
            missing.emplace_back(i, item);
        }
    }
    std::vector<ControlPtr> leaving;
    for (auto it = _active.constBegin(); it != _active.constEnd(); ++it)
        if (!next.contains(it.key()))
            leaving.push_back(it.value());
    // The new map is in place before removal events go out, so listeners that ask for a renderer
    // get current answers.
    _active = std::move(next);
    // Leaving renderers are released before missing ones are taken, so scrolling reuses them
    // instead of creating more.
    for (const auto& r : leaving)
        deactivate(r);
    _owed = 0;
    for (const auto& [index, item] : missing) {
        // With a budget of 5 and 12 missing items, 5 are bound now and 7 are owed; the next frames
        // bind 5 and then 2. Reused renderers count as well as new ones.
        if (_rendererBudget > 0 && _givenThisFrame++ >= _rendererBudget) {
            ++_owed;
            continue;
        }
        ControlPtr r = takeRenderer();
        auto* ir = asRenderer(r);
        ir->setOwner(this);
        ir->setData(item);
        ir->setIndex(index);
        ir->setIsSelected(index == _selectedIndex);
        r->setVisible(true);
        _active.insert(item.identity(), r);
        dispatchEvent(std::make_shared<ListEvent>(RENDERER_ADD, r, item, index));
    }
    // The frame listener is needed even with nothing owed, because it resets the count for the
    // next frame.
    if (_rendererBudget > 0 && (_givenThisFrame > 0 || _owed > 0))
        watchFrames();
}

LayoutResult List::placeRenderers(const ViewPortBounds& bounds)
{
    const int count = _data ? _data->length() : 0;
    std::vector<ILayout::IndexedItem> items;
    items.reserve(static_cast<size_t>(_active.size()));
    for (const auto& r : _active)
        if (auto* ir = asRenderer(r))
            items.push_back({ ir->index(), r.get() });
    // A hash has no useful order, and layouts expect the items in index order.
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
    if (!_layout)
        return {};
    return _layout->layoutIndexed(items, count, bounds);
}

LayoutResult List::layoutViewPort(const ViewPortBounds& bounds)
{
    // Kept for viewPortScrolled, which places renderers again without a full validation.
    _lastBounds = bounds;
    _hasBounds = true;
    if (!_typicalMeasured)
        measureTypicalItem();
    // The view's size first (from the typical item), then the renderers that size shows.
    const LayoutResult empty = placeRenderers(bounds);
    const double w = li::resolve(bounds.explicitWidth, empty.viewPortWidth, bounds.minWidth, bounds.maxWidth);
    const double h = li::resolve(bounds.explicitHeight, empty.viewPortHeight, bounds.minHeight, bounds.maxHeight);
    // Uses the resolved size, since the indices in view depend on how large the view is.
    refreshRenderers(w, h);
    // The second placing runs with the size fixed, so renderers that just arrived cannot alter the
    // view they were chosen for.
    ViewPortBounds fixed = bounds;
    fixed.explicitWidth = w;
    fixed.explicitHeight = h;
    LayoutResult r = placeRenderers(fixed);
    r.viewPortWidth = w;
    r.viewPortHeight = h;
    return r;
}

void List::viewPortScrolled()
{
    // Before the first layout there are no bounds to reuse, and an invalid list will be laid out
    // by its validation anyway.
    if (!_hasBounds || isInvalid())
        return;
    refreshRenderers(width(), height());
    // Reuses the origin and limits of the last layout with the present size, so scrolling neither
    // measures the typical item nor resizes the list.
    ViewPortBounds fixed = _lastBounds;
    fixed.explicitWidth = width();
    fixed.explicitHeight = height();
    placeRenderers(fixed);
}


} // namespace platform::ui
