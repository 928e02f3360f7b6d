#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// The grade of a quiz question; its number is also the reward shown for it.
enum class QuestionDifficulty { Easy = 1, Middle = 2, Hard = 3 };

// The names content may use for QuestionDifficulty values.
constexpr std::array<EnumName<QuestionDifficulty>, 3> EnumNames(QuestionDifficulty) {
    return {{
        {QuestionDifficulty::Easy, "Easy"},
        {QuestionDifficulty::Middle, "Middle"},
        {QuestionDifficulty::Hard, "Hard"},
    }};
}

} // namespace varmo
