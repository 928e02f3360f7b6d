#pragma once

#include "game/model/EnumName.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace varmo {

// One look slot of a character rig; also the position in every 12-element array of ICustomizable.
enum class CategoryType {
    NoHairBack = 0,
    Skin = 1,
    NoEmotion = 2,
    Dress = 3,
    EventDress = 4,
    Accessory = 5,
    Hair = 6,
    Npc = 7,
    NpcHair = 8,
    EventAccessory = 9,
    EventHair = 10,
    EventHairBack = 11
};

inline constexpr std::size_t categoryCount = 12;

// The position of a slot in the ICustomizable arrays.
constexpr std::size_t Slot(CategoryType category) {
    return static_cast<std::size_t>(category);
}

// The names content may use for CategoryType values.
constexpr std::array<EnumName<CategoryType>, categoryCount> EnumNames(CategoryType) {
    return {{
        {CategoryType::NoHairBack, "NoHairBack"},
        {CategoryType::Skin, "Skin"},
        {CategoryType::NoEmotion, "NoEmotion"},
        {CategoryType::Dress, "Dress"},
        {CategoryType::EventDress, "EventDress"},
        {CategoryType::Accessory, "Accessory"},
        {CategoryType::Hair, "Hair"},
        {CategoryType::Npc, "Npc"},
        {CategoryType::NpcHair, "NpcHair"},
        {CategoryType::EventAccessory, "EventAccessory"},
        {CategoryType::EventHair, "EventHair"},
        {CategoryType::EventHairBack, "EventHairBack"},
    }};
}

// The slot's name as logs write it; the number for a value outside the table.
std::string_view CategoryName(CategoryType category);

} // namespace varmo
