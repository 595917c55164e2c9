#pragma once

#include <QString>

namespace dravik {

// The hosted deep-link service. Before init() the service is inactive and the other two do nothing.
class IDeepLinkService {
public:
    virtual ~IDeepLinkService() = default;
    virtual void init() = 0;
    virtual void setUserId(const QString& id) = 0;
    virtual void logout() = 0;
};

} // namespace dravik
