#pragma once

#include "game/model/CosmeticEntry.h"

#include <string>

namespace varmo {

class ContentNode;

// A dress look item; its picture is a content key.
struct DressEntry : CosmeticEntry {
    std::string sprite; // sprite key
};

// JSON form: an object with the members of CosmeticEntry and "sprite".
void ReadContent(const ContentNode& node, DressEntry& target);

} // namespace varmo
