/*
 * Builds each colour list once, on the first call for it, and hands out references that stay valid
 * while the program runs; line and ink colours are computed anew at each call.
 */
#include "Palette.h"

const std::vector<Color>& Palette::SkinTones() {
    static const std::vector<Color> tones = {Color::FromHex(0xf7d9c4), Color::FromHex(0xd7a27a),
                                             Color::FromHex(0x8e5b3d)};
    return tones;
}

const std::vector<Color>& Palette::HairColors() {
    static const std::vector<Color> colors = {Color::FromHex(0x7a4426), Color::FromHex(0x2c2733),
                                              Color::FromHex(0xe2b661)};
    return colors;
}

Color Palette::LineFor(Color fill) {
    return fill.Shaded(0.62f);
}

Color Palette::FeatureInk() {
    return Color::FromHex(0x2e1d22);
}
