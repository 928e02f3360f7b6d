/*
 * Fills a knowledge entry from a content node, the shared inventory members first and then its
 * three descriptions, icon key and extra paragraphs.
 */
#include "game/model/KnowledgeEntry.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, KnowledgeEntry& target) {
    // The cast selects the InventoryEntry overload; target as it stands would lead back here.
    ReadContent(node, static_cast<InventoryEntry&>(target));
    node.Read("littleDescription", target.littleDescription);
    node.Read("bigDescription", target.bigDescription);
    node.Read("UIDescription", target.UIDescription);
    node.Read("iconSprite", target.iconSprite);
    node.Read("additionalEntries", target.additionalEntries);
}

} // namespace varmo
