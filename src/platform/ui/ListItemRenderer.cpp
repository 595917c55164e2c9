/*
 * Moves an item into a renderer and turns it into what is shown. Setting a new item stores it and
 * calls commitData(); setting the same one, compared by identity, does nothing, so changed fields
 * of a record appear only through a direct commitData(). Owner changes reach ownerChanged() after
 * the new owner is stored.
 */
#include "platform/ui/ListItemRenderer.h"

namespace platform::ui {

DefaultListItemRenderer::DefaultListItemRenderer()
{
    setHorizontalAlign(HorizontalAlign::Left);
}

void DefaultListItemRenderer::setData(const ListItem& item)
{
    if (_data == item)
        return;
    _data = item;
    commitData();
}

void DefaultListItemRenderer::setOwner(List* owner)
{
    List* previous = nullptr;
    if (takeOwner(owner, previous))
        ownerChanged(previous);
}

void DefaultListItemRenderer::commitData()
{
    setLabel(_data ? itemToLabel(_data) : QString());
    invalidate(INVALIDATION_FLAG_DATA);
}

void DefaultListItemRenderer::setLabelField(const QString& field)
{
    _labelField = field;
    commitData();
}

void DefaultListItemRenderer::setLabelFunction(std::function<QString(const ListItem&)> f)
{
    _labelFunction = std::move(f);
    commitData();
}

QString DefaultListItemRenderer::itemToLabel(const ListItem& item) const
{
    if (_labelFunction)
        return _labelFunction(item);
    if (!_labelField.isEmpty())
        return item.field(_labelField).toString();
    // Validity decides, not content: a record whose label is an empty string shows an empty row,
    // and its title is not used.
    const QVariant label = item.field(QStringLiteral("label"));
    return label.isValid() ? label.toString() : item.field(QStringLiteral("title")).toString();
}

void LayoutGroupListItemRenderer::setData(const ListItem& item)
{
    if (_data == item)
        return;
    // Taken before _data is overwritten. itemLost() runs only when an item gives way to none, not
    // when another item replaces it.
    const bool lost = _data && !item;
    _data = item;
    commitData();
    if (lost)
        itemLost();
}

void LayoutGroupListItemRenderer::setOwner(List* owner)
{
    List* previous = nullptr;
    if (takeOwner(owner, previous))
        ownerChanged(previous);
}

void LayoutGroupListItemRenderer::setIsSelected(bool value)
{
    if (_selected == value)
        return;
    _selected = value;
    invalidate(INVALIDATION_FLAG_SELECTED);
    dispatchEventWith(display::Event::CHANGE);
}

} // namespace platform::ui
