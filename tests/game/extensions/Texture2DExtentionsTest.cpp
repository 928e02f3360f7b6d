#include "game/extensions/Texture2DExtentions.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>

namespace varmo {
namespace {

// 130 x 66 pixels whose red is the column, green the row from the top and alpha half.
const std::filesystem::path Gradient =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "gradient130x66.png";

TEST(Texture2DExtentions, KeepsTheLowerLeftBlockWithSidesThatAreMultiplesOfFour) {
    const std::shared_ptr<engine::Texture> texture =
        Texture2DExtentions::ConvertToNewTexture(Gradient.string());
    ASSERT_EQ(texture->Width(), 128);
    ASSERT_EQ(texture->Height(), 64);
    // Top-left of the kept block is column 0, row 2 of the file; its bottom-right is column 127, row 65.
    const engine::Color topLeft = texture->PixelAt(0, 0);
    EXPECT_FLOAT_EQ(topLeft.r * 255.0f, 0.0f);
    EXPECT_FLOAT_EQ(topLeft.g * 255.0f, 2.0f);
    EXPECT_FLOAT_EQ(topLeft.a, 1.0f) << "the copy is opaque";
    const engine::Color bottomRight = texture->PixelAt(127, 63);
    EXPECT_FLOAT_EQ(bottomRight.r * 255.0f, 127.0f);
    EXPECT_FLOAT_EQ(bottomRight.g * 255.0f, 65.0f);
    EXPECT_FLOAT_EQ(bottomRight.b * 255.0f, 7.0f);
}

TEST(Texture2DExtentions, AFileThatIsNoImageIsRefused) {
    EXPECT_THROW(Texture2DExtentions::ConvertToNewTexture((Gradient.parent_path() / "missing.png").string()),
                 std::runtime_error);
}

} // namespace
} // namespace varmo
