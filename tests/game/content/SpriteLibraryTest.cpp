/*
 * Drives the sprite library with mocked bundles whose PNG bytes are made in memory, so no picture
 * files are needed. The tests follow a picture through its life: simultaneous requests share one
 * load, a failed decode is not remembered, and a sprite disappears once nobody holds it. Loads are
 * tasks that have to be run to the end through the application before their results are read.
 */
#include "game/content/SpriteLibrary.h"

#include "engine/core/Application.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "game/support/MockContentBundles.h"
#include "platform/content/ContentError.h"
#include "support/RunUntilDone.h"

#include <SDL.h>
#include <SDL_image.h>
#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace varmo {
namespace {

using ::testing::_;
using ::testing::Return;

// A PNG of 50 × 40, transparent but for an opaque 10 × 10 square at column 20, row 5.
std::string SquarePng() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 50, 40, 32, SDL_PIXELFORMAT_RGBA32);
    // The background has alpha 0, which is what the library can trim away.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
    SDL_Rect square{20, 5, 10, 10};
    SDL_FillRect(surface, &square, SDL_MapRGBA(surface->format, 200, 40, 40, 255));
    std::vector<char> buffer(1 << 16);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The last argument leaves the stream open, so that its position, the length of the PNG, can
    // still be read before it is closed.
    IMG_SavePNG_RW(surface, out, 0);
    const auto size = static_cast<std::size_t>(SDL_RWtell(out));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return std::string(buffer.data(), size);
}

platform::ContentAsset SpriteBundle(const std::string& key, std::string bytes) {
    return platform::ContentAsset{key, platform::ContentType::Sprite, {{key + ".png", std::move(bytes)}}};
}

class SpriteLibraryTest : public ::testing::Test {
protected:
    template <class T> bool RunUntilDone(const engine::Task<T>& task) {
        return testsupport::RunUntilDone(app, task);
    }

    engine::Application app;
    // Declared before the library that is built on it, so it is destroyed after it.
    test::MockContentBundles bundles;
    SpriteLibrary library{bundles};
};

TEST_F(SpriteLibraryTest, RequestsMetWhileAPictureDecodesShareOneLoadAndItIsHeldTrimmed) {
    EXPECT_CALL(bundles, Load(std::string_view("Square")))
        .WillOnce(Return(test::MockContentBundles::Loaded(SpriteBundle("Square", SquarePng()))));
    // Both requests are made before either is run to its end; WillOnce makes a second call to the
    // bundles a failure.
    auto first = library.Load("Square");
    auto second = library.Load("Square");
    ASSERT_TRUE(RunUntilDone(first));
    ASSERT_TRUE(RunUntilDone(second));
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(library.Find("Square"), first.Result());
    const engine::Sprite& sprite = *first.Result();
    EXPECT_EQ(sprite.FullSize(), engine::Vector2(50, 40));
    // The square and two transparent pixels round it.
    EXPECT_EQ(sprite.GetTexture().Width(), 14);
    EXPECT_EQ(sprite.GetTexture().Height(), 14);
}

TEST_F(SpriteLibraryTest, APictureThatDoesNotDecodeFailsAndALaterRequestTriesAgain) {
    // Two loads are expected for one key: the second is proof that the failure was not kept.
    EXPECT_CALL(bundles, Load(std::string_view("Broken")))
        .WillOnce(Return(test::MockContentBundles::Loaded(SpriteBundle("Broken", "not a picture"))))
        .WillOnce(Return(test::MockContentBundles::Loaded(SpriteBundle("Broken", SquarePng()))));
    auto failing = library.Load("Broken");
    ASSERT_TRUE(RunUntilDone(failing));
    // The error waits in the finished task and is thrown when the result is asked for.
    EXPECT_THROW(failing.Result(), platform::ContentError);
    EXPECT_EQ(library.Find("Broken"), nullptr);
    auto retried = library.Load("Broken");
    ASSERT_TRUE(RunUntilDone(retried));
    EXPECT_NE(retried.Result(), nullptr);
}

TEST_F(SpriteLibraryTest, APictureNobodyHoldsIsLetGo) {
    EXPECT_CALL(bundles, Load(_)).WillRepeatedly([](std::string_view key) {
        return test::MockContentBundles::Loaded(SpriteBundle(std::string(key), SquarePng()));
    });
    {
        // The task is the only holder of the sprite, and it goes at the end of this block.
        auto held = library.Load("Square");
        ASSERT_TRUE(RunUntilDone(held));
        EXPECT_NE(library.Find("Square"), nullptr);
    }
    // Finding nothing shows that the library itself does not keep the sprite alive.
    EXPECT_EQ(library.Find("Square"), nullptr);
}

} // namespace
} // namespace varmo
