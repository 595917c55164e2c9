/*
 * Shows the selected item's label on a button and, when the button is triggered, puts a list of
 * the items over the stage as a pop-up. The button is made at initialization, the list at the
 * first opening, and the list is then reused until a new list factory or row initializer drops it.
 * A row triggered in the list sets the selected index and closes the list. While the list is open,
 * a frame listener moves it along with the picker; closeList() ends both, and also runs on
 * disposal and on removal from the stage.
 */
#include "platform/ui/PickerList.h"

#include "platform/ui/Layout.h"
#include "platform/ui/PopUpManager.h"
#include "platform/ui/TextEditor.h"
#include "platform/display/Stage.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace li = layout_items;

PickerList::PickerList()
{
    // The open list is a pop-up, not a child of the picker, so it would not leave the stage along
    // with it.
    addEventListener(display::Event::REMOVED_FROM_STAGE, [this](const mvc::EventPtr&) { closeList(); });
}

PickerList::~PickerList() = default;

void PickerList::dispose()
{
    closeList();
    if (_list)
        _list->dispose();
    Control::dispose();
}

void PickerList::initialize()
{
    createButton();
}

void PickerList::setDataProvider(ListCollectionPtr data)
{
    _data = std::move(data);
    if (_list)
        _list->setDataProvider(_data);
    _selectedIndex = -1;
    invalidate(INVALIDATION_FLAG_DATA);
}

void PickerList::setLabelField(const QString& field)
{
    _labelField = field;
    if (_list)
        for (const auto& r : _list->activeRenderers())
            if (auto* row = dynamic_cast<DefaultListItemRenderer*>(r.get()))
                row->setLabelField(field);
    invalidate(INVALIDATION_FLAG_DATA);
}

void PickerList::setSelectedIndex(int index)
{
    const int count = _data ? _data->length() : 0;
    // Out of range clears the selection rather than clamping it: with 3 items, 3 becomes -1.
    if (index < -1 || index >= count)
        index = -1;
    if (index == _selectedIndex)
        return;
    _selectedIndex = index;
    invalidate(INVALIDATION_FLAG_SELECTED);
    dispatchEventWith(display::Event::CHANGE);
}

ListItem PickerList::selectedItem() const
{
    return _data ? _data->getItemAt(_selectedIndex) : ListItem {};
}

void PickerList::setPrompt(const QString& prompt)
{
    _prompt = prompt;
    invalidate(INVALIDATION_FLAG_DATA);
}

void PickerList::setButtonFactory(ButtonFactory f)
{
    _buttonFactory = std::move(f);
    // Before initialization the factory is only kept; initialize() calls createButton(), which
    // uses it.
    if (isInitialized())
        createButton();
}

void PickerList::setListFactory(ListFactory f)
{
    _listFactory = std::move(f);
    // Closing comes first because closeList() needs _list to take the pop-up down.
    closeList();
    _list.reset();
}

void PickerList::setCustomButtonStyleName(const QString& name)
{
    if (_buttonStyleName == name)
        return;
    const QString old = _buttonStyleName;
    _buttonStyleName = name;
    if (_button) {
        // A new name restyles the live button at once.
        if (!old.isEmpty())
            _button->styleNameList().remove(old);
        if (!name.isEmpty())
            _button->styleNameList().add(name);
    }
    invalidate(INVALIDATION_FLAG_STYLES);
}

void PickerList::setCustomListStyleName(const QString& name)
{
    if (_listStyleName == name)
        return;
    const QString old = _listStyleName;
    _listStyleName = name;
    if (_list) {
        if (!old.isEmpty())
            _list->styleNameList().remove(old);
        if (!name.isEmpty())
            _list->styleNameList().add(name);
    }
}

void PickerList::setListItemRendererInitializer(std::function<void(Control&)> f)
{
    _rowInitializer = std::move(f);
    if (_list)
        _list.reset();
}

QString PickerList::itemLabel(const ListItem& item) const
{
    return item.field(_labelField).toString();
}

void PickerList::createButton()
{
    if (_button)
        removeChild(_button, true);
    _button = _buttonFactory ? _buttonFactory() : nullptr;
    if (!_button)
        _button = std::make_shared<Button>();
    if (!_buttonStyleName.isEmpty())
        _button->styleNameList().add(_buttonStyleName);
    // The picker owns the button, so a strong pointer in the button's listener would form a cycle
    // and neither would be freed.
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    _button->addEventListener(display::Event::TRIGGERED, [weak](const mvc::EventPtr&) {
        if (auto self = std::dynamic_pointer_cast<PickerList>(weak.lock()))
            self->_open ? self->closeList() : self->openList();
    });
    addChild(_button);
    invalidate(INVALIDATION_FLAG_DATA);
}

