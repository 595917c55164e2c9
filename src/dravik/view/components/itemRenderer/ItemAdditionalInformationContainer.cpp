/*
 * Builds the details panel as a column of anchored blocks, each hanging from the one above, with
 * rules between them. The constructors fix the layout and the static texts once. After that
 * setItem() changes the texts and, for an item without a description, takes the description and
 * the second rule out of the chain. The panel keeps its blocks as members, so they outlive their
 * removal and can be put back for a later item.
 */
#include "dravik/view/components/itemRenderer/ItemAdditionalInformationContainer.h"

#include "dravik/theme/DravikTheme.h"
#include "platform/display/Quad.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"

#include <cmath>

namespace dravik {

using platform::ui::AnchorLayoutData;

namespace {

std::shared_ptr<platform::display::Quad> solid(quint32 color)
{
    return std::make_shared<platform::display::Quad>(10, 10, color);
}

// Full width inside side margins.
std::shared_ptr<AnchorLayoutData> spanning(double side)
{
    auto data = std::make_shared<AnchorLayoutData>();
    data->setLeft(side);
    data->setRight(side);
    return data;
}

// The top value is the gap to the anchor's lower edge, not a distance from the container's own
// top.
std::shared_ptr<AnchorLayoutData> below(
    double side, double top, const std::shared_ptr<platform::display::DisplayObject>& anchor)
{
    auto data = spanning(side);
    data->setTop(top);
    data->setTopAnchorDisplayObject(anchor);
    return data;
}

// The full percent width ties the text to its container's width, on which its wrapping and
// therefore its height depend.
platform::ui::TextRendererPtr textBlock(const QString& style)
{
    auto text = std::make_shared<platform::ui::TextBlockTextRenderer>();
    text->setStyleName(style);
    auto data = std::make_shared<AnchorLayoutData>();
    data->setLeft(0);
    data->setTop(0);
    data->setPercentWidth(100);
    text->setLayoutData(data);
    return text;
}

}

Separator::Separator()
{
    setBackgroundSkin(solid(COLOR));
    setHeight(1);
}

DescriptionContainer::DescriptionContainer()
    : _text(textBlock(ITEM_INFO_DESCRIPTION))
{
    setLayout(std::make_shared<platform::ui::AnchorLayout>());
    addChild(_text);
}

void DescriptionContainer::setItem(const ItemVOPtr& item)
{
    _text->setText(item ? item->description() : QString());
}

// The second pass runs at most once per draw: only without an explicit height, and only when the
// container's height is more than 0.5 away from the text's lower edge. The tolerance keeps small
// rounding differences from costing a layout pass.
void DescriptionContainer::draw()
{
    LayoutGroup::draw();
    // The layout measures the text before it gives it the container's width: a text last wrapped
    // at another width (a card that showed no description, recycled) is measured at that width's
    // height. Once wrapped at this width, the container is measured again.
    if (!explicitHeight() && std::abs(height() - (_text->y() + _text->height())) > 0.5)
        LayoutGroup::draw();
}

ItemCodeContainer::ItemCodeContainer()
    : _text(textBlock(ITEM_INFO_CODE))
{
    setLayout(std::make_shared<platform::ui::AnchorLayout>());
    addChild(_text);
}

void ItemCodeContainer::setItem(const ItemVOPtr& item)
{
    _text->setText(item ? item->itemCode() : QString());
}

CertifiedLabelContainer::CertifiedLabelContainer()
{
    setLayout(std::make_shared<platform::ui::AnchorLayout>());

    auto heading = std::make_shared<platform::ui::Label>();
    heading->setStyleName(ITEM_INFO_CERTIFIED_LABEL);
    heading->setText(QStringLiteral("SAFETY GUARANTEE"));
    auto headingData = std::make_shared<AnchorLayoutData>();
    headingData->setTop(20);
    headingData->setHorizontalCenter(0);
    heading->setLayoutData(headingData);
    addChild(heading);

    // The order matters: the first two entries form the upper row, and each later one hangs below
    // the entry two places before it, so both must be on the same side.
    const struct {
        const QString& style;
        const char* label;
        bool right;
    } guarantees[] = {
        { ITEM_INFO_CERTIFIED_ICON, "100% IGI certified", false },
        { ITEM_INFO_SHIPPING_ICON, "Free secured shipping", true },
        { ITEM_INFO_EXCHANGE_ICON, "Lifetime exchange", false },
        { ITEM_INFO_MONEY_BACK_ICON, "Easy\nreturns", true },
    };
    for (size_t i = 0; i < std::size(guarantees); ++i) {
        const auto& g = guarantees[i];
        auto icon = std::make_shared<platform::ui::Button>();
        icon->setStyleName(g.style);
        icon->setLabel(QString::fromUtf8(g.label));
        auto data = std::make_shared<AnchorLayoutData>();
        if (g.right)
            data->setRight(0);
        else
            data->setLeft(0);
        // Icon 2 hangs below icon 0 and icon 3 below icon 1, so each column follows the heights of
        // its own icons.
        if (i < 2) {
            data->setTop(70);
        } else {
            data->setTop(0);
            data->setTopAnchorDisplayObject(_icons[i - 2]);
        }
        icon->setLayoutData(data);
        addChild(icon);
        // Stored in table order, since later rounds look up the icon above by index and the
        // footnote takes the last one.
        _icons.push_back(icon);
    }

    auto footnote = std::make_shared<platform::ui::Label>();
    footnote->setStyleName(ITEM_INFO_FOOTNOTE_LABEL);
    footnote->setText(QStringLiteral("Shipping charges may apply outside India"));
    auto footData = std::make_shared<AnchorLayoutData>();
    footData->setTop(5);
    // The last icon is the lower right one, so the footnote keeps its gap of 5 from that column.
    footData->setTopAnchorDisplayObject(_icons.back());
    footData->setHorizontalCenter(0);
    footnote->setLayoutData(footData);
    addChild(footnote);
}

ItemAdditionalInformationContainer::ItemAdditionalInformationContainer()
    : _first(std::make_shared<Separator>())
    , _description(std::make_shared<DescriptionContainer>())
    , _second(std::make_shared<Separator>())
    , _code(std::make_shared<ItemCodeContainer>())
    , _third(std::make_shared<Separator>())
    , _certified(std::make_shared<CertifiedLabelContainer>())
{
    setLayout(std::make_shared<platform::ui::AnchorLayout>());
    setBackgroundSkin(solid(0xFFFFFF));
    // At a design scale of 0.5 this is 32, used both as the side margin and as the gap between
    // blocks.
    const double m = margin();

    auto firstData = spanning(m);
    firstData->setTop(0);
    _first->setLayoutData(firstData);
    addChild(_first);
    _description->setLayoutData(below(m, m, _first));
    addChild(_description);
    _second->setLayoutData(below(m, m, _description));
    addChild(_second);
    _code->setLayoutData(below(m, m, _second));
    addChild(_code);
    _third->setLayoutData(below(m, m, _code));
    addChild(_third);
    // The guarantees are set in twice as far as the other blocks: 64 from each side at a scale of
    // 0.5, with the usual 32 above.
    auto certifiedData = below(2 * m, m, _third);
    _certified->setLayoutData(certifiedData);
    addChild(_certified);
    // The free room under the guarantees, which the panel's measured height takes in.
    auto room = std::make_shared<platform::ui::Control>();
    // At a scale of 0.5 this adds a height of 100. The control is there for its height alone, so
    // it takes no touches.
    room->setSize(1, 200 * DravikTheme::designScaleFactor());
    room->setTouchable(false);
    auto roomData = std::make_shared<AnchorLayoutData>();
    roomData->setLeft(0);
    roomData->setTop(0);
    roomData->setTopAnchorDisplayObject(_certified);
    room->setLayoutData(roomData);
    addChild(room);
}

double ItemAdditionalInformationContainer::margin() const
{
    return 64 * DravikTheme::designScaleFactor();
}

void ItemAdditionalInformationContainer::setItem(const ItemVOPtr& item)
{
    _code->setItem(item);
    // The cast is unchecked: it holds because the constructor gave this block anchor data, and it
    // would break if the block were given another kind of layout data.
    auto codeData = std::static_pointer_cast<AnchorLayoutData>(_code->layoutData());
    if (!item || item->description().isEmpty()) {
        // The parent is checked because two items without a description may follow each other, and
        // the block is then already out.
        if (_description->parent() == this)
            removeChild(_description);
        if (_second->parent() == this)
            removeChild(_second);
        // The code block normally hangs from the second rule, which has just left the panel, so it
        // moves up to the first.
        codeData->setTopAnchorDisplayObject(_first);
        return;
    }
    // The description goes back right after the first rule, and before the second rule, whose
    // place is counted from it.
    if (_description->parent() != this)
        addChildAt(_description, getChildIndex(_first.get()) + 1);
    if (_second->parent() != this)
        addChildAt(_second, getChildIndex(_description.get()) + 1);
    // Undoes the move to the first rule that an earlier item without a description may have
    // caused.
    codeData->setTopAnchorDisplayObject(_second);
    _description->setItem(item);
}

bool ItemAdditionalInformationContainer::showsDescription() const
{
    // Read from the display tree rather than from a flag, so it cannot disagree with what
    // setItem() did.
    return _description->parent() == this;
}

int ItemAdditionalInformationContainer::separatorCount() const
{
    // Gives 3 with a description and 2 without; a detached rule is no longer a child and so is not
    // counted.
    int count = 0;
    for (const auto& child : children())
        if (dynamic_cast<const Separator*>(child.get()))
            ++count;
    return count;
}

} // namespace dravik
