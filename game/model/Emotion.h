#pragma once

#include "game/model/EmotionEnum.h"

#include <string>

namespace varmo {

class ContentNode;

// One face of a skin: the emotion and its picture (a content key).
struct Emotion {
    EmotionEnum type = EmotionEnum::Normal;
    std::string sprite; // sprite key
};

// JSON form: an object with "type", "sprite".
void ReadContent(const ContentNode& node, Emotion& target);

} // namespace varmo
