/*
 * Computes positions for a list of sizes without touching any pixels. Rectangles are visited from
 * tallest to shortest; each goes on the first shelf with room, or opens a new shelf below the
 * last.
 */
#include "Fail.h"
#include "ShelfPacker.h"

#include <QString>

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace packer {

ShelfPacker::Result ShelfPacker::pack(const QList<QSize>& sizes, int width, int padding)
{
    // Indexes are sorted instead of the sizes, so each position can be stored under its input
    // index.
    std::vector<qsizetype> order(size_t(sizes.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        if (sizes[a].height() != sizes[b].height())
            return sizes[a].height() > sizes[b].height();
        return sizes[a].width() > sizes[b].width();
    });

    struct Shelf {
        int y;
        int height;
        int used; // x where the next rectangle goes
    };
    std::vector<Shelf> shelves;
    int nextShelfY = padding;

    Result result;
    result.positions.resize(sizes.size());
    for (qsizetype i : order) {
        const QSize s = sizes[i];
        // This also guarantees that a new shelf can hold the rectangle: at width 64 and padding 2,
        // the widest that fits is 60.
        if (s.width() + 2 * padding > width)
            fail(QStringLiteral("a %1x%2 texture does not fit a %3 wide atlas").arg(s.width()).arg(s.height()).arg(width));
        // Heights arrive in descending order, so an existing shelf is tall enough and the free
        // width decides.
        auto fits = [&](const Shelf& shelf) {
            return s.height() <= shelf.height && shelf.used + s.width() + padding <= width;
        };
        auto shelf = std::find_if(shelves.begin(), shelves.end(), fits);
        if (shelf == shelves.end()) {
            shelves.push_back({nextShelfY, s.height(), padding});
            nextShelfY += s.height() + padding;
            // push_back may move the shelves, so the iterator is taken again.
            shelf = shelves.end() - 1;
        }
        result.positions[i] = QPoint(shelf->used, shelf->y);
        shelf->used += s.width() + padding;
    }
    // The padding below the last shelf is already counted: one shelf of height 6 with padding 2
    // gives 10.
    result.height = nextShelfY;
    return result;
}

} // namespace packer
