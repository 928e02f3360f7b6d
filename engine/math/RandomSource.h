#pragma once

#include "engine/math/Vector2.h"

#include <cstdint>
#include <random>

namespace engine {

// Random numbers for the game's picks and effects, handed to what needs them so a test can fix the sequence
// with a seed. Values are derived from the generator's bits directly, so a seed gives the same numbers on
// every platform.
class RandomSource {
public:
    // Seeded from the system's entropy.
    RandomSource();
    explicit RandomSource(std::uint64_t seed) : _generator(seed) {}

    // In [0, 1).
    float Value();
    // In [minimum, maximum).
    float Range(float minimum, float maximum);
    // A whole number in [minimum, maximumExclusive); minimum when the range is empty.
    int Range(int minimum, int maximumExclusive);
    // Uniform over the disc of radius 1.
    Vector2 InsideUnitCircle();
    // Uniform over the circle of radius 1.
    Vector2 OnUnitCircle();

private:
    std::mt19937_64 _generator;
};

} // namespace engine
