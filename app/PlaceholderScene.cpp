/*
 * Draws its two pictures in memory, so the scene needs no image files. The sprite helpers compute
 * RGBA bytes row by row, move them into a texture and wrap that in a shared sprite. Build hands
 * the gem to a world renderer and the rounded square to a canvas image, then hangs three labels
 * under the panel, so they follow it when it moves.
 */
#include "PlaceholderScene.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/ColorBytes.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using engine::Color;
using engine::Vector2;

// White with soft rounded corners, for 9-slicing into panels of any size.
std::shared_ptr<engine::Sprite> RoundedSprite(int radius) {
    // The two extra pixels form the middle band that slicing stretches. For radius 48 the side is
    // 98: a 48-pixel border, 2 pixels, then another 48.
    int side = radius * 2 + 2;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side * side) * 4, 255);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Distance from the pixel centre to the middle band, zero inside it. With radius 48, x
            // = 0 gives 47.5 and x = 48 gives 0.
            float dx =
                std::max({static_cast<float>(radius) - (x + 0.5f), 0.0f, (x + 0.5f) - (side - radius)});
            float dy =
                std::max({static_cast<float>(radius) - (y + 0.5f), 0.0f, (y + 0.5f) - (side - radius)});
            // Signed distance to the rounded outline, negative inside. Alpha becomes 0.5 on the
            // arc and changes by 1 per pixel, which smooths the corners. Halfway along a straight
            // side the outermost pixel has -0.5, so its alpha is a full 1.
            float outside = std::sqrt(dx * dx + dy * dy) - static_cast<float>(radius);
            pixels[static_cast<std::size_t>(y * side + x) * 4 + 3] =
                engine::ColorBytes::Channel(0.5f - outside);
        }
    }
    auto texture = std::make_shared<engine::Texture>(side, side, std::move(pixels), "rounded");
    float border = static_cast<float>(radius);
    return std::make_shared<engine::Sprite>(
        texture, engine::Rect(0, 0, static_cast<float>(side), static_cast<float>(side)), Vector2{0.5f, 0.5f},
        100.0f, engine::SpriteBorder{border, border, border, border}, "rounded");
}

// A cut gem: four facets lit from the upper left, with soft edges.
std::shared_ptr<engine::Sprite> CrystalSprite(int size) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size * size) * 4);
    const Color facets[4] = {
        {0.55f, 0.90f, 1.00f}, {0.25f, 0.60f, 0.95f}, {0.35f, 0.75f, 1.00f}, {0.10f, 0.35f, 0.80f}};
    float half = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Dividing by 0.62 of the half size makes the gem narrower than it is tall.
            float u = (x + 0.5f - half) / (half * 0.62f);
            float v = (y + 0.5f - half) / half;
            // The outline is the diamond where |u| + |v| = 1, and edge is positive inside it. At
            // size 256 one row changes edge by 0.5, so the fade at the top and bottom tips takes
            // about two rows.
            float edge = (1.0f - (std::abs(u) + std::abs(v))) * half * 0.5f;
            // The signs of u and v pick the quadrant: u = 0.3, v = -0.2 gives index 1 + 0.
            const Color& facet = facets[(u < 0.0f ? 0 : 1) + (v < 0.0f ? 0 : 2)];
            // Brightens from 1.0 at the tips to 1.25 across the middle, so Channel also receives
            // values above 1.
            float shine = 1.0f + 0.25f * (1.0f - std::abs(v));
            std::uint8_t* pixel = pixels.data() + static_cast<std::size_t>(y * size + x) * 4;
            pixel[0] = engine::ColorBytes::Channel(facet.r * shine);
            pixel[1] = engine::ColorBytes::Channel(facet.g * shine);
            pixel[2] = engine::ColorBytes::Channel(facet.b * shine);
            pixel[3] = engine::ColorBytes::Channel(edge + 0.5f);
        }
    }
    return engine::Sprite::FromTexture(
        std::make_shared<engine::Texture>(size, size, std::move(pixels), "crystal"));
}

// Adds a centred label under the parent and returns it so that the caller can restyle it, as Build
// does with the subtitle's colour.
engine::Text& AddText(engine::GameObject& parent, const char* name, std::string text, float size,
                      Vector2 position, Vector2 box) {
    engine::RectTransform& rect = engine::RectTransform::Create(name, parent);
    rect.SetSize(box);
    rect.SetAnchoredPosition(position);
    engine::Text& label = rect.gameObject().AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    return label;
}

} // namespace

void PlaceholderScene::Build(engine::Scene&) {
    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(5.0f);
    camera.SetBackgroundColor(Color(0.11f, 0.09f, 0.20f));

    engine::GameObject& gem = engine::GameObject::Create("Crystal");
    engine::SpriteRenderer& gemRenderer = gem.AddComponent<engine::SpriteRenderer>();
    gemRenderer.SetSprite(CrystalSprite(256));
    gem.transform().SetPosition({0.0f, -2.2f, 0.0f});
    // The gem bobs by 0.3 units, from -2.2 to -1.9 and back.
    engine::Tweens::LocalMoveY(gem.transform(), -1.9f, 1.5)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);

    engine::Canvas& canvas = engine::Canvas::Create("Canvas");
    engine::RectTransform& panelRect = engine::RectTransform::Create("Panel", canvas.gameObject());
    panelRect.SetSize({900.0f, 640.0f});
    panelRect.SetAnchoredPosition({0.0f, 420.0f});
    engine::Image& panel = panelRect.gameObject().AddComponent<engine::Image>();
    panel.SetSprite(RoundedSprite(48));
    // Slicing keeps the 48-pixel corners round at 900 by 640; plain stretching would distort them.
    // The sprite is white so that the colour below alone decides the tint.
    panel.SetType(engine::Image::Type::Sliced);
    panel.SetColor(Color(0.93f, 0.45f, 0.36f, 0.92f));

    // The label boxes must not overlap: title and subtitle centres are 180 apart with half heights
    // of 80 each, which leaves a gap of 20.
    AddText(panelRect.gameObject(), "Title", "<b>Varmo</b>", 120.0f, {0.0f, 160.0f}, {820.0f, 160.0f});
    engine::Text& subtitle =
        AddText(panelRect.gameObject(), "Subtitle", "Интерактивные истории\n<i>Interactive stories</i>",
                56.0f, {0.0f, -20.0f}, {820.0f, 160.0f});
    subtitle.SetColor(Color(1.0f, 0.95f, 0.88f));
    AddText(panelRect.gameObject(), "Status", "<color=#FFE08AFF>Движок готов</color> · engine ready", 40.0f,
            {0.0f, -200.0f}, {820.0f, 80.0f});
}
