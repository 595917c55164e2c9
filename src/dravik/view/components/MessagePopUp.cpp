/*
 * Builds a titled message panel in two stages. The constructor makes the title and message and
 * addButton() only queues buttons; initialize() then sizes the panel from the stage and anchors
 * everything. The title and message chain down from the top while the buttons chain up from the
 * bottom. close() ends it, whether or not the pop-up manager holds it.
 */
#include "dravik/view/components/MessagePopUp.h"

#include "dravik/theme/DravikTheme.h"

#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"
#include "platform/ui/PopUpManager.h"

namespace dravik {

using namespace platform;
using ui::AnchorLayoutData;

MessagePopUp::MessagePopUp(const QString& title, const QString& message)
{
    _title = std::make_shared<ui::Label>();
    _title->setStyleName(QStringLiteral("CENTERED_LABEL_STYLE_NAME"));
    _title->setText(title);
    _message = std::make_shared<ui::TextBlockTextRenderer>();
    _message->setStyleName(QStringLiteral("CENTERED_TEXT_STYLE_NAME"));
    _message->setText(message);
}

// The button gets its layout data and parent in initialize(), so it has to be added before that
// runs, as from a derived constructor.
ui::ButtonPtr MessagePopUp::addButton(const QString& label)
{
    auto button = std::make_shared<ui::Button>();
    button->setLabel(label);
    _buttons.push_back(button);
    return button;
}

void MessagePopUp::initialize()
{
    PopUpBase::initialize();
    setLayout(std::make_shared<ui::AnchorLayout>());
    setBackgroundSkin(std::make_shared<display::Quad>(100, 100, ThemeColors::POPUP_BG_COLOR));
    // Off the stage, the panel keeps the size it already has.
    auto* st = stage();
    const double w = st ? st->stageWidth() * 0.9 : width();
    const double h = st ? st->stageHeight() * 0.9 : height();
    setSize(w, h);
    const double side = 0.1 * w;

    _title->setLayoutData(std::make_shared<AnchorLayoutData>(0.1 * h, side, std::nullopt, side));
    addChild(_title);
    auto below = std::make_shared<AnchorLayoutData>(0.1 * h, side, std::nullopt, side);
    below->setTopAnchorDisplayObject(_title);
    _message->setLayoutData(below);
    addChild(_message);

    // With a stage 1000 high, h is 900 and each gap 90: the first button sits 90 above the panel's
    // bottom edge, the next 90 above the first.
    display::DisplayObjectPtr under;
    for (const auto& button : _buttons) {
        auto data = std::make_shared<AnchorLayoutData>(std::nullopt, side, 0.1 * h, side);
        if (under)
            data->setBottomAnchorDisplayObject(under);
        button->setLayoutData(data);
        addChild(button);
        under = button;
    }
}

void MessagePopUp::close()
{
    // Keeps the object alive until the call ends, as removal may drop the last other reference.
    auto self = shared_from_this();
    if (ui::PopUpManager::isPopUp(this))
        ui::PopUpManager::removePopUp(self, true);
    else
        removeFromParent(true);
}

} // namespace dravik
