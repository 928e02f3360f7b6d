#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// Where a line stands in a run of lines by one speaker: the speaker slides in at a lone line or the run's
// first and out at a lone line or the run's last, so it stays on stage through the run.
enum class MonologueState { NoMonologue = 0, StartMonologue = 1, EndMonologue = 2, Monologue = 3 };

constexpr std::array<EnumName<MonologueState>, 4> EnumNames(MonologueState) {
    return {{
        {MonologueState::NoMonologue, "NoMonologue"},
        {MonologueState::StartMonologue, "StartMonologue"},
        {MonologueState::EndMonologue, "EndMonologue"},
        {MonologueState::Monologue, "Monologue"},
    }};
}

} // namespace varmo
