#pragma once

#include "platform/display/Event.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/ui/ListCollection.h"
#include "platform/ui/ListItemRenderer.h"
#include "platform/ui/Scroller.h"

#include <QHash>

#include <functional>
#include <vector>

namespace platform::ui {

// RENDERER_ADD and RENDERER_REMOVE carry the renderer; ITEM_TRIGGERED carries the item.
class ListEvent : public mvc::ClonedEvent<ListEvent, display::Event> {
public:
    ListEvent(const QString& type, ControlPtr renderer, ListItem item, int index)
        : ClonedEvent(type)
        , renderer(std::move(renderer))
        , item(std::move(item))
        , index(index)
    {
    }
    ControlPtr renderer;
    ListItem item;
    int index;
};

// Items of a collection shown by item renderers. With a virtual layout only the renderers the
// viewport needs exist: renderers of items that scroll away are recycled for the items that
// arrive, and a renderer keeps its item (by identity) while that item stays in view.
class List : public Scroller {
    PARVEL_STYLE_SLOT(List)
public:
    static inline const QString RENDERER_ADD = QStringLiteral("rendererAdd");
    static inline const QString RENDERER_REMOVE = QStringLiteral("rendererRemove");
    static inline const QString ITEM_TRIGGERED = QStringLiteral("triggered");

    List();
    ~List() override;

    const ListCollectionPtr& dataProvider() const { return _data; }
    void setDataProvider(ListCollectionPtr data);

    // Renderers: a factory (a DefaultListItemRenderer unless set), then the initializer, then
    // the style name for renderers.
    using RendererFactory = std::function<ControlPtr()>;
    void setItemRendererFactory(RendererFactory factory);
    void setItemRendererInitializer(std::function<void(Control&)> initializer);
    void setCustomItemRendererStyleName(const QString& name);
    const QString& customItemRendererStyleName() const { return _rendererStyleName; }

    const std::shared_ptr<ILayout>& layout() const { return _layout; }
    void setLayout(std::shared_ptr<ILayout> layout);

    // -- selection
    bool isSelectable() const { return _selectable; }
    void setIsSelectable(bool value);
    int selectedIndex() const { return _selectedIndex; }
    void setSelectedIndex(int index);
    ListItem selectedItem() const;
    void setSelectedItem(const ListItem& item);

    // -- renderers now in use
    int activeRendererCount() const { return static_cast<int>(_active.size()); }
    int createdRendererCount() const { return _created; }
    ControlPtr rendererFor(const ListItem& item) const;
    std::vector<ControlPtr> activeRenderers() const;
    // True while the list sizes its layout on a renderer it does not show (one it then puts
    // back in its pool): such a renderer should claim nothing meant for the shopper's eyes.
    bool isMeasuring() const { return _measuring; }
    // Renderers all of one size known beforehand: none is made only to be measured.
    void setTypicalItemSize(const QSizeF& size);

    // At most this many renderers take a new item in one frame (0: no bound); the others follow
    // frame by frame, their places empty meanwhile. A touch on the list makes them all first, so
    // that it lands on the item it is over.
    int rendererBudget() const { return _rendererBudget; }
    void setRendererBudget(int perFrame);
    // Items in view that wait for their renderer.
    int owedRendererCount() const { return _owed; }
    // Makes every owed renderer now.
    void makeOwedRenderers();

    display::DisplayObject* hitTest(const QPointF& localPoint) override;

    void dispose() override;

protected:
    LayoutResult layoutViewPort(const ViewPortBounds& bounds) override;
    void viewPortScrolled() override;
    // The indices the renderers are needed for at this scroll position.
    virtual std::vector<int> visibleIndices(double scrollX, double scrollY, double width, double height, int count);

private:
    void onCollection(const std::shared_ptr<CollectionEvent>& e);
    void refreshRenderers(double viewWidth, double viewHeight);
    void watchFrames();
    void frameStarted();
    ControlPtr takeRenderer();
    void deactivate(const ControlPtr& renderer);
    void measureTypicalItem();
    LayoutResult placeRenderers(const ViewPortBounds& bounds);
    static IListItemRenderer* asRenderer(const ControlPtr& c) { return dynamic_cast<IListItemRenderer*>(c.get()); }

    ListCollectionPtr _data;
    mvc::ListenerGroup _dataListeners;
    RendererFactory _factory;
    std::function<void(Control&)> _initializer;
    QString _rendererStyleName;
    std::shared_ptr<ILayout> _layout;
    bool _selectable = true;
    int _selectedIndex = -1;

    QHash<const void*, ControlPtr> _active; // by item identity
    std::vector<ControlPtr> _pool;
    int _created = 0;
    bool _typicalMeasured = false;
    bool _typicalFixed = false;
    int _rendererBudget = 0;
    int _givenThisFrame = 0;
    int _owed = 0;
    mvc::ListenerId _frameListener = 0;
    bool _measuring = false;
    ViewPortBounds _lastBounds;
    bool _hasBounds = false;
};

using ListPtr = std::shared_ptr<List>;

} // namespace platform::ui
