#pragma once

#include <QRandomGenerator>

namespace platform::util {

// Uniform random integers. The app uses the shared source, seeded from the system; a test seeds it
// to make a run repeatable.
class Random {
public:
    Random();
    explicit Random(quint32 seed);

    // A whole number from minimum to maximum, both included; the bounds may come in either order.
    int intInRange(int minimum, int maximum);
    void seed(quint32 seed);

    static Random& shared();

private:
    QRandomGenerator _generator;
};

} // namespace platform::util
