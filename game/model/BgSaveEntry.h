#pragma once

#include "game/model/BackgroundType.h"

namespace varmo {

// The saved state of the stage background; stored as the text record "background_serialized", not content.
struct BgSaveEntry {
    int id = 0;
    bool isEffect = false;
    int xPos = 0;
    int yPos = 0;
    int scale = 0;
    BackgroundType bgType = BackgroundType::Wide;
};

} // namespace varmo
