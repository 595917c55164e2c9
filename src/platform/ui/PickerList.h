#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/List.h"

#include <functional>

namespace platform::ui {

// A button showing the chosen item (or the prompt) that opens its list as a drop-down right below
// itself (or above, where there is more room), which follows the picker while it is open; a
// choice closes the list and raises CHANGE.
class PickerList : public Control {
    PARVEL_STYLE_SLOT(PickerList)
public:
    static inline const QString OPEN = QStringLiteral("open");
    static inline const QString CLOSE = QStringLiteral("close");

    PickerList();
    ~PickerList() override;

    const ListCollectionPtr& dataProvider() const { return _data; }
    void setDataProvider(ListCollectionPtr data);
    // The field the button and the rows show ("label" unless set).
    const QString& labelField() const { return _labelField; }
    void setLabelField(const QString& field);
    int selectedIndex() const { return _selectedIndex; }
    void setSelectedIndex(int index);
    ListItem selectedItem() const;
    const QString& prompt() const { return _prompt; }
    void setPrompt(const QString& prompt);

    using ButtonFactory = std::function<ButtonPtr()>;
    using ListFactory = std::function<ListPtr()>;
    void setButtonFactory(ButtonFactory f);
    void setListFactory(ListFactory f);
    // Names given to the inner button and list; changing one restyles the part.
    void setCustomButtonStyleName(const QString& name);
    void setCustomListStyleName(const QString& name);
    // How the rows are set up (their label field is set after it).
    void setListItemRendererInitializer(std::function<void(Control&)> f);

    const ButtonPtr& button() const { return _button; }
    const ListPtr& list() const { return _list; }

    void openList();
    void closeList();
    bool isOpen() const { return _open; }

    void dispose() override;

protected:
    void initialize() override;
    void draw() override;

private:
    void createButton();
    void createList();
    QString itemLabel(const ListItem& item) const;
    void keepListBeside();

    ListCollectionPtr _data;
    QString _labelField = QStringLiteral("label");
    int _selectedIndex = -1;
    QString _prompt;
    ButtonFactory _buttonFactory;
    ListFactory _listFactory;
    QString _buttonStyleName;
    QString _listStyleName;
    std::function<void(Control&)> _rowInitializer;
    ButtonPtr _button;
    ListPtr _list;
    bool _open = false;
    QPointF _listOffset; // the open list's place from the picker's top left, on the stage
    mvc::ListenerId _follow = 0;
};

} // namespace platform::ui
