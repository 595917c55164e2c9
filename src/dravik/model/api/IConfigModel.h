#pragma once

#include <QString>

namespace dravik {

// The small settings interface of the configuration model.
class IConfigModel {
public:
    virtual ~IConfigModel() = default;

    virtual QString categoriesURL() const = 0;
    virtual QString baseURL() const = 0;
    virtual void setBaseURL(const QString& url) = 0;
    virtual QString itemsURL() const = 0;
    virtual QString getUserUrl(const QString& userId) const = 0;
};

} // namespace dravik
