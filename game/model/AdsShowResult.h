#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// How an ad show ended for its caller.
enum class AdsShowResult { Finished = 0, Failed = 1, Skipped = 2 };

constexpr std::array<EnumName<AdsShowResult>, 3> EnumNames(AdsShowResult) {
    return {{{AdsShowResult::Finished, "Finished"},
             {AdsShowResult::Failed, "Failed"},
             {AdsShowResult::Skipped, "Skipped"}}};
}

} // namespace varmo
