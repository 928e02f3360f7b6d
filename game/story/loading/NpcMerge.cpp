/*
 * Folds additions into the characters they extend, in one front-to-back pass over each of the two
 * lists. For an addition, Run looks up the target with TargetOf, then moves the parts across with
 * MoveAppend, going through MergeVariant for the ones that belong to a variant. Entries are never
 * inserted into or erased from the lists, so the references to target and addition stay valid
 * while their inner vectors grow. A throw midway leaves the merges made before it in place.
 */
#include "game/story/loading/NpcMerge.h"

#include "game/model/ContentFormatError.h"

#include <cstddef>
#include <fmt/format.h>
#include <iterator>
#include <string>

namespace varmo {
namespace {

// The target's own elements keep their positions and the new ones follow: 2 dresses plus 3 moved
// ones give positions 0 to 4, with the old pair still at 0 and 1. The clear matters because moving
// empties the elements but leaves them counted in the source.
template <class T> void MoveAppend(std::vector<T>& source, std::vector<T>& target) {
    target.insert(target.end(), std::make_move_iterator(source.begin()), std::make_move_iterator(source.end()));
    source.clear();
}

std::string Describe(std::string_view list, const NpcEntry& addition, std::size_t position) {
    return fmt::format("{0}[{1}] ('{2}', referenceId {3})", list, position, addition.name, addition.referenceId);
}

// The first entry with the addition's reference id. An addition that would be its own target is refused:
// moving a list into itself and emptying it would lose the addition's parts.
NpcEntry& TargetOf(std::vector<NpcEntry>& list, std::size_t position, std::string_view listName) {
    // The match is on `index`, not on the place in the list, and the target's own referenceType is
    // not looked at.
    const NpcEntry& addition = list[position];
    for (std::size_t candidate = 0; candidate < list.size(); ++candidate) {
        if (list[candidate].index == addition.referenceId) {
            if (candidate == position) {
                break;
            }
            return list[candidate];
        }
    }
    throw ContentFormatError(fmt::format("{0}: no other entry has the index it extends",
                                         Describe(listName, addition, position)));
}

void MergeVariant(NpcVariant& source, NpcEntry& target, std::size_t variant, std::string_view listName,
                  const NpcEntry& addition, std::size_t position) {
    // This comes before the range check on purpose: an addition with three variants fits a target
    // with two as long as the third has nothing to move.
    if (source.skin.emotions.empty() && source.hairs.empty()) {
        return;
    }
    if (variant >= target.variants.size()) {
        throw ContentFormatError(fmt::format("{0}: its target '{1}' has no variant {2}",
                                             Describe(listName, addition, position), target.name, variant));
    }
    NpcVariant& into = target.variants[variant];
    MoveAppend(source.skin.emotions, into.skin.emotions);
    MoveAppend(source.hairs, into.hairs);
}

} // namespace

void NpcMerge::Run(std::vector<NpcEntry>& plain, std::vector<NpcEntry>& customised) {
    for (std::size_t position = 0; position < plain.size(); ++position) {
        if (plain[position].referenceType != NpcReferenceTypeEnum::Self) {
            continue;
        }
        NpcEntry& target = TargetOf(plain, position, "npcData");
        NpcEntry& addition = plain[position];
        // front() needs at least one element, and an addition may bring only dresses or
        // accessories.
        if (!addition.variants.empty()) {
            MergeVariant(addition.variants.front(), target, 0, "npcData", addition, position);
        }
        MoveAppend(addition.dresses, target.dresses);
        MoveAppend(addition.accessories, target.accessories);
    }
    for (std::size_t position = 0; position < customised.size(); ++position) {
        if (customised[position].referenceType != NpcReferenceTypeEnum::Self) {
            continue;
        }
        NpcEntry& target = TargetOf(customised, position, "npcCustomizedData");
        NpcEntry& addition = customised[position];
        MoveAppend(addition.dresses, target.dresses);
        MoveAppend(addition.customHairs, target.customHairs);
        MoveAppend(addition.accessories, target.accessories);
        for (std::size_t variant = 0; variant < addition.variants.size(); ++variant) {
            MergeVariant(addition.variants[variant], target, variant, "npcCustomizedData", addition, position);
        }
    }
}

} // namespace varmo
