#include "CardFixture.h"

#include "platform/runtime/DeviceProfile.h"
#include "platform/ui/LinearLayout.h"
#include "support/StandinHttp.h"

#include <QJsonArray>
#include <QJsonObject>

namespace itemcard_test {

using namespace platform;

namespace {
test::OffscreenStage stageFor(const QString& device, std::optional<QSize> size)
{
    return size ? test::OffscreenStage(size->width(), size->height()) : test::OffscreenStage::forDevice(device);
}
}

CardStage::CardStage(StandinFixture& shop)
    : standin(shop)
    , screen(stageFor(QStringLiteral("androidphone"), {}))
    , touch(screen.stage(), 1.0 / 60)
{
    setUp(QStringLiteral("androidphone"));
}

CardStage::CardStage(const QString& device, std::optional<QSize> size)
    : _ownStandin(std::make_unique<StandinFixture>())
    , standin(*_ownStandin)
    , screen(stageFor(device, size))
    , touch(screen.stage(), 1.0 / 60)
{
    setUp(device);
}

void CardStage::setUp(const QString& device)
{
    const auto profile = *runtime::DeviceProfile::byName(device);
    dravik::ThemeEnvironment env;
    env.deviceDpi = profile.dpi;
    env.isTablet = profile.tablet;
    env.runtimeVersion = profile.version;
    env.stage = screen.stage();
    theme = std::make_unique<dravik::DravikTheme>(env);
    previousAnimator = animation::Animator::setShared(std::make_shared<animation::Animator>(clock));
    dravik::ItemRenderer::HINT_ARROW = false;
    // The texture cache is shared by the whole process; emptying it here and in the destructor
    // keeps one test's pictures from serving the next.
    dravik::TextureCache::shared().clear();
}

CardStage::~CardStage()
{
    screen.stage()->removeChildren(true);
    dravik::TextureCache::shared().clear();
    animation::Animator::setShared(previousAnimator);
}

dravik::ItemVOList CardStage::fetchItems(int limit)
{
    const auto reply = standinHttp("GET",
        standin.restBaseUrl() + QStringLiteral("items?v=2&user_id=u1&skip=0&limit=%1").arg(limit));
    // Kept as raw JSON because itemWith() edits a record before an ItemVO is made from it.
    records = reply.json().object().value(QStringLiteral("items")).toArray();
    dravik::ItemVOList items;
    for (const auto& record : records)
        items.append(std::make_shared<dravik::ItemVO>(record));
    return items;
}

dravik::ItemVOPtr CardStage::itemWith(const QJsonObject& changes, int index)
{
    // Fetches only when nothing is held yet, so an earlier fetchItems() with a small limit also
    // limits which index is usable.
    if (records.isEmpty())
        fetchItems();
    // A copy: the changes never reach the kept records, and each call starts from the fetched
    // fields.
    QJsonObject record = records.at(index).toObject();
    for (auto it = changes.begin(); it != changes.end(); ++it)
        record.insert(it.key(), it.value());
    return std::make_shared<dravik::ItemVO>(record);
}

std::shared_ptr<ui::List> CardStage::showList(const dravik::ItemVOList& items)
{
    list = std::make_shared<ui::List>();
    list->setItemRendererFactory([] { return std::make_shared<dravik::ItemRenderer>(); });
    auto layout = std::make_shared<ui::HorizontalLayout>();
    layout->setVerticalAlign(ui::VerticalAlign::Justify);
    layout->setUseVirtualLayout(true);
    list->setLayout(layout);
    list->setSnapToPages(true);
    list->setHorizontalScrollPolicy(ui::Scroller::ScrollPolicy::Auto);
    list->setVerticalScrollPolicy(ui::Scroller::ScrollPolicy::Off);
    list->setScrollBarDisplayMode(ui::Scroller::ScrollBarDisplayMode::None);
    list->setSize(screen.width(), screen.height());
    std::vector<ui::ListItem> rows;
    for (const auto& item : items)
        rows.push_back(ui::ListItem::of(item));
    list->setDataProvider(std::make_shared<ui::ListCollection>(rows));
    screen.stage()->addChild(list);
    frames(2);
    return list;
}

dravik::ItemRendererPtr CardStage::showCard(const dravik::ItemVOPtr& item)
{
    // The comma operator finishes showList() before cardAt(0) looks for the renderer. A null item
    // shows an empty list.
    return showList(item ? dravik::ItemVOList { item } : dravik::ItemVOList {}), cardAt(0);
}

dravik::ItemRendererPtr CardStage::cardAt(int index) const
{
    if (!list)
        return nullptr;
    // Only active renderers are searched; with the virtual layout, an item far off the page may
    // have no card, which gives null.
    for (const auto& r : list->activeRenderers())
        if (auto card = std::dynamic_pointer_cast<dravik::ItemRenderer>(r); card && card->index() == index)
            return card;
    return nullptr;
}

void CardStage::frames(int count)
{
    for (int i = 0; i < count; ++i) {
        screen.advanceFrames(1);
        screen.render();
    }
}

bool CardStage::waitForPictures(const std::function<bool()>& done)
{
    // Each check draws one frame first, without advancing the manual clock, so animations stand
    // still while pictures load.
    return standinWaitUntil([&] {
        frames(1);
        return done();
    });
}

void CardStage::run(double ms)
{
    // The division truncates and one frame is added, so at least the asked time passes and even
    // run(0) advances one frame.
    const int count = static_cast<int>(ms / animation::ManualClock::FrameMs) + 1;
    for (int i = 0; i < count; ++i) {
        clock->advance(animation::ManualClock::FrameMs);
        frames(1);
    }
}

QPointF CardStage::centreOf(const display::DisplayObject& object)
{
    const QRectF r = object.getBounds(nullptr);
    return r.center();
}

} // namespace itemcard_test
