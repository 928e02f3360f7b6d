/*
 * Draws both characters in front of a chapter background with the demo book's real content and
 * compares the saved screenshot with a colour worked out from the layers themselves. Content and
 * pictures are loaded first, then the rigs are dressed and placed, and one frame is drawn. For a
 * grid of screen points the test walks the layers from front to back to find the colour that
 * should show, leaving out points where blending makes it uncertain. Counts of compared points
 * keep an empty picture from passing.
 */
#include "engine/core/GameObject.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "game/datasets/AccessoriesData.h"
#include "game/datasets/BackgroundData.h"
#include "game/datasets/DressData.h"
#include "game/datasets/HairData.h"
#include "game/datasets/NpcData.h"
#include "game/datasets/SkinData.h"
#include "game/model/ContentDocument.h"
#include "game/stage/BackgroundHandler.h"
#include "game/stage/CameraController.h"
#include "game/stage/NpcController.h"
#include "game/stage/PlayerController.h"
#include "game/stage/StageBench.h"
#include "game/story/NodeParser.h"
#include "platform/content/ContentCatalog.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace varmo {
namespace {

const std::filesystem::path ContentFolder(VARMO_TEST_CONTENT_DIR);
const std::filesystem::path Amber = ContentFolder / "books" / "amber";

// Decodes the pictures of the keys as the sprite library does (centre pivot, 100 pixels per unit).
void LoadPictures(const std::set<std::string>& keys) {
    const platform::ContentCatalog catalog = platform::ContentCatalog::Load(ContentFolder);
    for (const std::string& key : keys) {
        const platform::ContentEntry* entry = catalog.Find(key);
        // Leaves this function at the first key the catalogue lacks, before the entry is used
        // below.
        ASSERT_NE(entry, nullptr) << key;
        // Opened as binary so that no line-end translation can change the image bytes.
        std::ifstream file(ContentFolder / entry->files.front(), std::ios::binary);
        const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
        NodeParser::content.sprites[key] = engine::Sprite::FromImageBytes(bytes, key);
    }
}

// Front and back hair are separate layers with a picture each, so both are needed. A colour the
// hairstyle lacks throws through at() instead of reading past the list.
void AddHair(std::set<std::string>& keys, const HairstyleEntry& hair, int color) {
    keys.insert(hair.hairColors.at(static_cast<std::size_t>(color)).sprite);
    keys.insert(hair.hairColors.at(static_cast<std::size_t>(color)).backSprite);
}

// Takes the body and two of its faces. The scene below shows the smile; faces of other emotions
// are not loaded.
void AddFaces(std::set<std::string>& keys, const SkinEntry& skin) {
    keys.insert(skin.sprite);
    for (const Emotion& face : skin.emotions) {
        if (face.type == EmotionEnum::Normal || face.type == EmotionEnum::Smile) {
            keys.insert(face.sprite);
        }
    }
}

// The default value is what a point outside a picture gets: clear and not opaque. The colour keeps
// its alpha so that callers can tell a soft edge from an empty spot.
struct Pixel {
    engine::Color color = engine::Color::Clear();
    bool opaque = false;
};

// What a layer shows at a world point: its texture's pixel, tinted; transparent outside the picture.
Pixel LayerPixel(const engine::SpriteRenderer& layer, engine::Vector2 world) {
    // The sprite is used without a check, so layers passed in must have one.
    const engine::Sprite& sprite = *layer.sprite();
    const engine::Texture& texture = sprite.GetTexture();
    const engine::Vector3 origin = layer.transform().Position();
    // Turns world units into texture pixels around the centre pivot. For a picture 200 wide and
    // 400 high at 100 pixels per unit, a point 0.5 right of and 0.5 above the origin gives u = 50
    // + 100 = 150 and v = 200 - 50 = 150. The vertical term is subtracted because world y grows
    // upward and texture rows grow downward. Scale and rotation do not enter, so the result holds
    // for layers without them.
    float u = (world.x - origin.x) * sprite.PixelsPerUnit() + texture.Width() * 0.5f;
    const float v = texture.Height() * 0.5f - (world.y - origin.y) * sprite.PixelsPerUnit();
    if (layer.flipX()) {
        // Mirrors the column about the centre, so 150 in a picture 200 wide becomes 50.
        u = texture.Width() - u;
    }
    // Has to come before the cast to int, which cuts toward zero and would turn -0.5 into column
    // 0, a pixel of the picture.
    if (u < 0 || v < 0 || u >= texture.Width() || v >= texture.Height()) {
        return {};
    }
    const engine::Color color = texture.PixelAt(static_cast<int>(u), static_cast<int>(v)) * layer.color();
    return {color, color.a > 0.98f};
}

// The colour the stage should show at a world point: the topmost layer that is opaque there; false where the
// topmost layer that covers the point is partly transparent (an edge, where filtering blends).
bool Expected(const std::vector<engine::SpriteRenderer*>& frontToBack, engine::Vector2 world,
              engine::Color& color) {
    for (const engine::SpriteRenderer* layer : frontToBack) {
        const Pixel pixel = LayerPixel(*layer, world);
        if (pixel.opaque) {
            color = pixel.color;
            return true;
        }
        // Between nearly clear and nearly opaque the screen shows a mix that one layer cannot
        // predict, so the point is given up. An alpha of 0.5 ends the walk here, while 0.01 lets
        // it go on to the layer behind.
        if (pixel.color.a > 0.02f) {
            return false;
        }
    }
    return false;
}

// Allows a difference below 0.1 per channel, about 25 steps of 255, and ignores alpha.
bool Near(engine::Color a, engine::Color b) {
    return std::fabs(a.r - b.r) < 0.1f && std::fabs(a.g - b.g) < 0.1f && std::fabs(a.b - b.b) < 0.1f;
}

// The demo book's looks on a portrait stage: the main character in her stored look at the reading pose, the
// companion where a speech node puts a character on the right, in front of the first chapter background.
TEST(StageScreenshotTest, BothCharactersStandInFrontOfTheBackgroundLayerByLayer) {
    test::RigBench bench;
    bench.harness.app.SetBackend(std::make_unique<engine::HeadlessBackend>());
    NodeParser::ChapterContent& content = NodeParser::content;
    content.skinData = ContentDocument::Load<SkinData>(Amber / "SkinData.json").skinsSet;
    content.hairDataShop = ContentDocument::Load<HairData>(Amber / "HairDataShop.json").hairsSet;
    content.dressDataShop = ContentDocument::Load<DressData>(Amber / "DressDataShop.json").dressesSet;
    content.accessoryDataShop =
        ContentDocument::Load<AccessoriesData>(Amber / "AccessoriesDataShop.json").accessoriesSet;
    content.backgroundData =
        ContentDocument::Load<BackgroundData>(Amber / "0" / "BackgroundData.json").backgroundSet;
    content.npcCustomizedData = ContentDocument::Load<NpcData>(Amber / "0" / "NpcData.json").cnpcSet;
    // Checked before front() is taken below, which is undefined on an empty list.
    ASSERT_FALSE(content.npcCustomizedData.empty());
    // Refers into the chapter content, so the companion list must stay unchanged while this
    // reference is in use.
    const NpcEntry& companion = content.npcCustomizedData.front();

    // The keys gathered here have to cover everything the look and the companion below put on; a
    // set keeps a picture shared by both from being decoded twice.
    std::set<std::string> keys{content.backgroundData.front().sprite, content.dressDataShop.at(2).sprite,
                               content.accessoryDataShop.at(1).sprite, companion.dresses.front().sprite,
                               companion.accessories.at(1).sprite};
    AddFaces(keys, content.skinData.front());
    AddHair(keys, content.hairDataShop.at(2), 0);
    AddHair(keys, content.hairDataShop.at(2), 1);
    AddFaces(keys, companion.variants.front().skin);
    AddHair(keys, companion.variants.front().hairs.front(), 0);
    LoadPictures(keys);

    CameraController& camera = CameraController::Create(*bench.root);
    camera.Background()->SetBackground(0, 0, false, false);
    PlayerController& player = PlayerController::Create(*bench.root);
    NpcController& npc = NpcController::Create(*bench.root);
    // Skin 0, shop hair 2 in colour 1, shop dress 2, shop accessory 1 (glasses); the companion's variant 0.
    bench.SetBookEntry("items", "0|2|1|2|1");
    bench.SetBookEntry("npc", "0|0");
    bench.SetBookEntry("npcHairs", "-1|-1");
    // Needs the record entries written above as well as the loaded pictures, since it builds the
    // look from both.
    player.SetServerSprites();
    player.SetEmotion(MonologueState::NoMonologue, EmotionEnum::Smile);
    player.gameObject().SetActive(true);
    npc.SetCustomizedSprite(0, 0, 0, 1, EmotionEnum::Smile, false, false, MonologueState::NoMonologue);
    npc.transform().SetPosition({companion.shift, -0.41f, 0.0f});
    npc.gameObject().SetActive(true);
    // The frame is drawn after both rigs are dressed, placed and switched on; changes made later
    // would not be in the screenshot.
    bench.harness.app.RunFrames(1);

    auto& backend = static_cast<engine::HeadlessBackend&>(*bench.harness.app.GetBackend());
    const std::string file = (std::filesystem::path(::testing::TempDir()) / "varmo_stage_rigs.png").string();
    backend.SaveScreenshot(file);
    std::cout << "stage screenshot: " << file << "\n";
    // The picture is read back from the saved file, so the comparison covers what was written to
    // disk.
    const auto shot = engine::Texture::FromFile(file);

    std::vector<engine::SpriteRenderer*> frontToBack;
    engine::SpriteRenderer::CollectInDrawOrder(frontToBack);
    // Layers without a sprite draw nothing, and LayerPixel would dereference their null sprite.
    frontToBack.erase(std::remove_if(frontToBack.begin(), frontToBack.end(),
                                     [](const engine::SpriteRenderer* layer) { return !layer->sprite(); }),
                      frontToBack.end());
    // Draw order puts the rearmost layer first, while Expected stops at the first opaque one and
    // therefore needs the frontmost first.
    std::reverse(frontToBack.begin(), frontToBack.end());
    // Built from the screenshot's own size, so pixels and world points match whatever size the
    // backend produced.
    const engine::ScreenMapping mapping = engine::Camera::Main()->Mapping(shot->Width(), shot->Height());

    int compared = 0;
    int matching = 0;
    int onCharacters = 0;
    // Samples one pixel in 16 both ways, starting at 4, so rows 4, 20, 36 and so on. That keeps
    // the run short while still crossing every larger part of the figures.
    for (int y = 4; y < shot->Height(); y += 16) {
        for (int x = 4; x < shot->Width(); x += 16) {
            // Half a pixel is added to aim at the pixel's centre rather than its corner.
            const engine::Vector2 world = mapping.ToUnits({x + 0.5f, y + 0.5f});
            engine::Color expected;
            if (!Expected(frontToBack, world, expected)) {
                continue;
            }
            ++compared;
            matching += Near(shot->PixelAt(x, y), expected) ? 1 : 0;
            // Counts points where a body picture is opaque, even if hair or clothes cover it
            // there, so this measures the size of the figures and not visible skin.
            onCharacters += LayerPixel(*player.Layers().bodyimage, world).opaque ||
                                    LayerPixel(*npc.Layers().skinImage, world).opaque
                                ? 1
                                : 0;
        }
    }
    // Without a minimum, a scene with nothing to compare would pass the share below as 0 of 0.
    EXPECT_GT(compared, 5000);
    EXPECT_GT(onCharacters, 800) << "both characters fill a good part of the screen";
    // Up to about 3 percent may differ: of 6000 points at least 5820 must match. The product is
    // taken before the division, so whole numbers suffice.
    EXPECT_GE(matching, compared * 97 / 100)
        << matching << " of " << compared << " points show the right layer";

    // Both stand on the bottom edge: their figures reach below the screen and their heads stay in the upper
    // half, the main character on the left half, the companion on the right.
    const engine::Vector2 playerLeg{player.transform().Position().x - 0.5f, -4.95f};
    EXPECT_TRUE(LayerPixel(*player.Layers().bodyimage, playerLeg).opaque);
    const engine::Vector2 playerHead{player.transform().Position().x, 2.5f};
    EXPECT_TRUE(LayerPixel(*player.Layers().bodyimage, playerHead).opaque);
    // Compares the rigs' origins in screen pixels. The main character got her place on the left
    // from SetServerSprites, the companion got hers from the position set by hand.
    EXPECT_LT(mapping.ToScreen(player.transform().Position().XY()).x, shot->Width() / 2.0f);
    EXPECT_GT(mapping.ToScreen(npc.transform().Position().XY()).x, shot->Width() / 2.0f);
}

} // namespace
} // namespace varmo
