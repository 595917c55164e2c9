#pragma once

#include <QRectF>
#include <QSizeF>

namespace platform::util {

// Where a picture goes to cover an area: scaled keeping its aspect ratio to the smallest size
// that covers the whole area, width and height rounded to whole pixels (halves up), and centred,
// so the overflow is cropped equally on both sides. The position may be fractional. An empty
// picture gives an empty rectangle.
QRectF coverRect(const QSizeF& picture, const QSizeF& area);

} // namespace platform::util
