#pragma once

#include "platform/display/DisplayObjectContainer.h"
#include "platform/ui/StyleNameList.h"
#include "platform/ui/StyleSlot.h"

#include <QSet>

#include <limits>
#include <memory>
#include <optional>

namespace platform::ui {

class IStyleProvider;
class ILayoutData;

// The base of every control.
//
// Life cycle: construction; the owner sets properties, style names and layout data; the control
// initialises on its first add to the stage or its first validation (initialize(), then the
// theme's styles); later changes invalidate flags, and validation (before every draw, or on
// demand through validate()) runs draw() once for all of them.
//
// Size: an explicit width or height wins; otherwise the control measures itself in draw() and
// saveMeasurements() clamps the result between the minimum and maximum. width()/height() are the
// control's own (unscaled) size.
class Control : public display::DisplayObjectContainer {
public:
    static inline const QString INVALIDATION_FLAG_ALL = QStringLiteral("all");
    static inline const QString INVALIDATION_FLAG_DATA = QStringLiteral("data");
    static inline const QString INVALIDATION_FLAG_FOCUS = QStringLiteral("focus");
    static inline const QString INVALIDATION_FLAG_LAYOUT = QStringLiteral("layout");
    static inline const QString INVALIDATION_FLAG_SCROLL = QStringLiteral("scroll");
    static inline const QString INVALIDATION_FLAG_SELECTED = QStringLiteral("selected");
    static inline const QString INVALIDATION_FLAG_SIZE = QStringLiteral("size");
    static inline const QString INVALIDATION_FLAG_SKIN = QStringLiteral("skin");
    static inline const QString INVALIDATION_FLAG_STATE = QStringLiteral("state");
    static inline const QString INVALIDATION_FLAG_STYLES = QStringLiteral("styles");
    static inline const QString INVALIDATION_FLAG_TEXT_RENDERER = QStringLiteral("textRenderer");
    static inline const QString INVALIDATION_FLAG_TEXT_EDITOR = QStringLiteral("textEditor");

    // Raised on the control when it has initialised, and when its size changes.
    static inline const QString INITIALIZE = QStringLiteral("initialize");
    static inline const QString CREATION_COMPLETE = QStringLiteral("creationComplete");
    static inline const QString LAYOUT_DATA_CHANGE = QStringLiteral("layoutDataChange");

    Control();
    ~Control() override;

    // The registry slot: none for the plain base. Classes declare theirs with PARVEL_STYLE_SLOT.
    virtual const StyleSlot* styleSlot() const { return nullptr; }

    // -- life cycle
    bool isInitialized() const { return _initialized; }
    bool isCreated() const { return _created; }
    void initializeNow();
    void invalidate(const QString& flag = INVALIDATION_FLAG_ALL);
    bool isInvalid(const QString& flag = {}) const;
    void validate();

    // -- size
    double width() const override { return _actualWidth; }
    double height() const override { return _actualHeight; }
    void setWidth(double value) override;
    void setHeight(double value) override;
    void setSize(double width, double height);
    std::optional<double> explicitWidth() const { return _explicitWidth; }
    std::optional<double> explicitHeight() const { return _explicitHeight; }
    void clearExplicitWidth();
    void clearExplicitHeight();
    double minWidth() const { return _minWidth; }
    double minHeight() const { return _minHeight; }
    double maxWidth() const { return _maxWidth; }
    double maxHeight() const { return _maxHeight; }
    void setMinWidth(double value);
    void setMinHeight(double value);
    void setMaxWidth(double value);
    void setMaxHeight(double value);
    // The size on the parent, with the scale.
    double scaledWidth() const { return _actualWidth * std::abs(scaleX()); }
    double scaledHeight() const { return _actualHeight * std::abs(scaleY()); }

    // A touch area at least this large, centred on the control, in its own coordinates.
    double minTouchWidth() const { return _minTouchWidth; }
    double minTouchHeight() const { return _minTouchHeight; }
    void setMinTouchWidth(double value);
    void setMinTouchHeight(double value);

