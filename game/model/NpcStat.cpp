/*
 * Fills a character's relation stat from content: its kind, card pictures, texts and the chapter
 * it appears from, each under its field's own name.
 */
#include "game/model/NpcStat.h"

#include "game/model/ContentNode.h"

namespace varmo {

void ReadContent(const ContentNode& node, NpcStat& target) {
    node.Read("statType", target.statType);
    node.Read("npcIcon", target.npcIcon);
    node.Read("npcInfoSprite", target.npcInfoSprite);
    node.Read("chapterVisible", target.chapterVisible);
    node.Read("npcInfo", target.npcInfo);
    node.Read("npcDescription", target.npcDescription);
}

} // namespace varmo
