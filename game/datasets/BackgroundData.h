#pragma once

#include "game/model/ArtEntry.h"
#include "game/model/BackgroundEntry.h"

#include <vector>

namespace varmo {

class ContentNode;

// The backgrounds and art overlays of one chapter.
struct BackgroundData {
    std::vector<BackgroundEntry> backgroundSet;
    std::vector<ArtEntry> artSet;
};

// JSON form: an object with "backgroundSet", "artSet".
void ReadContent(const ContentNode& node, BackgroundData& target);

} // namespace varmo
