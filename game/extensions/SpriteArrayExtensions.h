#pragma once

#include "engine/graphics/Sprite.h"

#include <memory>
#include <string_view>
#include <vector>

namespace varmo {

// Finds a sprite of a content list by its name, for content that refers to pictures by name.
class SpriteArrayExtensions {
public:
    // The one sprite whose name equals name exactly; null when none does. Two sprites of that name are a
    // content error: throws std::invalid_argument.
    static std::shared_ptr<engine::Sprite>
    GetSpriteByName(const std::vector<std::shared_ptr<engine::Sprite>>& sprites, std::string_view name);
};

} // namespace varmo
