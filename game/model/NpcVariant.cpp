/*
 * Reads one look of a character and merges another look's lists into it.
 */
#include "game/model/NpcVariant.h"

#include "game/extensions/DataConvertExtentions.h"
#include "game/model/ContentNode.h"

namespace varmo {

void NpcVariant::MergeFrom(NpcVariant& source) {
    if (&source == this) {
        return;
    }
    // Only the emotions and hairs move; this variant keeps its own name and body sprite.
    DataConvertExtentions::MoveRange(source.skin.emotions, skin.emotions);
    DataConvertExtentions::MoveRange(source.hairs, hairs);
}

void ReadContent(const ContentNode& node, NpcVariant& target) {
    node.Read("variantName", target.variantName);
    node.Read("skin", target.skin);
    node.Read("hairs", target.hairs);
}

} // namespace varmo
