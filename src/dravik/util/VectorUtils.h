#pragma once

#include <cstddef>

namespace dravik {

class VectorUtils {
public:
    // Index of the first element for which compare(element, value) holds, or -1.
    template <class List, class Value, class Compare>
    static int indexOf(const List& list, const Value& value, Compare compare)
    {
        int index = 0;
        for (const auto& element : list) {
            if (compare(element, value))
                return index;
            ++index;
        }
        return -1;
    }
};

} // namespace dravik
