/*
 * Lets callers describe the item being shared, and read it back, without depending on the class
 * that stores it.
 */
#pragma once

#include <QString>

namespace dravik {

class ISharedItemModel {
public:
    virtual ~ISharedItemModel() = default;
    virtual QString id() const = 0;
    virtual void setId(const QString& id) = 0;
    virtual QString url() const = 0;
    virtual void setUrl(const QString& url) = 0;
    virtual QString title() const = 0;
    virtual void setTitle(const QString& title) = 0;
};

} // namespace dravik
