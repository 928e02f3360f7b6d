#pragma once

#include "game/model/NamedEntry.h"

#include <string>

namespace varmo {

class ContentNode;

// A content entry that is one picture, held as a content key that the loader resolves.
struct SpriteEntry : NamedEntry {
    std::string sprite; // sprite key
};

// JSON form: an object with the members of NamedEntry and "sprite".
void ReadContent(const ContentNode& node, SpriteEntry& target);

} // namespace varmo
