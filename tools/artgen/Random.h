#pragma once

#include <cstdint>

// A seeded generator whose sequence is the same on every machine and library, so that
// regenerating the content reproduces the committed files bit for bit.
class Random {
public:
    explicit Random(std::uint64_t seed);

    std::uint64_t Next();
    // Uniform in [minimum, maximum).
    float Uniform(float minimum, float maximum);
    // Uniform in [minimum, maximum], both ends included.
    int Integer(int minimum, int maximum);

private:
    std::uint64_t _state;
};
