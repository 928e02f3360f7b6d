/*
 * Checks the search for a sprite by name in a list: the name must match exactly, no match gives
 * null, and a second match is an error.
 */
#include "game/extensions/SpriteArrayExtensions.h"

#include "engine/graphics/Texture.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace varmo {
namespace {

std::shared_ptr<engine::Sprite> Named(const std::string& name) {
    // The sprite takes its name from the texture, so the texture is where the name has to be set.
    auto texture = engine::Texture::Solid(4, 4, engine::Color(1, 1, 1, 1), name);
    return engine::Sprite::FromTexture(texture);
}

TEST(SpriteArrayExtensions, FindsTheOneSpriteOfTheExactName) {
    // The empty slot in the middle must be skipped, not dereferenced.
    const std::vector<std::shared_ptr<engine::Sprite>> sprites{Named("hair0"), nullptr, Named("hair1")};
    ASSERT_NE(SpriteArrayExtensions::GetSpriteByName(sprites, "hair1"), nullptr);
    EXPECT_EQ(SpriteArrayExtensions::GetSpriteByName(sprites, "hair1"), sprites[2]);
    // Neither another case nor a mere prefix counts as a match.
    EXPECT_EQ(SpriteArrayExtensions::GetSpriteByName(sprites, "Hair1"), nullptr);
    EXPECT_EQ(SpriteArrayExtensions::GetSpriteByName(sprites, "hair"), nullptr);
}

TEST(SpriteArrayExtensions, TwoSpritesOfTheNameAreAContentError) {
    const std::vector<std::shared_ptr<engine::Sprite>> sprites{Named("face"), Named("face")};
    EXPECT_THROW(SpriteArrayExtensions::GetSpriteByName(sprites, "face"), std::invalid_argument);
}

} // namespace
} // namespace varmo
