#include "platform/util/Random.h"

#include <utility>

namespace platform::util {

Random::Random()
    : _generator(QRandomGenerator::securelySeeded())
{
}

Random::Random(quint32 seed)
    : _generator(seed)
{
}

int Random::intInRange(int minimum, int maximum)
{
    if (minimum > maximum)
        std::swap(minimum, maximum);
    // bounded() takes an exclusive upper end; 64 bits keep the full int range in reach.
    return static_cast<int>(_generator.bounded(static_cast<qint64>(minimum), static_cast<qint64>(maximum) + 1));
}

void Random::seed(quint32 seed)
{
    _generator.seed(seed);
}

Random& Random::shared()
{
    static Random random;
    return random;
}

} // namespace platform::util
