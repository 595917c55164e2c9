#pragma once

#include <QList>
#include <QPoint>
#include <QSize>

namespace packer {

// Places rectangles on shelves of a fixed-width picture: tallest first, so each shelf wastes
// little height. The order depends only on the sizes and the input order, so the same input
// always gives the same layout.
class ShelfPacker {
public:
    struct Result {
        QList<QPoint> positions; // top-left corner per input rectangle, in input order
        int height = 0;          // picture height needed, padding included
    };

    // Throws std::runtime_error when a rectangle is wider than the picture.
    static Result pack(const QList<QSize>& sizes, int width, int padding);
};

} // namespace packer
