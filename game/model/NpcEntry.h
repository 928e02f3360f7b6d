#pragma once

#include "game/model/AccessoryEntry.h"
#include "game/model/DressEntry.h"
#include "game/model/HairstyleEntry.h"
#include "game/model/NamedEntry.h"
#include "game/model/NpcReferenceTypeEnum.h"
#include "game/model/NpcStat.h"
#include "game/model/NpcVariant.h"

#include <vector>

namespace varmo {

class ContentNode;

// A non-player character of a chapter: its looks, its own look items, whose choice selects its variant and
// hair (referenceType, with referenceId naming the other character for OtherNpc), and its relation stat.
struct NpcEntry : NamedEntry {
    float shift = 0.0f; // horizontal offset on stage
    std::vector<NpcVariant> variants;
    std::vector<AccessoryEntry> accessories;
    std::vector<DressEntry> dresses;
    std::vector<HairstyleEntry> customHairs;
    NpcReferenceTypeEnum referenceType = NpcReferenceTypeEnum::None;
    int referenceId = 0;
    NpcStat npcStat;

    // Content merge: moves the source's dresses, accessories and custom hairs to the end of this entry's and
    // merges each variant that both entries have at the same position; the source's lists are emptied.
    // Merging an entry into itself changes nothing.
    void MergeFrom(NpcEntry& source);
};

// JSON form: an object with the members of NamedEntry and "shift", "variants", "accessories", "dresses",
// "customHairs", "referenceType", "referenceId", "npcStat".
void ReadContent(const ContentNode& node, NpcEntry& target);

} // namespace varmo
