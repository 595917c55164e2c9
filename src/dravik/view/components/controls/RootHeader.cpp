#include "dravik/view/components/controls/RootHeader.h"

#include "dravik/theme/DravikTheme.h"

#include "platform/animation/Animator.h"
#include "platform/animation/DisplayProperties.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/Layout.h"
#include "platform/ui/LayoutData.h"
#include "platform/util/TextCut.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dravik {

using namespace platform;
namespace props = animation::props;

namespace {

// The screen's title, fitted to the room its label is given (its maximum width): a title too
// long is first set a little smaller, then cut with an ellipsis. `text()` keeps the whole title.
class HeaderTitle : public ui::Label {
protected:
    void beforeMeasure() override
    {
        const auto& renderer = textRenderer();
        const double room = maxWidth() - paddingLeft() - paddingRight();
        if (!renderer || !std::isfinite(room) || text().isEmpty())
            return;
        renderer->clearExplicitWidth();
        renderer->setMaxWidth(std::numeric_limits<double>::infinity());
        const auto fits = [&] {
            renderer->validate();
            return renderer->width() <= room;
        };
        if (fits())
            return;
        // Text does not shrink quite in proportion to its size: step down from the proportional size.
        ui::ElementFormat format = renderer->elementFormat();
        const double smallest = format.fontSize * RootHeader::TITLE_MIN_SHRINK;
        for (double size = std::floor(format.fontSize * room / renderer->width()); size >= smallest; --size) {
            format.fontSize = size;
            renderer->setElementFormat(format);
            if (fits())
                return;
        }
        format.fontSize = smallest;
        renderer->setElementFormat(format);
        // The longest start of the title that fits with the ellipsis.
        const QString ellipsis(QChar(0x2026));
        qsizetype low = 0;
        qsizetype high = text().size();
        while (low < high) {
            const qsizetype mid = (low + high + 1) / 2;
            renderer->setText(platform::util::leftWhole(text(), mid).trimmed() + ellipsis);
            if (fits())
                low = mid;
            else
                high = mid - 1;
        }
        renderer->setText(platform::util::leftWhole(text(), low).trimmed() + ellipsis);
        renderer->validate();
    }
};

// An empty item that keeps a gap between two header items.
display::DisplayObjectPtr spacer(double width = DravikTheme::smallGutterSize)
{
    auto spacer = std::make_shared<display::Quad>(width, 1);
    spacer->setAlpha(0);
    spacer->setTouchable(false);
    return spacer;
}
}

RootHeader::RootHeader()
{
    _menuButton = std::make_shared<ui::Button>();
    _menuButton->styleNameList().add(MENU_BUTTON_STYLE_NAME);
    _logo = std::make_shared<ui::Button>();
    _logo->setStyleName(HEADER_LOGO_STYLE_NAME);
    _separator = std::make_shared<Line>();
    _separator->setStyleName(Line::HEADER_SEPARATOR_STYLE_NAME);
    _separator->setTouchable(false);
    _title = std::make_shared<HeaderTitle>();
    _title->setStyleName(HEADER_TITLE_STYLE_NAME);
    _title->setText(QStringLiteral("screen"));
    _title->setTouchable(false);
    _filterButton = std::make_shared<ui::Button>();
    _filterButton->setStyleName(QStringLiteral("FILTER_BUTTON_STYLE_NAME"));
    _wishlistButton = std::make_shared<ui::Button>();
    _wishlistButton->setStyleName(QStringLiteral("WISHLIST_BUTTON_STYLE_NAME"));

    auto raise = [this](const QString& type) {
        return [this, type](const mvc::EventPtr&) { dispatchEventWith(type, true); };
    };
    _menuButton->addEventListener(display::Event::TRIGGERED, raise(SIDE_MENU_BUTTON_TAPPED));
    _filterButton->addEventListener(display::Event::TRIGGERED, raise(FILTER_BUTTON_TAPPED));
    _wishlistButton->addEventListener(display::Event::TRIGGERED, raise(WISHLIST_BUTTON_TAPPED));
    // The logo counts a touch that began on it, wherever the finger is lifted.
    _logo->addEventListener(display::TouchEvent::TOUCH, [this](const mvc::EventPtr& e) {
        auto touch = std::dynamic_pointer_cast<display::TouchEvent>(e);
        if (touch && touch->getTouch(_logo.get(), display::TouchPhase::Ended))
            dispatchEventWith(LOGO_TAPPED, true);
    });
}

RootHeader::~RootHeader()
{
    stopTweens();
}