    // -- padding
    double paddingTop() const { return _paddingTop; }
    double paddingRight() const { return _paddingRight; }
    double paddingBottom() const { return _paddingBottom; }
    double paddingLeft() const { return _paddingLeft; }
    void setPaddingTop(double value);
    void setPaddingRight(double value);
    void setPaddingBottom(double value);
    void setPaddingLeft(double value);
    void setPadding(double all);

    // -- state
    bool isEnabled() const { return _enabled; }
    virtual void setIsEnabled(bool value);

    // -- styles
    StyleNameList& styleNameList() { return _styleNames; }
    const StyleNameList& styleNameList() const { return _styleNames; }
    // "set as the only style name"
    void setStyleName(const QString& name) { _styleNames.setOnly(name); }
    // An explicit provider; nullptr opts the control out of the theme.
    void setStyleProvider(std::shared_ptr<IStyleProvider> provider);
    // Back to the provider of the theme in force.
    void useThemeStyleProvider();
    std::shared_ptr<IStyleProvider> styleProvider() const;

    // -- layout data, read by the parent's layout
    const std::shared_ptr<ILayoutData>& layoutData() const { return _layoutData; }
    void setLayoutData(std::shared_ptr<ILayoutData> data);

    DisplayObject* hitTest(const QPointF& localPoint) override;
    void render(display::Painter& painter) override;
    void prepareFrame() override { validate(); }
    QRectF localBounds() const override;
    // The control's own rectangle together with its children's bounds.
    QRectF getBounds(const display::DisplayObject* targetSpace) const override;
    void dispose() override;

protected:
    // The control's own set-up, once, before its styles.
    virtual void initialize() { }
    // Brings what is shown up to date with the invalid flags.
    virtual void draw() { }
    // Runs at the start of every validation, before the flags are read: a chance to notice
    // changes that raised no invalidation (a child's scale tweened, for instance).
    virtual void checkForChanges() { }

    // Applies the explicit size, or else the measured one, within the bounds. Returns true when
    // the size changed (and raises RESIZE).
    bool saveMeasurements(double width, double height, double minWidth = 0, double minHeight = 0);
    // Whether the control has to measure its width (or height): true while none was set explicitly.
    bool needsWidth() const { return !_explicitWidth.has_value(); }
    bool needsHeight() const { return !_explicitHeight.has_value(); }
    void setInvalidationFlag(const QString& flag) { _flags.insert(flag); }
    // Puts wanted in the place of current (a skin or background) at the child index given.
    // Returns true when it changed.
    bool replaceChild(display::DisplayObjectPtr& current, const display::DisplayObjectPtr& wanted, int index = 0);
    // Stretches a skin over the control's own rectangle.
    void stretchOver(display::DisplayObject* skin) const;
    // Whether a touch anywhere in the control's own rectangle hits it, children or not.
    void setHitsOwnBounds(bool value) { _hitsOwnBounds = value; }

private:
    void applyStyles();
    void onStyleNamesChanged();

    bool _initialized = false;
    bool _created = false;
    bool _validating = false;
    bool _allInvalid = true;
    QSet<QString> _flags;
    // Changes made while draw() runs count for the next validation.
    QSet<QString> _delayedFlags;
    bool _delayedAll = false;

    std::optional<double> _explicitWidth;
    std::optional<double> _explicitHeight;
    double _actualWidth = 0;
    double _actualHeight = 0;
    double _minWidth = 0;
    double _minHeight = 0;
    double _maxWidth = std::numeric_limits<double>::infinity();
    double _maxHeight = std::numeric_limits<double>::infinity();
    double _minTouchWidth = 0;
    double _minTouchHeight = 0;
    bool _hitsOwnBounds = false;

    double _paddingTop = 0;
    double _paddingRight = 0;
    double _paddingBottom = 0;
    double _paddingLeft = 0;

    bool _enabled = true;

    StyleNameList _styleNames;
    bool _explicitProvider = false;
    std::shared_ptr<IStyleProvider> _styleProvider;
    std::shared_ptr<ILayoutData> _layoutData;
};

using ControlPtr = std::shared_ptr<Control>;

} // namespace platform::ui
