#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// The drawing layer of an accessory on a character rig; the gaps leave room for the rig's own layers.
enum class SortingOrderEnum {
    BackLayer = 9,
    Back = 11,
    UnderClothes = 13,
    UnderFace = 15,
    AboveClothes = 17,
    FrontLayer = 21
};

// The names content may use for SortingOrderEnum values.
constexpr std::array<EnumName<SortingOrderEnum>, 6> EnumNames(SortingOrderEnum) {
    return {{
        {SortingOrderEnum::BackLayer, "BackLayer"},
        {SortingOrderEnum::Back, "Back"},
        {SortingOrderEnum::UnderClothes, "UnderClothes"},
        {SortingOrderEnum::UnderFace, "UnderFace"},
        {SortingOrderEnum::AboveClothes, "AboveClothes"},
        {SortingOrderEnum::FrontLayer, "FrontLayer"},
    }};
}

} // namespace varmo
