#pragma once

#include "game/model/Chapter.h"

#include <string>
#include <vector>

namespace varmo {

class ContentNode;

// A season of a book: its chapters in reading order and the picture shown while one of them loads.
// Pictures are content keys that the loader resolves.
struct Season {
    std::string loadingImage; // sprite key
    std::vector<Chapter> chapters;
};

// JSON form: an object with "loadingImage", "chapters".
void ReadContent(const ContentNode& node, Season& target);

} // namespace varmo
