/*
 * Turns a JSON document of questions and answers into nested columns of labels on a page that
 * scrolls vertically. The screen makes one block per object in "blocks"; a block keeps its JSON
 * and builds its labels and lists from it when it is initialized. Malformed JSON is skipped or
 * read as empty rather than reported. The spinner added at initialization stays until the first
 * document arrives.
 */
#include "dravik/view/components/faqScreen/FAQScreen.h"

#include "dravik/theme/DravikTheme.h"
#include "platform/display/Stage.h"
#include "dravik/view/components/homescreen/CentredSpinner.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"
#include "platform/ui/LinearLayout.h"

namespace dravik {

using namespace platform;

namespace {

std::shared_ptr<ui::VerticalLayout> column()
{
    auto layout = std::make_shared<ui::VerticalLayout>();
    layout->setHorizontalAlign(ui::HorizontalAlign::Justify);
    return layout;
}

ui::LabelPtr line(const QString& text, const QString& style)
{
    auto label = std::make_shared<ui::Label>();
    label->setStyleName(style);
    label->setText(text);
    return label;
}

// Walks the children depth first, so texts come out in display order. The label test comes before
// the container test, so a label's own children are not searched.
void collectTexts(const display::DisplayObjectContainer& container, QStringList& out)
{
    for (const auto& child : container.children()) {
        if (auto label = std::dynamic_pointer_cast<ui::Label>(child))
            out << label->text();
        else if (auto group = std::dynamic_pointer_cast<display::DisplayObjectContainer>(child))
            collectTexts(*group, out);
    }
}

} // namespace

FAQScreenListBlock::FAQScreenListBlock()
{
    setLayout(column());
}

void FAQScreenListBlock::setTitle(const QString& titleText)
{
    // Index 0 keeps the title above the entries, whichever of the two setters runs first.
    addChildAt(line(titleText, DravikTheme::FAQ_TEXT_STYLE_NAME), 0);
}

void FAQScreenListBlock::setElements(const QJsonArray& elements)
{
    for (const QJsonValue entry : elements)
        addChild(line(QStringLiteral("- ") + entry.toString(), DravikTheme::FAQ_TEXT_STYLE_NAME));
}

FAQScreenBlock::FAQScreenBlock(QJsonObject blockData)
    : _blockData(std::move(blockData))
{
    setLayout(column());
}

void FAQScreenBlock::initialize()
{
    setBlockData(_blockData);
}

void FAQScreenBlock::setBlockData(const QJsonObject& data)
{
    _blockData = data;
    // A missing "content", or one that is not an array, reads as an empty array and adds nothing.
    for (const QJsonValue value : data.value(QLatin1String("content")).toArray()) {
        const QJsonObject element = value.toObject();
        const QString style = element.value(QLatin1String("style")).toString();
        const QJsonValue content = element.value(QLatin1String("data"));
        if (style == QLatin1String("list")) {
            const QJsonValue title = element.value(QLatin1String("title"));
            // A list may lack a title: toString() then gives an empty string and the title line is
            // blank. A title that is present but null or a number drops the whole list.
            if (!content.isArray() || !(title.isString() || title.isUndefined()))
                continue;
            auto list = std::make_shared<FAQScreenListBlock>();
            list->setTitle(title.toString());
            list->setElements(content.toArray());
            addChild(list);
            continue;
        }
        if (!content.isString())
            continue;
        if (style == QLatin1String("title"))
            addChild(line(content.toString().toUpper(), DravikTheme::FAQ_TITLE_STYLE_NAME));
        else if (style == QLatin1String("subtitle"))
            addChild(line(content.toString(), DravikTheme::FAQ_SUBTITLE_STYLE_NAME));
        else if (style == QLatin1String("text"))
            addChild(line(content.toString(), DravikTheme::FAQ_TEXT_STYLE_NAME));
    }
}

FAQScreen::FAQScreen()
{
    setLayout(std::make_shared<ui::AnchorLayout>());
    _scroller = std::make_shared<ui::ScrollContainer>();
    _scroller->setVerticalScrollPolicy(ui::Scroller::ScrollPolicy::On);
    _scroller->setHorizontalScrollPolicy(ui::Scroller::ScrollPolicy::Off);
    _scroller->setScrollBarDisplayMode(ui::Scroller::ScrollBarDisplayMode::None);
    _scroller->setLayout(column());
    // Zero offsets on all four sides pin the scroller to the screen's edges.
    _scroller->setLayoutData(std::make_shared<ui::AnchorLayoutData>(0, 0, 0, 0));
}

void FAQScreen::initialize()
{
    addChild(_scroller);
    _spinner = makeCentredSpinner();
    addChild(_spinner);
}

void FAQScreen::setData(const QJsonObject& data)
{
    // The spinner must exist before it can be removed: were initialize() to run after this, it
    // would add one over the loaded page.
    initializeNow();
    if (_spinner) {
        _spinner->removeFromParent(true);
        _spinner.reset();
    }
    _scroller->removeChildren(true);
    for (const QJsonValue block : data.value(QLatin1String("blocks")).toArray())
        if (block.isObject())
            _scroller->addChild(std::make_shared<FAQScreenBlock>(block.toObject()));
}

QStringList FAQScreen::texts() const
{
    QStringList out;
    // The cast is only there to reach content(); collectTexts() takes the container as const.
    collectTexts(const_cast<ui::ScrollContainer&>(*_scroller).content(), out);
    return out;
}

} // namespace dravik
