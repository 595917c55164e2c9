#include "platform/ui/NativeOverlay.h"

namespace platform::ui {

namespace {
struct State {
    QPointer<QWidget> host;
    NativeOverlay::StageToWidget mapping;
    double scale = 1.0;
};
State& state()
{
    static State s;
    return s;
}
}

void NativeOverlay::install(QWidget* host, StageToWidget mapping, double pixelsPerStageUnit)
{
    state() = State { host, std::move(mapping), pixelsPerStageUnit > 0 ? pixelsPerStageUnit : 1.0 };
}

void NativeOverlay::uninstall(QWidget* host)
{
    if (state().host == host)
        state() = State {};
}

QWidget* NativeOverlay::host()
{
    return state().host;
}

QPointF NativeOverlay::toWidget(const QPointF& stagePoint)
{
    const State& s = state();
    return s.mapping ? s.mapping(stagePoint) : stagePoint * s.scale;
}

double NativeOverlay::scale()
{
    return state().scale;
}

} // namespace platform::ui
