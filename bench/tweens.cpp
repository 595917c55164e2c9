// Advancing 500 running tweens by one display frame; the frame budget for this is 0.5 ms.
#include "platform/animation/Animator.h"
#include "platform/animation/DisplayProperties.h"
#include "platform/animation/Easing.h"
#include "platform/animation/ManualClock.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"

#include <benchmark/benchmark.h>

using namespace platform;
using namespace platform::animation;

static void BM_AdvanceRunningTweens(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const auto stage = std::make_shared<display::Stage>(1080, 1920);
    // The loop passes the time step to the animator itself, and this clock is never advanced here.
    Animator animator(std::make_shared<ManualClock>());
    // Handed out in turn by index, so 500 tweens make 125 of each curve and the figure is a mix of
    // all four.
    const std::vector<QEasingCurve> curves { easing::standard(), easing::easeInOut(), easing::cubicOut(),
        easing::backOut(1.5) };
    for (int i = 0; i < count; ++i) {
        auto quad = std::make_shared<display::Quad>(40, 40, 0x336699);
        stage->addChild(quad);
        // Long enough never to finish while measured.
        animator.tween(quad, 1.0e6)
            .to(props::x, 1000)
            .to(props::y, 1800)
            .to(props::alpha, 0)
            .easing(curves[i % curves.size()])
            .start();
    }
    for (auto _ : state) {
        // Just the tween step is timed; the stage holds the quads but is not drawn.
        animator.advanceTime(1.0 / 60);
        // Makes the compiler treat the written properties as used, since nothing here reads them
        // back.
        benchmark::ClobberMemory();
    }
    state.counters["tweens"] = animator.count();
}
BENCHMARK(BM_AdvanceRunningTweens)->Arg(500)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
