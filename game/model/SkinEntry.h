#pragma once

#include "game/model/CosmeticEntry.h"
#include "game/model/Emotion.h"

#include <string>
#include <vector>

namespace varmo {

class ContentNode;

// A skin look item: the body picture and one face picture per emotion; pictures are content keys.
struct SkinEntry : CosmeticEntry {
    std::string sprite; // sprite key
    std::vector<Emotion> emotions;
};

// JSON form: an object with the members of CosmeticEntry and "sprite", "emotions".
void ReadContent(const ContentNode& node, SkinEntry& target);

} // namespace varmo
