#pragma once

#include "game/model/HairstyleEntry.h"
#include "game/model/SkinEntry.h"

#include <string>
#include <vector>

namespace varmo {

class ContentNode;

// One look of a non-player character: the skin whose emotions are the variant's faces, and its hairstyles.
struct NpcVariant {
    std::string variantName;
    SkinEntry skin;
    std::vector<HairstyleEntry> hairs;

    // Content merge: moves the source's skin emotions and hairs to the end of this variant's and empties the
    // source's lists. Merging a variant into itself changes nothing.
    void MergeFrom(NpcVariant& source);
};

// JSON form: an object with "variantName", "skin", "hairs".
void ReadContent(const ContentNode& node, NpcVariant& target);

} // namespace varmo
