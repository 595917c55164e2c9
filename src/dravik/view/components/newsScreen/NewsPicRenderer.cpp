#include "dravik/view/components/newsScreen/NewsPicRenderer.h"

#include "dravik/view/components/homescreen/widgets/PictureEntry.h"
#include "platform/animation/Animator.h"
#include "platform/display/Stage.h"
#include "dravik/view/components/homescreen/CentredSpinner.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"

#include <QJsonValue>

namespace dravik {

using namespace platform;

NewsPicRenderer::NewsPicRenderer()
{
    setLayout(std::make_shared<ui::AnchorLayout>());
    // A report due after the page has left the screen reaches nobody.
    addEventListener(display::Event::REMOVED_FROM_STAGE, [this](const mvc::EventPtr&) { _delayedReport.cancel(); });
}

NewsPicRenderer::~NewsPicRenderer()
{
    _delayedReport.cancel();
}

void NewsPicRenderer::report(double height)
{
    dispatchEvent(std::make_shared<display::Event>(SIZE_CHANGED, true, QVariant(height)));
}

void NewsPicRenderer::clearEntry()
{
    _delayedReport.cancel();
    if (_spinner) {
        _spinner->removeFromParent(true);
        _spinner.reset();
    }
    if (_picture) {
        _picture->removeFromParent(true);
        _picture.reset();
    }
}

void NewsPicRenderer::showEntry()
{
    const void* shown = data().identity();
    if (shown == _shownEntry)
        return;
    _shownEntry = shown;
    clearEntry();
    const auto entry = data().as<QJsonValue>();
    if (!entry)
        return;
    const double stageWidth = stage() ? stage()->stageWidth() : 0;
    const double halfHeight = std::floor((stage() ? stage()->stageHeight() : 0) / 2);

    const auto choice = PictureEntry::choose(*entry, stageWidth);
    // Without an address nothing will arrive: the empty page at once, no spinner.
    if (!choice.url.isEmpty()) {
        _spinner = makeCentredSpinner();
        addChild(_spinner);
    }

    _picture = std::make_shared<CachedImageLoader>();
    _picture->setSize(stageWidth, halfHeight);
    // The strip takes the height of the page that reported last; a picture of other proportions
    // sits in the middle of its page rather than over a blank band.
    auto middle = std::make_shared<ui::AnchorLayoutData>();
    middle->setLeft(0);
    middle->setVerticalCenter(0);
    _picture->setLayoutData(middle);
    std::weak_ptr<DisplayObject> weakSelf = weak_from_this();
    _picture->addEventListener(display::Event::COMPLETE, [weakSelf](const mvc::EventPtr&) {
        auto self = std::dynamic_pointer_cast<NewsPicRenderer>(weakSelf.lock());
        if (!self)
            return;
        if (self->_spinner) {
            self->_spinner->removeFromParent(true);
            self->_spinner.reset();
        }
        self->_delayedReport.cancel();
        self->_delayedReport = animation::Animator::shared().delayedCall(self, REPORT_DELAY, [weakSelf] {
            auto page = std::dynamic_pointer_cast<NewsPicRenderer>(weakSelf.lock());
            if (page && page->stage() && page->_picture)
                page->report(page->_picture->height());
        });
    });
    // A picture that cannot be had stops its spinner.
    _picture->addEventListener(display::Event::IO_ERROR, [weakSelf](const mvc::EventPtr&) {
        auto self = std::dynamic_pointer_cast<NewsPicRenderer>(weakSelf.lock());
        if (self && self->_spinner) {
            self->_spinner->removeFromParent(true);
            self->_spinner.reset();
        }
    });
    if (choice.height) {
        _height = *choice.height;
        report(*choice.height);
    }
    if (!choice.url.isEmpty())
        _picture->setSource(QUrl(choice.url));
    addChild(_picture);
    if (_height) {
        setHeight(*_height);
        _picture->setHeight(*_height);
    }
}

void NewsPicRenderer::draw()
{
    if (isInvalid(INVALIDATION_FLAG_DATA))
        showEntry();
    LayoutGroupListItemRenderer::draw();
}

// A pooled page holds no picture: the cache may free it.
void NewsPicRenderer::itemLost()
{
    clearEntry();
    _shownEntry = nullptr;
}

void NewsPicRenderer::dispose()
{
    clearEntry();
    LayoutGroupListItemRenderer::dispose();
}

} // namespace dravik
