#include "dravik/theme/DravikTheme.h"

#include "dravik/view/components/Preloader.h"
#include "dravik/view/components/controls/CustomPreloader.h"

#include "platform/display/Quad.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/LayoutData.h"

namespace dravik {

using namespace platform;

namespace {
display::DisplayObjectPtr flat(quint32 color, double alpha = 1)
{
    auto quad = std::make_shared<display::Quad>(100, 100, color);
    quad->setAlpha(alpha);
    return quad;
}
}

// Named styles of the navigation shell and the shared controls.
void DravikTheme::initializeShellStyles()
{
    getStyleProviderForClass<CustomPreloader>().setDefault([](CustomPreloader& cover) {
        cover.setBackgroundSkin(flat(PRIMARY_BACKGROUND_COLOR));
        cover.setAutoSizeMode(ui::LayoutGroup::AutoSizeMode::Stage);
        cover.setLayout(std::make_shared<ui::AnchorLayout>());
        // Styles run again when the names change; the spinner is added once.
        for (int i = 0; i < cover.numChildren(); ++i) {
            if (std::dynamic_pointer_cast<Preloader>(cover.getChildAt(i)))
                return;
        }
        auto spinner = std::make_shared<Preloader>();
        auto centre = std::make_shared<ui::AnchorLayoutData>();
        centre->setHorizontalCenter(0);
        centre->setVerticalCenter(0);
        spinner->setLayoutData(centre);
        cover.addChild(spinner);
    });

    getStyleProviderForClass<ui::ImageLoader>().set(Preloader::DIAMOND, [](ui::ImageLoader& diamond) {
        diamond.setPadding(sixteenthGridSize());
        diamond.setMinHeight(controlSize);
        diamond.setSnapToPixels(true);
        diamond.setSource(getTexture(QStringLiteral("diamond.png")));
    });
}

} // namespace dravik
