#pragma once

#include "game/model/AudioEntry.h"

#include <vector>

namespace varmo {

class ContentNode;

// The melodies of one chapter.
struct MelodyData {
    std::vector<AudioEntry> melodySet;
};

// JSON form: an object with "melodySet".
void ReadContent(const ContentNode& node, MelodyData& target);

} // namespace varmo
