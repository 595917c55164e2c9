/*
 * Builds and lays out a message box whose setters store values and invalidate, leaving the layout
 * to draw(). That pass creates missing children, rebuilds the buttons when their labels were set,
 * measures everything, saves the measurements and then places header, message and button row in
 * the resulting size. A triggered button reaches close() with its index, which dispatches the
 * close event first and removes the alert afterwards.
 */
#include "platform/ui/Alert.h"

#include "platform/ui/Layout.h"
#include "platform/ui/ToolkitGlobals.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace li = layout_items;

Alert::Alert() = default;
Alert::~Alert() = default;

std::shared_ptr<Alert> Alert::show(const QString& message, const QString& title, const QStringList& buttons,
                                   bool isModal, bool isCentered, PopUpManager::OverlayFactory overlayFactory)
{
    auto alert = std::make_shared<Alert>();
    alert->setMessage(message);
    alert->setTitle(title);
    alert->setButtonLabels(buttons);
    PopUpManager::addPopUp(alert, isModal, isCentered, std::move(overlayFactory));
    return alert;
}

void Alert::setMessage(const QString& message)
{
    _message = message;
    invalidate(INVALIDATION_FLAG_DATA);
}

void Alert::setTitle(const QString& title)
{
    _title = title;
    invalidate(INVALIDATION_FLAG_DATA);
}

void Alert::setButtonLabels(const QStringList& labels)
{
    _buttonLabels = labels;
    // The buttons are replaced in the next draw(), so buttons() still returns the old ones until
    // then.
    _buttonsDirty = true;
    invalidate(INVALIDATION_FLAG_DATA);
}

void Alert::setHeaderVisible(std::optional<bool> visible)
{
    _headerVisible = visible;
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void Alert::setHeaderFactory(HeaderFactory factory)
{
    _headerFactory = std::move(factory);
    // With the old header gone, draw() finds none and asks the new factory for one.
    if (_header) {
        removeChild(_header, true);
        _header.reset();
    }
    invalidate(INVALIDATION_FLAG_STYLES);
}

void Alert::setBackgroundSkin(display::DisplayObjectPtr skin)
{
    _background = std::move(skin);
    invalidate(INVALIDATION_FLAG_SKIN);
}

void Alert::setButtonGroupPadding(double padding)
{
    _buttonGroupPadding = padding;
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void Alert::setButtonGroupGap(double gap)
{
    _buttonGroupGap = gap;
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void Alert::close(int buttonIndex)
{
    if (_closed)
        return;
    // Set before the event goes out, so a listener that calls close() again returns at once and
    // the event is dispatched a single time.
    _closed = true;
    // An index outside the labels, such as -1, gives an empty label, while the event still carries
    // the index as passed.
    const QString label = buttonIndex >= 0 && buttonIndex < _buttonLabels.size() ? _buttonLabels[buttonIndex] : QString();
    // Keep the alert alive through its listeners and the removal.
    auto self = shared_from_this();
    dispatchEvent(std::make_shared<AlertCloseEvent>(buttonIndex, label));
    if (PopUpManager::isPopUp(this))
        PopUpManager::removePopUp(self, true);
    else
        removeFromParent(true);
}

void Alert::rebuildButtons()
{
    for (const auto& b : _buttons)
        removeChild(b, true);
    _buttons.clear();
    // The listeners hold the alert weakly: a strong pointer would form a cycle from alert to
    // button to listener and back, and the alert would never be freed.
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    for (int i = 0; i < _buttonLabels.size(); ++i) {
        auto b = std::make_shared<Button>();
        b->setLabel(_buttonLabels[i]);
        b->addEventListener(display::Event::TRIGGERED, [weak, i](const mvc::EventPtr&) {
            if (auto self = std::dynamic_pointer_cast<Alert>(weak.lock()))
                self->close(i);
        });
        addChild(b);
        _buttons.push_back(b);
    }
    _buttonsDirty = false;
}

void Alert::draw()
{
    replaceChild(_currentBackground, _background);
    // A factory that is unset or returns null falls back to a plain Header, so the code below can
    // use _header without a test.
    if (!_header) {
        _header = _headerFactory ? _headerFactory() : nullptr;
        if (!_header)
            _header = std::make_shared<Header>();
        addChild(_header);
    }
    if (!_messageRenderer) {
        _messageRenderer = ToolkitGlobals::createTextRenderer();
        _messageRenderer->initializeNow();
        addChild(_messageRenderer);
    }
    if (_buttonsDirty)
        rebuildButtons();

    const bool showHeader = _headerVisible.value_or(!_title.isEmpty());
    _header->setVisible(showHeader);
    _header->setTitle(_title);
    _messageRenderer->setText(_message);

    const double padH = paddingLeft() + paddingRight();
    // The message is limited to the explicit width, or else the maximum, less the side padding. An
    // infinite limit is not passed on.
    const double limitW = explicitWidth() ? *explicitWidth() : maxWidth();
    if (std::isfinite(limitW))
        _messageRenderer->setMaxWidth(std::max(0.0, limitW - padH));
    _messageRenderer->validate();
    for (const auto& b : _buttons)
        b->validate();
    double buttonsW = 0;
    double buttonsH = 0;
    for (const auto& b : _buttons) {
        buttonsW += b->width();
        buttonsH = std::max(buttonsH, b->height());
    }
    // Three buttons of 80 with gap 10 and padding 5 need 240 + 20 + 10 = 270. The cast to int
    // comes before the subtraction because an unsigned 0 - 1 would wrap to a huge count.
    buttonsW += std::max<int>(0, static_cast<int>(_buttons.size()) - 1) * _buttonGroupGap + 2 * _buttonGroupPadding;
    const double buttonRowH = _buttons.empty() ? 0 : buttonsH + 2 * _buttonGroupPadding;
    if (showHeader)
        _header->validate();
    const double headerW = showHeader ? _header->width() : 0;
    const double headerH = showHeader ? _header->height() : 0;
    const double measuredW = std::max({ _messageRenderer->width() + padH, buttonsW, headerW });
    const double measuredH = headerH + paddingTop() + _messageRenderer->height() + paddingBottom() + buttonRowH;
    // Must come before width() and height() are read below, since the placement works with the
    // final size and not the measured one.
    saveMeasurements(measuredW, measuredH);

    const double w = width();
    if (showHeader) {
        _header->setWidth(w);
        _header->validate();
        _header->setPosition(0, 0);
    }
    _messageRenderer->setPosition(paddingLeft() + std::max(0.0, (w - padH - _messageRenderer->width()) / 2),
                                  headerH + paddingTop());
    // Buttons share the row equally.
    if (!_buttons.empty()) {
        // With w 300, padding 5, gap 10 and three buttons, the inner row is 300 - 10 - 20 = 270,
        // so each is 90 wide and they start at 5, 105 and 205.
        const double rowInner = w - 2 * _buttonGroupPadding - (_buttons.size() - 1) * _buttonGroupGap;
        const double each = rowInner / static_cast<double>(_buttons.size());
        double x = _buttonGroupPadding;
        const double y = height() - buttonRowH + _buttonGroupPadding;
        for (const auto& b : _buttons) {
            b->setWidth(each);
            b->validate();
            b->setPosition(x, y);
            x += each + _buttonGroupGap;
        }
    }
    stretchOver(_currentBackground.get());
    setClipRect(QRectF(0, 0, w, height()));
}

} // namespace platform::ui
