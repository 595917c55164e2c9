/*
 * Builds the shop's requests, puts them on the base class's queue and turns the replies into bus
 * events; it reads the models but does not write them. An item page depends on the moment it was
 * asked for: refreshItemList() fixes its kind and the count of clearings then, and pageLoaded()
 * checks them against the current state, since the list may have changed in between. Orders and
 * coupon checks carry a token instead, which the caller gets back at once and finds again on the
 * result event.
 */
#include "dravik/service/InventoryService.h"

#include "dravik/controller/ParvelEventTypes.h"
#include "dravik/controller/event/BrandsLoadedEvent.h"
#include "dravik/controller/event/CategoriesLoadedEvent.h"
#include "dravik/controller/event/CouponEvent.h"
#include "dravik/controller/event/InventoryEvent.h"
#include "dravik/controller/event/ItemOrderEvent.h"
#include "dravik/controller/event/ItemsLoadedEvent.h"
#include "dravik/model/ConfigModel.h"
#include "dravik/model/InventoryModel.h"
#include "dravik/model/UserDataModel.h"
#include "dravik/util/JsonConvert.h"

#include "platform/logging/Log.h"
#include "platform/net/UrlEncoding.h"
#include "platform/runtime/RuntimeClock.h"

#include <algorithm>
#include <stdexcept>

