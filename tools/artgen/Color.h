#pragma once

#include <cstdint>

// A colour with straight (not premultiplied) alpha, each channel in 0..1; the unit that artists pick.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    // 0xRRGGBB with the given opacity.
    static Color FromHex(std::uint32_t rgb, float alpha = 1);
    static Color Mix(Color from, Color to, float t);
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Towards white by the amount (0..1).
    Color Lighter(float amount) const;
    // Towards a cool dark by the amount (0..1); shadows that only lose brightness look muddy.
    Color Shaded(float amount) const;
};
