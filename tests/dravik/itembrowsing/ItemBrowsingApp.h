#pragma once

// The app's wiring against the stand-in shop with its views' mediators made on a themed stage of
// a device profile, for the item browsing screens.

#include "support/ThemedStage.h"
#include "dravik/actions/WiredAppFixture.h"

#include "dravik/config/MediatorsConfig.h"
#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/model/ConfigModel.h"

#include <QUrlQuery>

class ItemBrowsingApp : public WiredAppFixture {
protected:
    explicit ItemBrowsingApp(const QString& device = QStringLiteral("androidphone"))
        : stage(device)
    {
        context->configure<dravik::MediatorsConfig>();
        context->mediatorMap().watch(*stage.stage());
    }
    ~ItemBrowsingApp() override
    {
        stage.stage()->removeChildren(true);
        context->mediatorMap().unwatch();
    }

    // The query of each item request the stand-in saw, in order.
    QList<QUrlQuery> itemQueries() const
    {
        QList<QUrlQuery> out;
        for (const auto& r : standin.requestsTo("/api/items"))
            out << QUrlQuery(QString::fromUtf8(r.query));
        return out;
    }
    bool waitForItemRequests(int n) const
    {
        return eventloop::waitUntil([&] { return standin.requestsTo("/api/items").size() >= n; }, 10000);
    }

    test::ThemedStage stage;
};
