#pragma once

#include <QString>

#include <memory>

namespace dravik {

class FloxConfig;
class FAQConfig;

// User accounts on the hosted player backend, its remote configuration and the FAQ. Results come
// back as bus events. Before init() there is no current player: the operations do nothing.
class IFloxService {
public:
    virtual ~IFloxService() = default;

    // The remote configuration, null until loaded; read on "UPDATE_CONFIG_MODEL_WITH_FLOX".
    virtual std::shared_ptr<const FloxConfig> floxConfig() const = 0;
    // The FAQ, null until loaded; read on "UPDATE_FAQ".
    virtual std::shared_ptr<const FAQConfig> faqConfig() const = 0;
    // Answered by "UPDATE_FAQ", within the call when the FAQ is held already.
    virtual void loadFaqConfig() = 0;
    // Starts the backend: once per run, from the secondary start-up.
    virtual void init() = 0;
    // Signs up or in: "LOGIN_SUCCEEDED", "CONFIRMATION_SENT" or "REGISTRATION_FAILED".
    virtual void registerUserWithEmail(const QString& email, const QString& password, bool acceptsPromotions,
                                       const QString& name)
        = 0;
    // Signs in with the Facebook id as the key, proven by the session's access token, which is
    // sent to the backend and never kept: "LOGIN_SUCCEEDED" or "REGISTRATION_FAILED".
    virtual void registerUserWithFacebook(const QString& email, const QString& facebookId, bool acceptsPromotions,
                                          const QString& name, const QString& accessToken)
        = 0;
    // For a pending user: "LOGIN_SUCCEEDED" once the address is confirmed, else "EMAIL_NOT_VERIFIED".
    virtual void forceCheckEmailVerified() = 0;
    virtual void logout() = 0;
    // Copies the backend's current player into the user model.
    virtual void updateUserData() = 0;
    virtual void itemRequest(const QString& item_id, const QString& email) = 0;
    virtual void itemCall(const QString& item_id, const QString& email) = 0;
};

} // namespace dravik
