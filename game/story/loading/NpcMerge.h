#pragma once

#include "game/model/NpcEntry.h"

#include <string_view>
#include <vector>

namespace varmo {

// The chapter loader's merge of non-player characters that extend an earlier one. An entry whose
// `referenceType` is Self is an addition to the first entry of the same list whose `index` is its
// `referenceId`: its parts move to the end of the target's and are emptied on the addition, which keeps its
// place in the list. Later chapters can so give a character new looks without repeating it, and the ids of
// the target's items stay those the content gave them.
class NpcMerge {
public:
    // Plain characters: the first variant's skin emotions and hairs, the dresses and the accessories.
    // Customisable characters: the dresses, custom hairs and accessories, and every variant's skin emotions
    // and hairs into the target's variant at the same position. Throws ContentFormatError naming the list
    // and the addition when no other entry is its target, or when the target lacks a variant that the
    // addition has something to move into.
    static void Run(std::vector<NpcEntry>& plain, std::vector<NpcEntry>& customised);
};

} // namespace varmo
