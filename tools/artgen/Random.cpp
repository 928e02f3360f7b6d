/*
 * Keeps its whole state in one number that each draw advances, so an added or removed draw changes
 * every later result from the same generator.
 */
#include "Random.h"

Random::Random(std::uint64_t seed) : _state(seed) {}

std::uint64_t Random::Next() {
    // splitmix64: tiny, fast and identical on every platform.
    _state += 0x9e3779b97f4a7c15ULL;
    std::uint64_t value = _state;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

float Random::Uniform(float minimum, float maximum) {
    // The top 53 bits are as many as a double holds exactly.
    double unit = static_cast<double>(Next() >> 11) / static_cast<double>(1ULL << 53);
    return minimum + static_cast<float>(unit) * (maximum - minimum);
}

int Random::Integer(int minimum, int maximum) {
    // Counts both ends: 1 to 6 gives 6.
    std::uint64_t span = static_cast<std::uint64_t>(maximum - minimum) + 1;
    return minimum + static_cast<int>(Next() % span);
}
