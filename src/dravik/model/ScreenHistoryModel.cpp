#include "dravik/model/ScreenHistoryModel.h"

#include "dravik/view/consts/ScreensNames.h"

namespace dravik {

namespace {

ShowScreenEventPtr homeRequest()
{
    return std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, ScreensNames::HOME_SCREEN);
}

bool isCategory(const ShowScreenEvent& entry)
{
    return entry.screenId() == ScreensNames::CATEGORY_SCREEN;
}

bool uncategorised(const ShowScreenEvent& entry)
{
    return !entry.filterVO || !entry.filterVO->categories || entry.filterVO->categories->isEmpty();
}

// Whether an older "Category" entry showed the item list of the new one: both without categories,
// or the very same category list object.
bool sameList(const ShowScreenEvent& newer, const ShowScreenEvent& older)
{
    if (uncategorised(newer))
        return uncategorised(older);
    return older.filterVO && older.filterVO->categories == newer.filterVO->categories;
}

} // namespace

ScreenHistoryModel::ScreenHistoryModel(platform::mvc::Injector& injector)
    : _bus(injector.getInstance<platform::mvc::IEventDispatcher>())
{
}

void ScreenHistoryModel::saveCurrentScreenEvent(const ShowScreenEvent& request)
{
    _history.prepend(request.cloneShowScreen());
    if (isCategory(request) && !request.showFilterHeader)
        carryListPosition();
    // Cut only after carrying, so the entry about to drop out can still hand on its position.
    if (_history.size() > SCREEN_HISTORY_MAX)
        _history.resize(SCREEN_HISTORY_MAX);
}

void ScreenHistoryModel::carryListPosition()
{
    ShowScreenEvent& entry = *_history.front();
    // From the oldest towards the newest, so the newest match's position is the one that stays.
    for (qsizetype i = _history.size() - 1; i >= 1; --i) {
        const ShowScreenEvent& older = *_history.at(i);
        if (!isCategory(older) || !sameList(entry, older))
            continue;
        entry.idOfCurrentItemInCategoryScreen = older.idOfCurrentItemInCategoryScreen;
        entry.offset = older.offset;
        _history.removeAt(i);
    }
}

void ScreenHistoryModel::navigateBack()
{
    if (!_history.isEmpty())
        _history.removeFirst();
    if (_history.isEmpty()) {
        _bus->dispatchEvent(homeRequest());
        return;
    }
    ShowScreenEventPtr previous = _history.takeFirst();
    previous->items.reset();
    _bus->dispatchEvent(previous);
}

void ScreenHistoryModel::replaceCurrent(const ShowScreenEventPtr& request)
{
    if (!_history.isEmpty())
        _history.removeFirst();
    const auto itemId = [](const ShowScreenEvent& entry) { return entry.itemVO ? entry.itemVO->id() : QString(); };
    if (!_history.isEmpty() && _history.front()->screenId() == request->screenId()
        && itemId(*_history.front()) == itemId(*request))
        _history.removeFirst();
    _bus->dispatchEvent(request);
}

ShowScreenEventPtr ScreenHistoryModel::current()
{
    if (_history.isEmpty())
        _history.append(homeRequest());
    return _history.front();
}

void ScreenHistoryModel::updateCurrentScreenPosition(const QString& id, qint32 offset, ItemVOListPtr items)
{
    ShowScreenEventPtr entry = current();
    entry->idOfCurrentItemInCategoryScreen = id;
    entry->offset = offset;
    entry->items = std::move(items);
}

} // namespace dravik
