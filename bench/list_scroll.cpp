// One scroll frame of a list of 10,000 items against one of a list of 20 items, in the same run:
// the long list may cost at most 1.2 times the short one, since only the renderers in view exist.
// Beside it, a redraw of labels whose text did not change must lay out no text at all.
#include "platform/display/Painter.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/ui/Label.h"
#include "platform/ui/List.h"
#include "platform/ui/TextRenderer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace platform;
using namespace platform::ui;

namespace {

constexpr int Width = 480;
constexpr int Height = 800;
constexpr double RowHeight = 80;

// A stage with one list of n rows, drawn into a picture like a display frame.
class ListScene {
public:
    explicit ListScene(int n)
        : _stage(std::make_shared<display::Stage>(Width, Height))
        , _list(std::make_shared<List>())
        , _image(Width, Height, QImage::Format_ARGB32_Premultiplied)
    {
        std::vector<ListItem> items;
        items.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            items.push_back(ListItem::fromMap({ { QStringLiteral("label"), QStringLiteral("Item %1").arg(i) } }));
        _list->setItemRendererInitializer([](Control& r) {
            auto& row = static_cast<Button&>(r);
            row.setHeight(RowHeight);
            row.setDefaultSkin(std::make_shared<display::Quad>(10, 10, 0xFFFFFF));
        });
        _list->setDataProvider(std::make_shared<ListCollection>(items));
        _list->setSize(Width, Height);
        _stage->addChild(_list);
        // The long list scrolls in its middle; both move by the same steps over the same span.
        _base = n > 1000 ? RowHeight * n / 2 : 0;
        _span = std::max(0.0, RowHeight * std::min(n, 20) - Height);
        frame();
    }

    void frame()
    {
        _offset += 7;
        if (_offset > _span)
            _offset = 0;
        _list->setVerticalScrollPosition(_base + _offset);
        QPainter qp(&_image);
        display::QPainterBackend painter(qp);
        _stage->drawFrame(painter);
    }

    int renderers() const { return _list->createdRendererCount(); }

private:
    std::shared_ptr<display::Stage> _stage;
    ListPtr _list;
    QImage _image;
    double _base = 0;
    double _span = 0;
    double _offset = 0;
};

void BM_ListScrollFrame(benchmark::State& state)
{
    ListScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state)
        scene.frame();
    state.counters["renderers"] = scene.renderers();
}
BENCHMARK(BM_ListScrollFrame)->Arg(20)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Both lists in one run, frames interleaved so that both see the same machine state.
void BM_ListScrollRatio(benchmark::State& state)
{
    ListScene small(20);
    ListScene large(10000);
    qint64 smallNs = 0;
    qint64 largeNs = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        small.frame();
        smallNs += t.nsecsElapsed();
        t.start();
        large.frame();
        largeNs += t.nsecsElapsed();
    }
    const double ratio = smallNs > 0 ? static_cast<double>(largeNs) / static_cast<double>(smallNs) : 0;
    state.counters["ratio"] = ratio;
    if (ratio > 1.2)
        state.SkipWithError("a frame of the 10,000-item list costs more than 1.2 times the 20-item one");
}
BENCHMARK(BM_ListScrollRatio)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Labels drawn again with the text they already had: no layout may run.
void BM_LabelRedrawUnchanged(benchmark::State& state)
{
    auto stage = std::make_shared<display::Stage>(Width, Height);
    std::vector<LabelPtr> labels;
    for (int i = 0; i < 40; ++i) {
        auto label = std::make_shared<Label>();
        label->setText(QStringLiteral("Label number %1 with some words to wrap").arg(i));
        label->setMaxWidth(Width);
        label->setY(i * 20);
        stage->addChild(label);
        labels.push_back(label);
    }
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    auto draw = [&] {
        QPainter qp(&image);
        display::QPainterBackend painter(qp);
        stage->drawFrame(painter);
    };
    draw();
    const long long before = TextRenderer::layoutCount();
    for (auto _ : state) {
        for (int i = 0; i < static_cast<int>(labels.size()); ++i)
            labels[static_cast<size_t>(i)]->setText(QStringLiteral("Label number %1 with some words to wrap").arg(i));
        draw();
    }
    const long long layouts = TextRenderer::layoutCount() - before;
    state.counters["layouts"] = static_cast<double>(layouts);
    if (layouts != 0)
        state.SkipWithError("labels with unchanged text were laid out again");
}
BENCHMARK(BM_LabelRedrawUnchanged)->Unit(benchmark::kMicrosecond);

} // namespace
