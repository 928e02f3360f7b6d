#pragma once

#include "game/model/BackgroundType.h"
#include "game/model/SpriteEntry.h"

namespace varmo {

class ContentNode;

// A stage background: its picture and the shape that decides how the stage frames it.
struct BackgroundEntry : SpriteEntry {
    BackgroundType bgType = BackgroundType::Wide;
};

// JSON form: an object with the members of SpriteEntry and "bgType".
void ReadContent(const ContentNode& node, BackgroundEntry& target);

} // namespace varmo
