#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// The kind of an answer: free, paid in crystals, marked as an ad answer, or gated by a stat or an
// inventory count.
enum class AnswerOptionType {
    Free = 0,
    Crystal = 1,
    Ads = 2,
    McStatCheck = 3,
    NpcStatCheck = 4,
    CnpcStatCheck = 5,
    InventoryCheck = 6
};

// The names content may use for AnswerOptionType values.
constexpr std::array<EnumName<AnswerOptionType>, 7> EnumNames(AnswerOptionType) {
    return {{
        {AnswerOptionType::Free, "Free"},
        {AnswerOptionType::Crystal, "Crystal"},
        {AnswerOptionType::Ads, "Ads"},
        {AnswerOptionType::McStatCheck, "McStatCheck"},
        {AnswerOptionType::NpcStatCheck, "NpcStatCheck"},
        {AnswerOptionType::CnpcStatCheck, "CnpcStatCheck"},
        {AnswerOptionType::InventoryCheck, "InventoryCheck"},
    }};
}

} // namespace varmo
