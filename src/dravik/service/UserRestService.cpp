/*
 * Loads the user's likes and the home page and sends the user's details, all through the inherited
 * request queue. Likes and home page end in bus events, while the details end only in a log line.
 * A home page that fails goes to homePageUnavailable, which starts a timer that calls loadHomePage
 * again; the backoff and the offline flag carry over between these attempts until homePageLoaded
 * resets them.
 */
#include "dravik/service/UserRestService.h"

#include "dravik/controller/ParvelEventTypes.h"
#include "dravik/controller/event/AlertEvent.h"
#include "dravik/controller/event/UserDataLoadEvent.h"
#include "dravik/controller/event/UserDataLoadedEvent.h"
#include "dravik/model/ConfigModel.h"
#include "dravik/model/InventoryModel.h"
#include "dravik/model/UserDataModel.h"
#include "dravik/model/vo/homepage/HomePageWidgetCategoriesVO.h"

#include "platform/logging/Log.h"
#include "platform/net/UrlEncoding.h"

#include <stdexcept>

namespace dravik {

using platform::logging::Log;
using platform::net::HttpFailure;

UserRestService::UserRestService(platform::mvc::Injector& injector)
    : RestService(injector)
    , userDataModel(injector.getInstance<UserDataModel>())
    , inventoryModel(injector.getInstance<InventoryModel>())
    , _retryTimer(std::make_unique<QtRetryTimer>())
{
}

void UserRestService::setRetryTimer(std::unique_ptr<IRetryTimer> timer)
{
    // The timer must not be null, since loadHomePage and homePageUnavailable use it unchecked.
    _retryTimer = std::move(timer);
}

QString UserRestService::userUrl() const
{
    // The id is encoded so that a reserved character such as a slash cannot change the path.
    // Without a player id the address ends in user/null.
    return config->baseURL() + QLatin1String("user/") + platform::net::encodeComponent(userIdOf(*userDataModel));
}

QVariantMap UserRestService::userDetails() const
{
    return { { QStringLiteral("email"), userDataModel->email() },
             { QStringLiteral("flox_id"), userDataModel->floxID() } };
}

void UserRestService::loadLikes()
{
    // Set before the request is queued, so likes count as loading even while they wait behind
    // other requests.
    _likesAreLoading = true;
    addRequest(createRequest(userUrl() + QLatin1String("/likes")), [this] {
        // Parsing comes first: if it throws, neither flag has changed yet, and the error handler
        // clears the loading flag and reports the failure.
        ItemVOListPtr likes = ItemVO::listFromJson(replyArray());
        _likesAreLoading = false;
        _likesAreLoaded = true;
        Log::getLogger().info(ParvelEventTypes::USER_LIKES_LOADED, { userDetails() });
        auto event = std::make_shared<UserDataLoadedEvent>(UserDataLoadedEvent::USER_DATA_LIKES_LOAD_COMPLETE);
        event->likes = std::move(likes);
        eventDispatcher->dispatchEvent(event);
    }, [this](const HttpFailure&) {
        _likesAreLoading = false;
        Log::getLogger().info(ParvelEventTypes::USER_LIKES_LOAD_ERROR, { userDetails() });
        eventDispatcher->dispatchEvent(std::make_shared<UserDataLoadEvent>(UserDataLoadEvent::USER_DATA_LIKES_LOAD_FAILED));
    });
    // Announces that the likes were asked for, which may be well before their request reaches the
    // front of the queue.
    eventDispatcher->dispatchEvent(std::make_shared<UserDataLoadEvent>(UserDataLoadEvent::USER_DATA_LIKES_BEGIN_LOADING));
}

void UserRestService::loadHomePage()
{
    // A request asked for now takes the place of a pending retry.
    _retryTimer->stop();
    addRequest(createRequest(config->baseURL() + QLatin1String("homepage")), [this] { homePageLoaded(); },
               [this](const HttpFailure&) {
                   Log::getLogger().info(ParvelEventTypes::USER_HOMEPAGE_LOAD_ERROR, { userDetails() });
                   homePageUnavailable();
               });
}

void UserRestService::homePageLoaded()
{
    // An unreadable page fails its request, which then retries like any other failure.
    QString error;
    const HomePageVOPtr page = HomePageVO::fromReply(loader().bytes(), &error);
    if (!page)
        throw std::runtime_error(("home page reply cannot be read: " + error).toStdString());
    // Reached only with a readable page, so the next outage starts again with the shortest wait
    // and a new alert.
    _backoff.reset();
    _offlineAnnounced = false;
    // A page without this widget gives null here, and the model keeps its categories. They are set
    // before the event goes out, so listeners already find them in the model.
    if (auto categories = std::dynamic_pointer_cast<HomePageWidgetCategoriesVO>(
            page->getWidgetData(HomePageWidgetVO::WIDGET_CATEGORIES)))
        inventoryModel->setCategories(categories->categories);
    auto event = std::make_shared<UserDataLoadedEvent>(UserDataLoadedEvent::USER_DATA_HOMEPAGE_LOAD_COMPLETE);
    event->homePage = page;
    eventDispatcher->dispatchEvent(event);
}

void UserRestService::homePageUnavailable()
{
    // Further failures in the same outage skip the alert and only schedule another attempt.
    if (!_offlineAnnounced) {
        _offlineAnnounced = true;
        eventDispatcher->dispatchEvent(std::make_shared<AlertEvent>(AlertEvent::SHOW_OFFLINE));
    }
    // The waits run 2, 4, 8, 16, 32 and then 60 s. The failed request leaves the slot once this
    // handler returns, so other requests can run during the wait.
    _retryTimer->start(_backoff.next(), [this] { loadHomePage(); });
}

void UserRestService::logUserInfo()
{
    // Fields without a value are left out instead of being sent blank; the request goes out even
    // if none remain.
    QList<std::pair<QString, QString>> fields;
    const UserDataModel& user = *userDataModel;
    if (!user.email().isEmpty())
        fields.append({ QStringLiteral("email"), user.email() });
    if (!user.name().isEmpty())
        fields.append({ QStringLiteral("name"), user.name() });
    if (!user.facebookId().isEmpty())
        fields.append({ QStringLiteral("facebookId"), user.facebookId() });
    // A number has no empty form, so NO_TIMEZONE marks the missing value.
    if (user.timezone() != UserDataModel::NO_TIMEZONE)
        fields.append({ QStringLiteral("timezone"), QString::number(user.timezone()) });
    if (!user.gender().isEmpty())
        fields.append({ QStringLiteral("gender"), user.gender() });

    // No data, so no JSON header: the form body goes with the default form content type.
    platform::net::HttpRequest request = createRequest(userUrl(), HttpMethod::PUT);
    request.setBody(platform::net::formEncode(fields));
    addRequest(request, [] { Log::getLogger().info(QStringLiteral("Log user info complete!")); },
               [](const HttpFailure&) { Log::getLogger().error(QStringLiteral("Log user info failed!")); });
}

} // namespace dravik
