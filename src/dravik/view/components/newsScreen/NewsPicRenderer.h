#pragma once

#include "dravik/view/components/CachedImageLoader.h"
#include "dravik/view/components/Preloader.h"
#include "platform/animation/Animatable.h"
#include "platform/ui/ListItemRenderer.h"

#include <optional>

namespace dravik {

// One page of the news screen's picture strip: a picture entry at the size the stage width asks
// for, as wide as the stage, with a spinner while it loads. It reports the height at which its
// picture fills the stage width (SIZE_CHANGED, bubbling, the height as data): at once when the
// entry gives the picture's size, and 0.5 s after the picture has come. A page keeps the last
// height it computed for every later entry.
class NewsPicRenderer : public platform::ui::LayoutGroupListItemRenderer {
public:
    static inline const QString SIZE_CHANGED = QStringLiteral("NewsPicRenderer_SIZE_CHANGED");
    static constexpr double REPORT_DELAY = 0.5;

    NewsPicRenderer();
    ~NewsPicRenderer() override;

    const CachedImageLoaderPtr& picture() const { return _picture; }
    bool hasSpinner() const { return _spinner != nullptr; }
    const std::optional<double>& rememberedHeight() const { return _height; }

    void dispose() override;

protected:
    void draw() override;
    void itemLost() override;

private:
    void showEntry();
    void clearEntry();
    void report(double height);

    CachedImageLoaderPtr _picture;
    PreloaderPtr _spinner;
    std::optional<double> _height;
    const void* _shownEntry = nullptr;
    platform::animation::AnimationHandle _delayedReport;
};

} // namespace dravik
