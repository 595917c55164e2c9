#pragma once

#include <QtGlobal>

#include <memory>

namespace dravik {

// A price range in whole rupees; -1 marks an unset bound.
class PriceRangeVO {
public:
    explicit PriceRangeVO(qint32 minimum = -1, qint32 maximum = -1)
        : minimum(minimum)
        , maximum(maximum)
    {
    }

    std::shared_ptr<PriceRangeVO> clone() const { return std::make_shared<PriceRangeVO>(minimum, maximum); }

    qint32 minimum;
    qint32 maximum;
};

using PriceRangeVOPtr = std::shared_ptr<PriceRangeVO>;

} // namespace dravik
