/*
 * Fills a flat knowledge row from a content node. With no base struct to delegate to, it reads the
 * name, both sprite keys, the texts and the button caption itself.
 */
#include "game/model/KnowledgeEntryItem.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, KnowledgeEntryItem& target) {
    node.Read("name", target.name);
    node.Read("id", target.id);
    node.Read("bigSprite", target.bigSprite);
    node.Read("iconSprite", target.iconSprite);
    node.Read("littleDescription", target.littleDescription);
    node.Read("bigDescription", target.bigDescription);
    node.Read("visualName", target.visualName);
    // The element type is AdditionalEntry here but InfoEntry in KnowledgeEntry, although both use
    // the same key.
    node.Read("additionalEntries", target.additionalEntries);
    node.Read("buttonText", target.buttonText);
    node.Read("UIDescription", target.UIDescription);
}

} // namespace varmo
