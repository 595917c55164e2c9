/*
 * Carries a loaded list of brands from the loader to its listeners. The list is fixed at
 * construction and is null when the sender passes none, so check it before use.
 */
#pragma once

#include "dravik/model/vo/BrandVO.h"
#include "platform/mvc/ClonedEvent.h"

namespace dravik {

class BrandsLoadedEvent : public platform::mvc::ClonedEvent<BrandsLoadedEvent> {
public:
    static inline const QString BRANDS_LOADED = QStringLiteral("BrandsLoadedEvent.brands_loaded");

    explicit BrandsLoadedEvent(const QString& type, BrandVOListPtr brandsList = {})
        : ClonedEvent(type)
        , _brandsList(std::move(brandsList))
    {
    }

    const BrandVOListPtr& brandsList() const { return _brandsList; }

private:
    BrandVOListPtr _brandsList;
};

} // namespace dravik