namespace dravik {

using platform::logging::Log;
using platform::net::encodeComponent;
using platform::net::HttpFailure;

namespace {

const QString ALL = QStringLiteral("all");

// For the log only. A missing list and an empty one both read "all", as neither narrows the item
// query.
template <class List, class Field>
QString joined(const List& list, Field field)
{
    if (!list || list->isEmpty())
        return ALL;
    QString out;
    for (const auto& entry : *list)
        out += field(*entry);
    return out;
}

} // namespace

InventoryService::InventoryService(platform::mvc::Injector& injector)
    : RestService(injector)
    , userDataModel(injector.getInstance<UserDataModel>())
    , inventoryModel(injector.getInstance<InventoryModel>())
    , _listeners(eventDispatcher)
{
    // Counts how often the list has been cleared. A request keeps the count it was sent under, so
    // a reply to a list that has since gone can be recognised.
    _listeners.add(InventoryEvent::ITEMS_CLEARED, [this](const platform::mvc::EventPtr&) { ++_clears; });
}

void InventoryService::announce(const platform::mvc::EventPtr& event)
{
    eventDispatcher->dispatchEvent(event);
}

// Gives the parameters that follow the items address, each led by "&", so that address must
// already have its "?". For user "u1", offset 20, a limit of 20, prices 10 to 50 and brands "a"
// and "b" it gives "&user_id=u1&skip=20&limit=20&price_gt=10&price_lt=50&brand_id=a&brand_id=b". A
// filter that is not set adds nothing.
QString InventoryService::itemQuery(int offset) const
{
    QString query = QLatin1String("&user_id=") + encodeComponent(userIdOf(*userDataModel));
    query += QLatin1String("&skip=") + QString::number(offset);
    query += QLatin1String("&limit=") + QString::number(qint64(config->inventoryPageItemsLimit()));
    if (const PriceRangeVOPtr price = inventoryModel->currentPrice()) {
        query += QLatin1String("&price_gt=") + QString::number(price->minimum);
        query += QLatin1String("&price_lt=") + QString::number(price->maximum);
    }
    if (const BrandVOListPtr brands = inventoryModel->currentBrands()) {
        for (const BrandVOPtr& brand : *brands)
            query += QLatin1String("&brand_id=") + encodeComponent(brand->id());
    }
    const CategoryVOListPtr categories = inventoryModel->currentCategories();
    // One "all" entry lifts the whole category filter, even beside others: a choice of shoes and
    // "all" sends no category_id.
    const bool allItems = categories
        && std::any_of(categories->cbegin(), categories->cend(),
                       [](const CategoryVOPtr& c) { return c->id() == CategoryVO::CATEGORY_ALL; });
    if (categories && !allItems) {
        for (const CategoryVOPtr& category : *categories)
            query += QLatin1String("&category_id=") + encodeComponent(category->id());
    }
    const QString collection = inventoryModel->currentCollection();
    if (!collection.isEmpty())
        query += QLatin1String("&collection_id=") + encodeComponent(collection);
    return query;
}

void InventoryService::logFilteredItems() const
{
    const PriceRangeVOPtr price = inventoryModel->currentPrice();
    const BrandVOListPtr brands = inventoryModel->currentBrands();
    const CategoryVOListPtr categories = inventoryModel->currentCategories();
    Log::getLogger().info(ParvelEventTypes::LOAD_FILTERED_ITEMS,
        { QVariantMap {
            { QStringLiteral("price_gt"), price ? QVariant(price->minimum) : QVariant(ALL) },
            { QStringLiteral("price_lt"), price ? QVariant(price->maximum) : QVariant(ALL) },
            { QStringLiteral("brand_id"), joined(brands, [](const BrandVO& b) { return b.id(); }) },
            { QStringLiteral("brand_title"), joined(brands, [](const BrandVO& b) { return b.title(); }) },
            { QStringLiteral("category_id"), joined(categories, [](const CategoryVO& c) { return c.id(); }) },
            { QStringLiteral("category_title"), joined(categories, [](const CategoryVO& c) { return c.title(); }) },
        } });
}

QVariantMap InventoryService::errorDetails(const HttpFailure& failure, const QString& url) const
{
    QVariantMap details {
        { QStringLiteral("error"), failure.text },
        { QStringLiteral("version"), ConfigModel::VERSION },
        { QStringLiteral("fb_id"), userDataModel->facebookId() },
        { QStringLiteral("email"), userDataModel->email() },
    };
    // Null means no address was given, and the key is left out; an empty but non-null one would
    // still be logged.
    if (!url.isNull())
        details.insert(QStringLiteral("url"), url);
    return details;
}

// The details are gathered when the failure comes, not when the request is made, so the Facebook
// id and email are those of the user at that later time.
RestRequestVO::ErrorHandler InventoryService::logErrorAs(const QString& name, const QString& url)
{
    return [this, name, url](const HttpFailure& failure) {
        Log::getLogger().error(name, { errorDetails(failure, url) });
    };
}

void InventoryService::loadCategories()
{
    const QString url = config->categoriesURL();
    addRequest(createRequest(url), [this] {
        announce(std::make_shared<CategoriesLoadedEvent>(CategoriesLoadedEvent::CATEGORIES_LOADED,
                                                         CategoryVO::listWithAllItems(replyArray())));
    }, logErrorAs(ParvelEventTypes::CATEGORIES_LOAD_ERROR, url));
}

void InventoryService::loadBrands()
{
    const QString url = config->brandsURL();
    addRequest(createRequest(url), [this] {
        // Sorted before it is announced, so listeners get the final order. Brands with the same
        // title keep the order the server sent them in.
        BrandVOListPtr brands = BrandVO::listFromJson(replyArray());
        // QString compares UTF-16 code units, so upper case sorts before lower case.
        std::stable_sort(brands->begin(), brands->end(),
                         [](const BrandVOPtr& a, const BrandVOPtr& b) { return a->title() < b->title(); });
        Log::getLogger().info(ParvelEventTypes::BRANDS_LOADED, { platform::runtime::RuntimeClock::elapsedSeconds() });
        announce(std::make_shared<BrandsLoadedEvent>(BrandsLoadedEvent::BRANDS_LOADED, brands));
    }, logErrorAs(ParvelEventTypes::BRANDS_LOAD_ERROR, url));
}

void InventoryService::refreshItemList(int offset)
{
    const QString url = config->itemsURL() + itemQuery(offset);
    logFilteredItems();
    // The kind of page is settled now, from the model as it stands.
    PageKind kind = PageKind::First;
    // With no list in the model the page is the first. Otherwise its offset is compared with the
    // model's: if that is 40, a request for 20 is a previous page, and one for 40 or 60 a next
    // page.
    if (inventoryModel->items())
        kind = offset < inventoryModel->offset() ? PageKind::Previous : PageKind::Next;
    // A copy, as the handlers need the count from the time of asking to compare with the member
    // when they run.
    const std::uint64_t clears = _clears;
    // A failed page of the list still shown is announced, so its screen can ask for it again.
    addRequest(createRequest(url), [this, kind, clears, offset, url] { pageLoaded(kind, clears, offset, url); },
               [this, clears, offset, logError = logErrorAs(ParvelEventTypes::CATEGORY_ITEMS_LOAD_ERROR)](
                   const HttpFailure& failure) {
                   // Logged in either case, but announced only while the list it was meant for
                   // still stands; after a clearing no screen waits for this page.
                   logError(failure);
                   if (clears == _clears)
                       announce(std::make_shared<InventoryEvent>(InventoryEvent::ITEMS_LOAD_FAILED,
                                                                 CategoryVOListPtr {}, offset));
               });
    // Tells only of pages added to a list already there; a first page is not announced as loading
    // here.
    if (kind != PageKind::First)
        announce(std::make_shared<InventoryEvent>(InventoryEvent::MORE_ITEMS_START_LOADING));
}

// First and next pages are judged by the clearings alone. A previous page must also join on to the
// front of the list without a gap or an overlap.
bool InventoryService::isStalePage(PageKind kind, std::uint64_t clearsWhenAsked, int offset) const
{
    // The list this page belongs to is gone: storing it would mix two lists.
    if (clearsWhenAsked != _clears)
        return true;
    // A page before the list is put in front only when it is the one just before the first held.
    const ItemVOListPtr& held = inventoryModel->items();
    // If the first page held starts at 40 and the limit is 20, only offset 20 fits. Once the list
    // starts at 20, a second reply for 20 is stale, because 0 is expected then. The 64-bit sums
    // let the expected offset fall below zero without trouble. With nothing held there is no front
    // to join, so the page passes.
    return kind == PageKind::Previous && held && !held->isEmpty()
        && qint64(offset) != qint64(inventoryModel->firstPageOffset()) - qint64(config->inventoryPageItemsLimit());
}

void InventoryService::pageLoaded(PageKind kind, std::uint64_t clearsWhenAsked, int offset, const QString& url)
{
    // Checked before the reply is read, so a page no longer wanted cannot raise an error over its
    // content either.
    if (isStalePage(kind, clearsWhenAsked, offset)) {
        Log::getLogger().info(STALE_PAGE_DROPPED, { QVariantMap { { QStringLiteral("url"), url } } });
        return;
    }
    const QJsonObject reply = replyObject();
    const QJsonValue records = reply.value(QLatin1String("items"));
    // A reply without the array throws; taken as an empty page, it would look like the end of the
    // list.
    if (!records.isArray())
        throw std::runtime_error("items reply without an \"items\" array");
    auto items = std::make_shared<ItemVOList>();
    // Counts the records as sent, disabled ones included, because the server's offsets count them
    // too. Of 20 records with 3 disabled, 17 items are announced but 20 as received; paging on by
    // 17 would fetch some records twice.
    const auto received = qint32(records.toArray().size());
    for (const QJsonValue record : records.toArray()) {
        auto item = std::make_shared<ItemVO>(record);
        if (item->enabled())
            items->append(std::move(item));
    }
    switch (kind) {
    case PageKind::First:
        // Only the first page takes the total from the reply's "count". Later pages pass -1 in its
        // place and the number of records received after it.
        announce(std::make_shared<ItemsLoadedEvent>(ItemsLoadedEvent::ITEMS_LOADED, items,
                                                    JsonConvert::toInt32(reply.value(QLatin1String("count")))));
        break;
    case PageKind::Next:
        announce(std::make_shared<ItemsLoadedEvent>(ItemsLoadedEvent::NEXT_ITEMS_LOADED, items, -1, received));
        break;
    case PageKind::Previous:
        announce(std::make_shared<ItemsLoadedEvent>(ItemsLoadedEvent::PREV_ITEMS_LOADED, items, -1, received));
        break;
    }
}

// Both keys must be there, whatever their values; otherwise it throws to the caller before
// anything is queued.
void InventoryService::itemCall(const QJsonObject& data)
{
    if (!data.contains(QLatin1String("email")) || !data.contains(QLatin1String("item_id")))
        throw std::invalid_argument("Wrong call");
    // No reaction to the answer; a failure is still logged by the queue.
    addRequest(createRequest(config->itemCallURL(), HttpMethod::POST, data));
}

RequestToken InventoryService::itemOrder(const QJsonObject& data)
{
    // Drawn from the counter that validateCoupon() uses too, so an order and a coupon check never
    // share a number. It is taken before the request is queued, as both handlers carry it.
    const RequestToken token = ++_lastToken;
    // Shared by both outcomes, so a listener always gets the same kind of event. A failed order
    // has an empty id and an empty price.
    const auto result = [this, token](const QString& orderId, const QString& price) {
        auto event = std::make_shared<ItemOrderEvent>(ItemOrderEvent::ORDER_ID_RESULT, orderId, price);
        event->setRequestToken(token);
        announce(event);
    };
    // The card payment waits for exactly one result: an unreadable answer fails and ends it too.
    addRequest(createRequest(config->itemOrderURL(), HttpMethod::POST, data), [this, result] {
        const QJsonObject reply = replyObject();
        result(JsonConvert::toText(reply.value(QLatin1String("order_id"))),
               JsonConvert::toText(reply.value(QLatin1String("price"))));
    }, [result](const HttpFailure&) { result({}, {}); });
    return token;
}

// Liking and unliking use the same address and differ only in the method, POST or DELETE. The id
// is encoded, so "a/b" becomes "a%2Fb" and stays one part of the path. No event reports the
// outcome.
void InventoryService::likeItem(const QString& itemId, const QJsonObject& data, bool like)
{
    const QString url = config->baseURL() + QLatin1String("item/") + encodeComponent(textOrNull(itemId))
        + QLatin1String("/like?user_id=") + encodeComponent(userIdOf(*userDataModel));
    addRequest(createRequest(url, like ? HttpMethod::POST : HttpMethod::DELETE, data));
}

void InventoryService::loadSpecificItem(const QString& itemID)
{
    // The shop's server expects the doubled slash of this address.
    const QString url = config->baseURL() + QLatin1String("/item/") + encodeComponent(textOrNull(itemID));
    addRequest(createRequest(url), [this] {
        auto event = std::make_shared<InventoryEvent>(InventoryEvent::SPECIFIC_ITEM_INFO_LOAD_COMPLETE);
        event->setItem(std::make_shared<ItemVO>(replyObject()));
        announce(event);
    }, logErrorAs(ParvelEventTypes::SPECIFIC_ITEM_INFO_LOAD_ERROR));
}

// The code follows the configured address directly, as the last part of its path: "A&B" for user
// "u1" and item "7" adds "A%26B?user_id=u1&item_id=7". Without the encoding, such a character
// could change the meaning of the address.
RequestToken InventoryService::validateCoupon(const QString& coupon, const QString& userID, const QString& itemID)
{
    const RequestToken token = ++_lastToken;
    const QString url = config->validateCouponURL() + encodeComponent(textOrNull(coupon))
        + QLatin1String("?user_id=") + encodeComponent(textOrNull(userID)) + QLatin1String("&item_id=")
        + encodeComponent(textOrNull(itemID));
    // Tells three outcomes apart: a coupon that was found, no coupon with the flag off when the
    // code does not apply, and no coupon with the flag on when the check itself failed. A listener
    // must look at the flag before it calls a code invalid.
    const auto result = [this, token](CouponVOPtr found, bool checkFailed = false) {
        auto event = std::make_shared<CouponEvent>(CouponEvent::VALIDATION_RESULT, std::move(found));
        event->setCheckFailed(checkFailed);
        event->setRequestToken(token);
        announce(event);
    };
    addRequest(createRequest(url), [this, result] {
        // An empty answer means the code does not apply; an unreadable one fails the check.
        result(loader().bytes().isEmpty() ? CouponVOPtr() : CouponVO::fromJson(replyObject()));
    }, [result](const HttpFailure&) { result({}, true); });
    return token;
}

} // namespace dravik
