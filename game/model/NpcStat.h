#pragma once

#include "game/model/NpcStatType.h"

#include <string>
#include <vector>

namespace varmo {

class ContentNode;

// The relation stat of a non-player character and the pictures of its card (content keys).
struct NpcStat {
    NpcStatType statType = NpcStatType::None;
    std::vector<std::string> npcIcon;       // sprite keys
    std::vector<std::string> npcInfoSprite; // sprite keys
    int chapterVisible = 0;                 // shown from this chapter on
    std::string npcInfo;
    std::string npcDescription;
};

// JSON form: an object with "statType", "npcIcon", "npcInfoSprite", "chapterVisible", "npcInfo",
// "npcDescription".
void ReadContent(const ContentNode& node, NpcStat& target);

} // namespace varmo