void RootHeader::initialize()
{
    Header::initialize();
    setGap(0);
    setLeftItems({ _menuButton, spacer(), _logo, spacer(), _separator, spacer(), _title });
    // Wide enough that the two buttons' touch areas do not overlap.
    setRightItems({ _filterButton, spacer(DravikTheme::controlSize), _wishlistButton });
    _frameListener = addEventListener(display::Event::ENTER_FRAME, [this](const mvc::EventPtr&) { firstFrame(); });
}

void RootHeader::draw()
{
    fitTitle();
    // The separator takes its share of the row from its layout data (1 % wide, full height),
    // which its style gives it when it first joins the header: lay out again once it has.
    sizeSeparator();
    Header::draw();
    if (sizeSeparator())
        Header::draw();
}

void RootHeader::fitTitle()
{
    if (width() <= 0)
        return;
    // The title may take what the items beside it leave; its own padding keeps it off the buttons.
    double taken = paddingLeft() + paddingRight();
    int items = 0;
    for (const auto* row : { &leftItems(), &rightItems() }) {
        for (const auto& item : *row) {
            if (!item || !item->visible())
                continue;
            ++items;
            if (item != _title)
                taken += ui::layout_items::width(item.get());
        }
    }
    taken += std::max(0, items - 2) * gap();
    const double room = std::max(0.0, width() - taken);
    if (_title->maxWidth() != room)
        _title->setMaxWidth(room);
}

bool RootHeader::sizeSeparator()
{
    auto data = std::dynamic_pointer_cast<ui::LinearLayoutData>(_separator->layoutData());
    if (!data)
        return false;
    const double row = std::max(0.0, width() - paddingLeft() - paddingRight());
    const double inner = std::max(1.0, height() - paddingTop() - paddingBottom());
    const double w = data->percentWidth() ? std::max(1.0, row * *data->percentWidth() / 100) : _separator->width();
    const double h = data->percentHeight() ? std::max(1.0, inner * *data->percentHeight() / 100) : _separator->height();
    if (_separator->explicitWidth() == w && _separator->explicitHeight() == h)
        return false;
    _separator->setSize(w, h);
    return true;
}

void RootHeader::firstFrame()
{
    // The rest places are those of a laid-out row: the parent gives the bar its width first.
    if (auto* owner = dynamic_cast<ui::Control*>(parent()))
        owner->validate();
    validate();
    for (const auto& item : { _menuButton, _logo, _filterButton, _wishlistButton })
        item->validate();
    _separator->validate();
    _title->validate();
    invalidate(INVALIDATION_FLAG_LAYOUT);
    validate();
    if (width() <= 0)
        return;
    removeEventListener(display::Event::ENTER_FRAME, _frameListener);
    _frameListener = 0;
    _measured = true;
    _separator->setAlpha(0);
    _title->setAlpha(0);
    _shift = width() / 2;
    _separatorX = _separator->x();
    _titleX = _title->x();
}

void RootHeader::stopTweens()
{
    auto& animator = animation::Animator::shared();
    animator.removeTweens(_separator);
    animator.removeTweens(_title);
}

void RootHeader::animateTitle(const QString& title)
{
    if (!_measured)
        firstFrame();
    auto& animator = animation::Animator::shared();
    if (title.isEmpty()) {
        _titleShown.clear();
        stopTweens();
        _separator->setX(_separatorX);
        _title->setX(_titleX);
        animator.tween(_title, ANIMATE_TIME).to(props::alpha, 0).to(props::x, _titleX + _shift).start();
        std::weak_ptr<ui::Label> label = _title;
        animator.tween(_separator, ANIMATE_TIME)
            .to(props::alpha, 0)
            .to(props::x, _separatorX + _shift)
            .delay(ANIMATE_SHIFT_DELAY)
            .onComplete([label] {
                if (auto l = label.lock())
                    l->setText(QString());
            })
            .start();
        return;
    }
    // The label keeps a leaving title until it has gone: the newest request is what counts.
    if (_titleShown == title)
        return;
    _titleShown = title;
    _title->setText(title);
    setSidemenuButtonSkin(false);
    stopTweens();
    _separator->setAlpha(0);
    _title->setAlpha(0);
    _separator->setX(_separatorX + _shift);
    _title->setX(_titleX + _shift);
    animator.tween(_separator, ANIMATE_TIME).to(props::alpha, 0.5).to(props::x, _separatorX).start();
    animator.tween(_title, ANIMATE_TIME).to(props::alpha, 1).to(props::x, _titleX).delay(ANIMATE_SHIFT_DELAY).start();
}

void RootHeader::setSidemenuButtonSkin(bool back)
{
    _menuButton->setStyleName(back ? MENU_BACK_BUTTON_STYLE_NAME : MENU_BUTTON_STYLE_NAME);
}

} // namespace dravik