void PickerList::createList()
{
    _list = _listFactory ? _listFactory() : nullptr;
    if (!_list)
        _list = std::make_shared<List>();
    if (!_listStyleName.isEmpty())
        _list->styleNameList().add(_listStyleName);
    const QString field = _labelField;
    auto rowInit = _rowInitializer;
    // The label field is set after rowInit, so it wins over one that rowInit sets.
    _list->setItemRendererInitializer([rowInit, field](Control& row) {
        if (rowInit)
            rowInit(row);
        if (auto* r = dynamic_cast<DefaultListItemRenderer*>(&row))
            r->setLabelField(field);
    });
    _list->setDataProvider(_data);
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    _list->addEventListener<ListEvent>(List::ITEM_TRIGGERED, [weak](const std::shared_ptr<ListEvent>& e) {
        auto self = std::dynamic_pointer_cast<PickerList>(weak.lock());
        if (!self)
            return;
        // Selected before closing, so CHANGE comes ahead of CLOSE. Picking the row already
        // selected sends CLOSE alone.
        self->setSelectedIndex(e->index);
        self->closeList();
    });
}

void PickerList::openList()
{
    if (_open || !isEnabled())
        return;
    validate();
    if (!_list)
        createList();
    _list->setSelectedIndex(-1);
    _list->setWidth(width());
    // An earlier opening may have cut the height to the room on the stage; once cleared, the list
    // measures its full height again for the test below.
    _list->clearExplicitHeight();
    // The drop-down sits right below the button, as wide as the picker. One that would run off
    // the stage gets the room there is, below the button or above it where there is more, and
    // scrolls for the rest. A focused editor's native widget would stand over it, so the
    // focus goes first.
    TextEditor::clearFocusedEditor();
    PopUpManager::addPopUp(_list, false, false);
    _list->validate();
    const QPointF above = localToGlobal(QPointF(0, 0));
    QPointF at = localToGlobal(QPointF(0, height()));
    if (const auto* st = stage()) {
        const double roomBelow = std::max(0.0, st->stageHeight() - at.y());
        const double roomAbove = std::max(0.0, above.y());
        const double wanted = _list->height();
        // With a stage 800 high and a button from 600 to 650, 150 is left below and 600 above: a
        // list 400 high keeps its 400 and its top goes to 200. One 700 high would be cut to 600,
        // with its top at 0.
        if (wanted > roomBelow) {
            const double room = roomAbove > roomBelow ? std::min(wanted, roomAbove) : roomBelow;
            _list->setHeight(room);
            if (roomAbove > roomBelow)
                at.setY(above.y() - room);
        }
    }
    // The place worked out so far is in global coordinates, while the list's position counts in
    // its parent's.
    const QPointF inRoot = _list->parent() ? _list->parent()->globalToLocal(at) : at;
    _list->setPosition(inRoot.x(), inRoot.y());
    // While open the list keeps that place beside the picker, which may move under it (a screen
    // still sliding in, a form dragged).
    _listOffset = at - localToGlobal(QPointF(0, 0));
    if (!_follow)
        _follow = addEventListener(display::Event::ENTER_FRAME, [this](const mvc::EventPtr&) { keepListBeside(); });
    _open = true;
    dispatchEventWith(OPEN);
}

void PickerList::keepListBeside()
{
    if (!_open || !_list || !_list->parent())
        return;
    const QPointF at = _list->parent()->globalToLocal(localToGlobal(QPointF(0, 0)) + _listOffset);
    // The tolerance keeps rounding in the coordinate conversions from setting a new position on
    // every frame.
    if (std::abs(_list->x() - at.x()) > 0.01 || std::abs(_list->y() - at.y()) > 0.01)
        _list->setPosition(at.x(), at.y());
}

void PickerList::closeList()
{
    if (_follow)
        removeEventListener(display::Event::ENTER_FRAME, _follow);
    _follow = 0;
    if (!_open)
        return;
    // Cleared before the pop-up goes and CLOSE is sent, so a closeList() call made from either
    // returns at once.
    _open = false;
    if (_list)
        PopUpManager::removePopUp(_list);
    dispatchEventWith(CLOSE);
}

void PickerList::draw()
{
    if (!_button)
        createButton();
    const ListItem item = selectedItem();
    _button->setLabel(item ? itemLabel(item) : _prompt);
    if (explicitWidth())
        _button->setWidth(*explicitWidth());
    _button->validate();
    // The button's size becomes the picker's measured size; an explicit height is put on the
    // button only afterwards, which is why it is validated a second time.
    saveMeasurements(_button->width(), _button->height());
    if (explicitHeight())
        _button->setHeight(height());
    _button->validate();
}

} // namespace platform::ui
