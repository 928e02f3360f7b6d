#pragma once

#include "game/model/AudioEnum.h"

#include <vector>

namespace varmo {

class ContentNode;

// The background sounds and sound effects shared by every book, indexed by sound id.
struct AudioData {
    std::vector<AudioEnum> audioBackgroundsList;
    std::vector<AudioEnum> audiosEffectsList;
};

// JSON form: an object with "audioBackgroundsList", "audiosEffectsList".
void ReadContent(const ContentNode& node, AudioData& target);

} // namespace varmo
