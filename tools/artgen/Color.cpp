/*
 * Computes colours from packed hex values and by blending channel by channel, with no clamping of
 * the results.
 */
#include "Color.h"

Color Color::FromHex(std::uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

Color Color::Mix(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Color Color::Lighter(float amount) const {
    return Mix(*this, {1, 1, 1, a}, amount);
}

// Red falls fastest and blue slowest: white shaded by 0.2 becomes 0.79, 0.8, 0.85.
Color Color::Shaded(float amount) const {
    return {r * (1 - amount * 1.05f), g * (1 - amount * 1.0f), b * (1 - amount * 0.75f), a};
}
