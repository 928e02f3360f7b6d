/*
 * Checks the camera's mapping between world and screen, the choice of main camera, and the quads
 * and draw order of sprites. The fixture only supplies an application and a helper that makes
 * cameras; the tests create their own objects. The main camera and the sprite order are asked for
 * through static calls, so they depend on which components are enabled at that moment.
 */
#include "engine/world/Camera.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/render/DrawList.h"
#include "engine/world/SpriteRenderer.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::Camera;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vector2;

class WorldTest : public ::testing::Test {
protected:
    // The size is half the visible height: 5 shows 10 units from top to bottom.
    Camera& MakeCamera(engine::Vector3 position, float size) {
        Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
        camera.transform().SetPosition(position);
        camera.SetOrthographicSize(size);
        return camera;
    }

    engine::Application app;
};

TEST_F(WorldTest, CameraMapsTheWorldOntoTheScreen) {
    app.SetScreenSize(1080, 1920);
    Camera& camera = MakeCamera({2.0f, 1.0f, -10.0f}, 5.0f);
    // 1920 pixels show 10 units: 192 pixels a unit, the camera's position at the centre.
    struct Case {
        engine::Vector3 world;
        Vector2 screen;
    };
    // World y runs up and screen y down. The camera is at (2, 1), so y 6 is five units above it
    // and lands on pixel row 0; the world origin is 2 left and 1 below, which is 384 pixels left
    // and 192 down.
    const Case cases[] = {
        {{2.0f, 1.0f}, {540.0f, 960.0f}},
        {{2.0f, 6.0f}, {540.0f, 0.0f}},
        {{2.0f, -4.0f}, {540.0f, 1920.0f}},
        {{2.0f + 540.0f / 192.0f, 1.0f}, {1080.0f, 960.0f}},
        {{0.0f, 0.0f}, {540.0f - 384.0f, 960.0f + 192.0f}},
    };
    for (const Case& item : cases) {
        Vector2 screen = camera.WorldToScreenPoint(item.world);
        EXPECT_NEAR(screen.x, item.screen.x, 1e-3f);
        EXPECT_NEAR(screen.y, item.screen.y, 1e-3f);
        // Goes back from the expected pixel, not the computed one, so an error in one direction
        // cannot cancel out in the other. Depth is not compared.
        engine::Vector3 back = camera.ScreenToWorldPoint(item.screen);
        EXPECT_NEAR(back.x, item.world.x, 1e-4f);
        EXPECT_NEAR(back.y, item.world.y, 1e-4f);
    }
    camera.SetOrthographicSize(0.0f);
    // A size of zero is refused and the previous one stays.
    EXPECT_EQ(camera.orthographicSize(), 5.0f);
}

TEST_F(WorldTest, MainCameraIsTheFirstEnabled) {
    // Holds only while no enabled camera is left from another test.
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = MakeCamera({}, 5.0f);
    Camera& second = MakeCamera({}, 5.0f);
    EXPECT_EQ(Camera::Main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    GameObject::Destroy(second.gameObject());
    // Destruction takes effect with the frame. The first camera is still disabled, so none
    // remains.
    app.RunFrames(1);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(WorldTest, SpriteQuadFollowsPivotPixelsPerUnitAndFlips) {
    // The sprite is the left half of a 400 × 100 texture, so u runs from 0 to 0.5. At 100 pixels a
    // unit it measures 2 × 1, with its pivot at the lower left.
    auto sprite = std::make_shared<engine::Sprite>(engine::Texture::Solid(400, 100, engine::Color::White()),
                                                   engine::Rect(0, 0, 200, 100), Vector2{0.0f, 0.0f}, 100.0f);
    SpriteRenderer& renderer = GameObject::Create("Hero").AddComponent<SpriteRenderer>();
    renderer.SetSprite(sprite);
    renderer.transform().SetPosition({1.0f, 1.0f});
    struct Case {
        bool flipX;
        bool flipY;
        engine::Rect bounds;
        Vector2 uvAtFirstCorner;
    };
    // A flip mirrors the quad about its pivot at (1, 1): flipped in x it runs from -1 to 1 instead
    // of from 1 to 3. Vertex 0 stays at the lower-left corner of the bounds, so the mirroring
    // shows in its texture coordinate.
    const Case cases[] = {
        {false, false, {1.0f, 1.0f, 2.0f, 1.0f}, {0.0f, 0.0f}},
        {true, false, {-1.0f, 1.0f, 2.0f, 1.0f}, {0.5f, 0.0f}},
        {false, true, {1.0f, 0.0f, 2.0f, 1.0f}, {0.0f, 1.0f}},
    };
    for (const Case& item : cases) {
        // Both flips are set in each case, so none carries over from the case before.
        renderer.SetFlipX(item.flipX);
        renderer.SetFlipY(item.flipY);
        engine::DrawList list;
        renderer.Populate(list);
        ASSERT_EQ(list.Vertices().size(), 4u);
        const auto& vertices = list.Vertices();
        EXPECT_EQ(vertices[0].position, item.bounds.Min());
        EXPECT_EQ(vertices[2].position, item.bounds.Max());
        EXPECT_EQ(vertices[0].uv, item.uvAtFirstCorner);
        EXPECT_EQ(list.Batches().front().texture, &sprite->GetTexture());
    }
}

TEST_F(WorldTest, SpritesDrawInSortingOrderThenInOrderOfEnabling) {
    auto sprite = engine::Sprite::FromTexture(engine::Texture::Solid(10, 10, engine::Color::White()));
    std::vector<SpriteRenderer*> made;
    // The value 2 appears twice to test the tie: those two sprites must keep the order in which
    // they were enabled.
    for (int order : {2, 0, 2, -1}) {
        SpriteRenderer& renderer = GameObject::Create("Layer").AddComponent<SpriteRenderer>();
        renderer.SetSprite(sprite);
        renderer.SetSortingOrder(order);
        made.push_back(&renderer);
    }
    std::vector<SpriteRenderer*> ordered;
    SpriteRenderer::CollectInDrawOrder(ordered);
    EXPECT_EQ(ordered, (std::vector<SpriteRenderer*>{made[3], made[1], made[0], made[2]}));
    made[0]->gameObject().SetActive(false);
    // The same vector is passed again and must be replaced, not added to.
    SpriteRenderer::CollectInDrawOrder(ordered);
    EXPECT_EQ(ordered, (std::vector<SpriteRenderer*>{made[3], made[1], made[2]}));
}

} // namespace
