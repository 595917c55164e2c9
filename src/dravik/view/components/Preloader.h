#pragma once

#include "platform/animation/FrameAnimation.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"

namespace dravik {

// The busy spinner: the preloader atlas's "frame_" pictures turning under a small diamond. It
// animates while it is on the stage and shown, and again each time it comes back to it.
class Preloader : public platform::ui::Button {
    PARVEL_STYLE_SLOT(Preloader)
public:
    static inline const QString DIAMOND = QStringLiteral("DIAMOND");

    Preloader();
    ~Preloader() override;

    bool isAnimating() const { return _spinner && _spinner->isPlaying(); }
    const std::shared_ptr<platform::animation::FrameAnimation>& spinner() const { return _spinner; }
    const platform::ui::ImageLoaderPtr& diamond() const { return _diamond; }

protected:
    void initialize() override;

private:
    void start();
    void stop();
    // It and every parent are visible.
    bool isShown() const;

    std::shared_ptr<platform::animation::FrameAnimation> _spinner;
    platform::ui::ImageLoaderPtr _diamond;
    platform::mvc::ListenerId _frameListener = 0;
    platform::mvc::ListenerId _removedListener = 0;
    platform::mvc::ListenerId _addedListener = 0;
};

using PreloaderPtr = std::shared_ptr<Preloader>;

} // namespace dravik
