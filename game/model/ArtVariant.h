#pragma once

#include "game/model/ArtVariantType.h"

#include <vector>

namespace varmo {

class ContentNode;

// One layer of an art overlay. The layer's sprite is picked from `sprite` by whose choice `type` names;
// for Npc and NpcHair, `info` is the position in the per-book character choice list. Pictures are content
// keys.
struct ArtVariant {
    std::vector<std::string> sprite; // sprite keys
    int sortingOrder = 0;            // drawing layer
    int info = 0;
    ArtVariantType type = ArtVariantType::None;
};

// JSON form: an object with "sprite", "sortingOrder", "info", "type".
void ReadContent(const ContentNode& node, ArtVariant& target);

} // namespace varmo
