#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Header.h"
#include "platform/ui/PopUpManager.h"

#include <functional>
#include <optional>
#include <vector>

namespace platform::ui {

// CLOSE from an alert: the button chosen (its index and label), or none when closed otherwise.
class AlertCloseEvent : public mvc::ClonedEvent<AlertCloseEvent, display::Event> {
public:
    AlertCloseEvent(int index, QString label)
        : ClonedEvent(display::Event::CLOSE)
        , buttonIndex(index)
        , buttonLabel(std::move(label))
    {
    }
    int buttonIndex;
    QString buttonLabel;
};

// A message with an optional title and a row of buttons, shown as a pop-up. A button closes it:
// CLOSE follows, and the alert leaves the pop-up manager with its overlay. It sizes itself to its
// content within its maximum size; its padding is the room around the message.
class Alert : public Control {
    PARVEL_STYLE_SLOT(Alert)
public:
    Alert();
    ~Alert() override;

    // Shows a new alert through the pop-up manager.
    static std::shared_ptr<Alert> show(const QString& message, const QString& title = {},
                                       const QStringList& buttons = { QStringLiteral("OK") }, bool isModal = true,
                                       bool isCentered = true, PopUpManager::OverlayFactory overlayFactory = {});

    const QString& message() const { return _message; }
    void setMessage(const QString& message);
    const QString& title() const { return _title; }
    void setTitle(const QString& title);
    const QStringList& buttonLabels() const { return _buttonLabels; }
    void setButtonLabels(const QStringList& labels);

    // Shown with a title unless set either way.
    void setHeaderVisible(std::optional<bool> visible);
    using HeaderFactory = std::function<HeaderPtr()>;
    void setHeaderFactory(HeaderFactory factory);
    const HeaderPtr& header() const { return _header; }
    const TextRendererPtr& messageRenderer() const { return _messageRenderer; }
    const std::vector<ButtonPtr>& buttons() const { return _buttons; }

    void setBackgroundSkin(display::DisplayObjectPtr skin);
    double buttonGroupPadding() const { return _buttonGroupPadding; }
    void setButtonGroupPadding(double padding);
    double buttonGroupGap() const { return _buttonGroupGap; }
    void setButtonGroupGap(double gap);

    // Closes as if the button of that index were chosen (-1: none).
    void close(int buttonIndex = -1);

protected:
    void draw() override;

private:
    void rebuildButtons();

    QString _message;
    QString _title;
    QStringList _buttonLabels { QStringLiteral("OK") };
    std::optional<bool> _headerVisible;
    HeaderFactory _headerFactory;
    HeaderPtr _header;
    TextRendererPtr _messageRenderer;
    std::vector<ButtonPtr> _buttons;
    bool _buttonsDirty = true;
    display::DisplayObjectPtr _background;
    display::DisplayObjectPtr _currentBackground;
    double _buttonGroupPadding = 0;
    double _buttonGroupGap = 0;
    bool _closed = false;
};

using AlertPtr = std::shared_ptr<Alert>;

} // namespace platform::ui
