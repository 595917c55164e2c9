#pragma once

#include "dravik/service/flox/FAQConfig.h"
#include "dravik/service/flox/FloxConfig.h"
#include "dravik/service/flox/ParvelUserVO.h"

#include "platform/backend/BackendClient.h"
#include "platform/backend/Player.h"
#include "platform/mvc/EventDispatcher.h"

#include <QJsonObject>
#include <QString>

#include <memory>
#include <optional>

namespace dravik {

// The one caller of the backend client. It turns the client's answers into FloxEvents on its own
// dispatcher, holds the remote configuration and the FAQ, and reads the current player. Before
// initFlox the client is not started: the operations do nothing and the readers answer none.
class FloxWrapper : public platform::mvc::EventDispatcher, public std::enable_shared_from_this<FloxWrapper> {
public:
    explicit FloxWrapper(std::shared_ptr<platform::backend::BackendClient> client = {});

    // Starts the client at baseUrl and raises "INIT_COMPLETE" at once; no reply is awaited.
    void initFlox(const QString& appId, const QString& clientKey, const QString& version, const QString& baseUrl);
    void getConfig();
    void getFaqJSON();
    // facebookToken proves facebookId on the key route; empty on the e-mail route.
    void registerUser(const QString& email, const QString& password, const QString& facebookId,
                      bool acceptsPromotions, const QString& name, const QString& facebookToken = {});
    void forceCheckEmailVerified();

    bool isUserEmailVerified() const;
    bool userHasEmail() const;
    QString getUserEmail() const;
    QString getUserName() const;
    QString getFacebookId() const;
    QString getFloxId() const;
    ParvelUserVOPtr currentUser() const;

    // A new guest becomes the current player.
    void logout();

    void itemCall(const QString& item_id, const QString& email);
    void itemRequest(const QString& item_id, const QString& email);

    const FloxConfigPtr& floxConfig() const { return _floxConfig; }
    const FAQConfigPtr& faqConfig() const { return _faqConfig; }

    platform::backend::BackendClient& client() { return *_client; }

private:
    struct Snapshot {
        ParvelUserVOPtr player;
        QJsonObject fields;
        QString password;
    };

    void raise(const QString& type);
    // The reason a REGISTRATION_FAILED carries: EMAIL_TAKEN, or empty for any other refusal.
    static QString refusalOf(const platform::backend::BackendClient::Failure& failure);
    // Runs fn later only while the wrapper still exists.
    template <class F>
    auto alive(F fn);
    void attemptStarted();
    void attemptEnded(bool restore);

    std::shared_ptr<platform::backend::BackendClient> _client;
    FloxConfigPtr _floxConfig;
    FAQConfigPtr _faqConfig;
    // The guest as it was before the registrations in flight, put back when they all fail.
    std::optional<Snapshot> _beforeAttempts;
    int _attempts = 0;
    // A verification re-check is on its way.
    bool _rechecking = false;
};

} // namespace dravik
