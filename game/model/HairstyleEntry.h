#pragma once

#include "game/model/CosmeticEntry.h"
#include "game/model/HairColorVariant.h"

#include <vector>

namespace varmo {

class ContentNode;

// A hairstyle look item in its colours.
struct HairstyleEntry : CosmeticEntry {
    std::vector<HairColorVariant> hairColors;
};

// JSON form: an object with the members of CosmeticEntry and "hairColors".
void ReadContent(const ContentNode& node, HairstyleEntry& target);

} // namespace varmo
