#pragma once

#include "dravik/model/vo/ItemVO.h"
#include "platform/display/Event.h"
#include "platform/mvc/ClonedEvent.h"

#include <memory>

namespace dravik {

class ZoomPanel;

// The view events of an item card and its parts: the item they are about (share, buy, like,
// unlike) or the zoom panel that has just opened.
class ItemRendererEvent : public platform::mvc::ClonedEvent<ItemRendererEvent, platform::display::Event> {
public:
    ItemRendererEvent(const QString& type, bool bubbles, ItemVOPtr item = {}, std::shared_ptr<ZoomPanel> panel = {})
        : ClonedEvent(type, bubbles)
        , itemVO(std::move(item))
        , zoomPanel(std::move(panel))
    {
    }

    ItemVOPtr itemVO;
    std::shared_ptr<ZoomPanel> zoomPanel;
};

} // namespace dravik
