#pragma once

#include "game/model/ArtVariant.h"
#include "game/model/NamedEntry.h"

#include <vector>

namespace varmo {

class ContentNode;

// A full-screen art overlay made of layers drawn over the stage.
struct ArtEntry : NamedEntry {
    std::vector<ArtVariant> artDetails;
};

// JSON form: an object with the members of NamedEntry and "artDetails".
void ReadContent(const ContentNode& node, ArtEntry& target);

} // namespace varmo
