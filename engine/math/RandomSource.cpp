#include "engine/math/RandomSource.h"

#include <cmath>
#include <numbers>

namespace engine {

RandomSource::RandomSource() : _generator(std::random_device()()) {}

float RandomSource::Value() {
    // 24 bits fill a float's mantissa exactly, so the result stays below 1.
    return static_cast<float>(_generator() >> 40) * (1.0f / 16777216.0f);
}

float RandomSource::Range(float minimum, float maximum) {
    return minimum + (maximum - minimum) * Value();
}

int RandomSource::Range(int minimum, int maximumExclusive) {
    if (maximumExclusive <= minimum) {
        return minimum;
    }
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maximumExclusive) - minimum);
    // The high 32 bits scaled onto the span: uniform within one part in four billion.
    std::uint64_t scaled = ((_generator() >> 32) * span) >> 32;
    return static_cast<int>(minimum + static_cast<std::int64_t>(scaled));
}

Vector2 RandomSource::InsideUnitCircle() {
    float angle = Value() * 2.0f * std::numbers::pi_v<float>;
    // The square root spreads points evenly over the area instead of bunching them at the centre.
    float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vector2 RandomSource::OnUnitCircle() {
    float angle = Value() * 2.0f * std::numbers::pi_v<float>;
    return {std::cos(angle), std::sin(angle)};
}

} // namespace engine
