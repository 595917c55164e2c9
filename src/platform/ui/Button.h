#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Layout.h"
#include "platform/ui/TextRenderer.h"

#include <QHash>

#include <functional>

namespace platform::ui {

// A button: skins and icons by state, a label drawn by a text renderer, paddings, gap,
// alignment, offsets and a touch area that may be larger than its bounds. TRIGGERED follows a
// touch that begins on the button and ends over it.
//
// Skins and icons: a state without its own falls back to the default one (or the selected
// default for a selected toggle), then to the up one. Skins stretch to the button; the skin's
// size when it was set is the button's least size.
class Button : public Control {
    PARVEL_STYLE_SLOT(Button)
public:
    static inline const QString STATE_UP = QStringLiteral("up");
    static inline const QString STATE_DOWN = QStringLiteral("down");
    static inline const QString STATE_HOVER = QStringLiteral("hover");
    static inline const QString STATE_DISABLED = QStringLiteral("disabled");

    enum class IconPosition { Left, Right, Top, Bottom, Manual };

    Button();
    ~Button() override;

    const QString& label() const { return _label; }
    void setLabel(const QString& label);
    const QString& currentState() const { return _currentState; }

    // -- skins
    void setDefaultSkin(display::DisplayObjectPtr skin) { setSkin(QString(), std::move(skin)); }
    void setUpSkin(display::DisplayObjectPtr skin) { setSkin(STATE_UP, std::move(skin)); }
    void setDownSkin(display::DisplayObjectPtr skin) { setSkin(STATE_DOWN, std::move(skin)); }
    void setHoverSkin(display::DisplayObjectPtr skin) { setSkin(STATE_HOVER, std::move(skin)); }
    void setDisabledSkin(display::DisplayObjectPtr skin) { setSkin(STATE_DISABLED, std::move(skin)); }
    // A state's own skin ("" for the default); a selected state is the state name + "AndSelected"
    // and "selected" is the selected default.
    void setSkin(const QString& state, display::DisplayObjectPtr skin);
    display::DisplayObjectPtr skinFor(const QString& state) const { return _skins.value(state); }
    display::DisplayObjectPtr currentSkin() const { return _currentSkin; }

    // -- icons
    void setDefaultIcon(display::DisplayObjectPtr icon) { setIcon(QString(), std::move(icon)); }
    void setUpIcon(display::DisplayObjectPtr icon) { setIcon(STATE_UP, std::move(icon)); }
    void setDownIcon(display::DisplayObjectPtr icon) { setIcon(STATE_DOWN, std::move(icon)); }
    void setDisabledIcon(display::DisplayObjectPtr icon) { setIcon(STATE_DISABLED, std::move(icon)); }
    void setDefaultSelectedIcon(display::DisplayObjectPtr icon) { setIcon(QStringLiteral("selected"), std::move(icon)); }
    void setIcon(const QString& state, display::DisplayObjectPtr icon);
    display::DisplayObjectPtr iconFor(const QString& state) const { return _icons.value(state); }
    display::DisplayObjectPtr defaultIcon() const { return _icons.value(QString()); }
    display::DisplayObjectPtr currentIcon() const { return _currentIcon; }

    // -- label text
    using LabelFactory = std::function<TextRendererPtr()>;
    void setLabelFactory(LabelFactory factory);
    // Applied on top of the renderer's own style, then the state's (and selected state's) own.
    TextRendererProperties& defaultLabelProperties();
    TextRendererProperties& labelPropertiesFor(const QString& state);
    const TextRendererPtr& labelTextRenderer() const { return _labelRenderer; }

    // -- content layout
    IconPosition iconPosition() const { return _iconPosition; }
    void setIconPosition(IconPosition p);
    double gap() const { return _gap; }
    void setGap(double value);
    double minGap() const { return _minGap; }
    void setMinGap(double value);
    HorizontalAlign horizontalAlign() const { return _horizontalAlign; }
    void setHorizontalAlign(HorizontalAlign a);
    VerticalAlign verticalAlign() const { return _verticalAlign; }
    void setVerticalAlign(VerticalAlign a);
    double labelOffsetX() const { return _labelOffsetX; }
    double labelOffsetY() const { return _labelOffsetY; }
    void setLabelOffsetX(double v);
    void setLabelOffsetY(double v);
    double iconOffsetX() const { return _iconOffsetX; }
    double iconOffsetY() const { return _iconOffsetY; }
    void setIconOffsetX(double v);
    void setIconOffsetY(double v);

    // -- toggling (used by toggle buttons, check boxes and list rows)
    bool isSelected() const { return _selected; }
    void setIsSelected(bool value);
    bool isToggle() const { return _isToggle; }
    void setIsToggle(bool value) { _isToggle = value; }

    void setIsEnabled(bool value) override;

protected:
    void initialize() override;
    void draw() override;
    // Called when a touch began and ended on the button.
    virtual void trigger();
    void setCurrentState(const QString& state);
    // The state name with the selection, for skins, icons and label properties.
    QString selectedState(const QString& state) const { return state + QStringLiteral("AndSelected"); }

private:
    void onTouch(const std::shared_ptr<display::Event>& e);
    display::DisplayObjectPtr lookup(const QHash<QString, display::DisplayObjectPtr>& table) const;
    void refreshSkin();
    void refreshIcon();
    void refreshLabel();
    void layoutContent();
    QSizeF measureContent(double maxLabelWidth);

    QString _label;
    QString _currentState = STATE_UP;
    QHash<QString, display::DisplayObjectPtr> _skins;
    QHash<QString, display::DisplayObjectPtr> _icons;
    QHash<display::DisplayObject*, QSizeF> _skinSizes;
    display::DisplayObjectPtr _currentSkin;
    display::DisplayObjectPtr _currentIcon;

    LabelFactory _labelFactory;
    TextRendererPtr _labelRenderer;
    TextRendererProperties _defaultLabelProperties;
    QHash<QString, TextRendererProperties> _stateLabelProperties;

    IconPosition _iconPosition = IconPosition::Left;
    double _gap = 0;
    double _minGap = 0;
    HorizontalAlign _horizontalAlign = HorizontalAlign::Center;
    VerticalAlign _verticalAlign = VerticalAlign::Middle;
    double _labelOffsetX = 0;
    double _labelOffsetY = 0;
    double _iconOffsetX = 0;
    double _iconOffsetY = 0;

    bool _selected = false;
    bool _isToggle = false;
    int _touchId = -1;
};

using ButtonPtr = std::shared_ptr<Button>;

// A button that keeps a selected state, switched by a tap or by code; CHANGE follows both.
class ToggleButton : public Button {
    PARVEL_STYLE_SLOT(ToggleButton)
public:
    ToggleButton() { setIsToggle(true); }
    void setDefaultSelectedSkin(display::DisplayObjectPtr skin) { setSkin(QStringLiteral("selected"), std::move(skin)); }
    void setSelectedUpSkin(display::DisplayObjectPtr skin) { setSkin(selectedState(STATE_UP), std::move(skin)); }
    void setSelectedDownSkin(display::DisplayObjectPtr skin) { setSkin(selectedState(STATE_DOWN), std::move(skin)); }
};

// A toggle shown as an icon beside its label, the icon switching with the selection.
class Check : public ToggleButton {
    PARVEL_STYLE_SLOT(Check)
public:
    Check();
};

} // namespace platform::ui
