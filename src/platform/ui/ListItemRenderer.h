#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ListCollection.h"

#include <functional>

namespace platform::ui {

class List;

// What a list needs of its renderers. A renderer keeps its item until the list gives it another
// one; commitData() shows the item (again, after an update of the same item).
class IListItemRenderer {
public:
    virtual ~IListItemRenderer() = default;
    virtual const ListItem& data() const = 0;
    virtual void setData(const ListItem& item) = 0;
    virtual int index() const = 0;
    virtual void setIndex(int index) = 0;
    virtual List* owner() const = 0;
    virtual void setOwner(List* owner) = 0;
    virtual bool isSelected() const = 0;
    virtual void setIsSelected(bool value) = 0;
    // Shows the current item again.
    virtual void commitData() = 0;
};

// The shared state of a renderer; the two renderer bases below use it.
class ListItemRendererState {
protected:
    // True, with the previous owner, when the owner changes.
    bool takeOwner(List* owner, List*& previous)
    {
        if (_owner == owner)
            return false;
        previous = _owner;
        _owner = owner;
        return true;
    }

    ListItem _data;
    int _index = -1;
    List* _owner = nullptr;
};

// A row with a label, a selectable button: the label comes from a field of the item ("label",
// then "title" when unset) or from a label function.
class DefaultListItemRenderer : public Button, public IListItemRenderer, protected ListItemRendererState {
    PARVEL_STYLE_SLOT(DefaultListItemRenderer)
public:
    DefaultListItemRenderer();

    const ListItem& data() const override { return _data; }
    void setData(const ListItem& item) override;
    int index() const override { return _index; }
    void setIndex(int index) override { _index = index; }
    List* owner() const override { return _owner; }
    void setOwner(List* owner) override;
    bool isSelected() const override { return Button::isSelected(); }
    void setIsSelected(bool value) override { Button::setIsSelected(value); }
    void commitData() override;

    const QString& labelField() const { return _labelField; }
    void setLabelField(const QString& field);
    void setLabelFunction(std::function<QString(const ListItem&)> f);
    QString itemToLabel(const ListItem& item) const;

protected:
    // Called when the owner list changes (to attach or detach listeners).
    virtual void ownerChanged(List* /*previous*/) { }

private:
    QString _labelField;
    std::function<QString(const ListItem&)> _labelFunction;
};

// A renderer built as a layout group: subclasses show the item in commitData().
class LayoutGroupListItemRenderer : public LayoutGroup, public IListItemRenderer, protected ListItemRendererState {
    PARVEL_STYLE_SLOT(LayoutGroupListItemRenderer)
public:
    const ListItem& data() const override { return _data; }
    void setData(const ListItem& item) override;
    int index() const override { return _index; }
    void setIndex(int index) override { _index = index; }
    List* owner() const override { return _owner; }
    void setOwner(List* owner) override;
    bool isSelected() const override { return _selected; }
    void setIsSelected(bool value) override;
    void commitData() override { invalidate(INVALIDATION_FLAG_DATA); }

protected:
    virtual void ownerChanged(List* /*previous*/) { }
    // The list took the renderer's item away (it pools the renderer): what the item alone needed,
    // such as a picture held in a shared cache, can go now. The next item comes through setData.
    virtual void itemLost() { }

private:
    bool _selected = false;
};

} // namespace platform::ui
