#pragma once

#include "dravik/model/vo/BrandVO.h"
#include "dravik/model/vo/CategoryVO.h"
#include "dravik/model/vo/PriceRangeVO.h"

#include <QString>

#include <memory>

namespace dravik {

// A filter on the catalogue. An unset part (null pointer, null collection id) filters nothing.
class FilterVO {
public:
    explicit FilterVO(PriceRangeVOPtr price = {}, BrandVOListPtr brands = {}, CategoryVOListPtr categories = {})
        : price(std::move(price))
        , brands(std::move(brands))
        , categories(std::move(categories))
    {
    }

    PriceRangeVOPtr price;
    BrandVOListPtr brands;
    CategoryVOListPtr categories;
    QString collectionId;
};

using FilterVOPtr = std::shared_ptr<FilterVO>;

} // namespace dravik
