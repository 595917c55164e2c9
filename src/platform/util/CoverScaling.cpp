/*
 * Computes the covering rectangle from the larger of the two axis ratios.
 */
#include "platform/util/CoverScaling.h"

#include <algorithm>
#include <cmath>

namespace platform::util {

QRectF coverRect(const QSizeF& picture, const QSizeF& area)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return {};
    // A 200x100 picture in a 100x100 area has ratios 0.5 and 1, so x becomes -50.
    const double scale = std::max(area.width() / picture.width(), area.height() / picture.height());
    const double width = std::floor(picture.width() * scale + 0.5);
    const double height = std::floor(picture.height() * scale + 0.5);
    return { (area.width() - width) / 2, (area.height() - height) / 2, width, height };
}

} // namespace platform::util
