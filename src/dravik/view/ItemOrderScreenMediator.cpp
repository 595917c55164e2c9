#include "dravik/view/ItemOrderScreenMediator.h"

#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/model/ConfigModel.h"
#include "dravik/model/ScreenHistoryModel.h"
#include "dravik/model/UserDataModel.h"
#include "dravik/service/api/IInventoryService.h"
#include "dravik/view/consts/ScreensNames.h"

#include "platform/display/Event.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/RuntimeEvent.h"
#include "platform/runtime/UrlOpener.h"

#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>

namespace dravik {

ItemOrderScreenMediator::ItemOrderScreenMediator(platform::mvc::Injector& injector, std::shared_ptr<ItemOrderScreen> view)
    : OrderMediatorBase(injector)
    , _view(std::move(view))
    , _config(injector.getInstance<ConfigModel>())
    , _user(injector.getInstance<UserDataModel>())
    , _history(injector.getInstance<ScreenHistoryModel>())
    , _inventory(injector.getInstance<IInventoryService>())
{
}

QString ItemOrderScreenMediator::defaultLocaleId()
{
    return QLocale().name();
}

bool ItemOrderScreenMediator::offersCashOnDelivery(const QString& localeId)
{
    // language[-script][-region]...: the region is the first later subtag of two letters or three digits.
    static const QRegularExpression region(QStringLiteral("^([A-Za-z]{2}|[0-9]{3})$"));
    const QStringList subtags = localeId.split(QRegularExpression(QStringLiteral("[-_]")));
    for (qsizetype i = 1; i < subtags.size(); ++i) {
        if (subtags.at(i).size() == 4)
            continue; // a script
        return region.match(subtags.at(i)).hasMatch() && subtags.at(i).compare(QLatin1String("IN"), Qt::CaseInsensitive) == 0;
    }
    return false;
}

void ItemOrderScreenMediator::initialize()
{
    _view->adjustLayout(offersCashOnDelivery(defaultLocaleId()));
    listenOnce(_view->callButton(), _calling, [this] { return call(); });
    // Either form opens once: the screen is leaving.
    listenOnce(_view->podButton(), _leaving, [this] { return show(ScreensNames::PAY_ON_DELIVERY_SCREEN); });
    listenOnce(_view->payOnlineButton(), _leaving, [this] { return show(ScreensNames::PAY_ONLINE_USER_INFO_SCREEN); });
    // The shopper is back from the dialler: a new call may be placed.
    if (auto* runtime = platform::runtime::Runtime::instance()) {
        const auto back = runtime->events();
        const auto id = back->addEventListener(platform::runtime::RuntimeEvent::ACTIVATE,
            guarded([this](const platform::mvc::EventPtr&) { _calling.release(); }));
        std::weak_ptr<platform::mvc::IEventDispatcher> weak = back;
        onTeardown([weak, id] {
            if (const auto events = weak.lock())
                events->removeEventListener(platform::runtime::RuntimeEvent::ACTIVATE, id);
        });
    }
    // The item of the entry that opened the screen: a late tap may come after the next was asked for.
    _item = _history->current()->itemVO;
    _view->setItem(_item);
}

bool ItemOrderScreenMediator::call()
{
    const ItemVOPtr& item = _item;
    QJsonObject record;
    record[QStringLiteral("email")] = _user->email().isNull() ? QString() : _user->email();
    record[QStringLiteral("item_id")] = item ? item->id() : QString();
    record[QStringLiteral("fb_id")] = _user->facebookId().isNull() ? QString() : _user->facebookId();
    record[QStringLiteral("user_id")] = _user->floxID();
    record[QStringLiteral("name")] = _user->name().isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(_user->name());
    _inventory->itemCall(record);
    // Where no dialler opens the shopper may tap again at once.
    return platform::runtime::UrlOpener::openUrl(QUrl(QStringLiteral("tel:") + _config->callNumber()));
}

bool ItemOrderScreenMediator::show(const QString& screenId)
{
    auto request = std::make_shared<ShowScreenEvent>(ShowScreenEvent::SHOW, screenId);
    request->itemVO = _item;
    dispatch(request);
    return true;
}

} // namespace dravik
