/*
 * Walks the whole list even after a match, because only a full pass shows that the name is unique;
 * null entries are skipped, and an empty list gives null.
 */
#include "game/extensions/SpriteArrayExtensions.h"

#include <stdexcept>
#include <string>

namespace varmo {

std::shared_ptr<engine::Sprite>
SpriteArrayExtensions::GetSpriteByName(const std::vector<std::shared_ptr<engine::Sprite>>& sprites,
                                       std::string_view name) {
    std::shared_ptr<engine::Sprite> match;
    for (const auto& sprite : sprites) {
        if (!sprite || sprite->Name() != name) {
            continue;
        }
        if (match) {
            throw std::invalid_argument("more than one sprite is named " + std::string(name));
        }
        match = sprite;
    }
    return match;
}

} // namespace varmo
