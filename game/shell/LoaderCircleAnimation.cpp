/*
 * Builds a hidden overlay from a shade, a faint full ring and a coloured radial-fill ring, and
 * animates the coloured one. SetLoader switches the whole object on or off; while it is on, Update
 * turns the ring and moves its fill back and forth. Both rings share one generated white sprite,
 * tinted by their image colours. _direction keeps the sense of the fill between frames and is not
 * reset when the overlay is hidden.
 */
#include "game/shell/LoaderCircleAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace varmo {

namespace {

constexpr float RingSize = 168.0f;
constexpr int RingTextureSide = 128;
// The ring's thickness as a share of its radius.
constexpr float RingWidth = 0.2f;
// The turning points lie inside 0 to 1, so a fill that is held within that range can still pass
// them.
constexpr float FillLow = 0.01f;
constexpr float FillHigh = 0.99f;
const engine::Color RingColor(0.95f, 0.36f, 0.72f, 1.0f);
const engine::Color TrackColor(1.0f, 1.0f, 1.0f, 0.18f);

// A white ring with smooth edges; drawn once and shared by every loader.
std::shared_ptr<engine::Sprite> RingSprite() {
    // A weak pointer does not keep the sprite alive: once the last ring using it is gone, the next
    // call draws it again.
    static std::weak_ptr<engine::Sprite> shared;
    if (std::shared_ptr<engine::Sprite> sprite = shared.lock()) {
        return sprite;
    }
    const int side = RingTextureSide;
    // For a side of 128, outer is 63 and inner is 63 * 0.8 = 50.4; the spare pixel leaves room for
    // the soft outer edge.
    const float outer = side * 0.5f - 1.0f;
    const float inner = outer * (1.0f - RingWidth);
    // Every channel starts at 255 and the loop rewrites alpha alone, so the ring stays white and
    // takes on the image's colour unchanged.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side * side * 4), 255);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Measured from the pixel's centre: x = 63 gives -0.5 and x = 64 gives 0.5, which
            // keeps the ring symmetrical.
            const float dx = static_cast<float>(x) + 0.5f - side * 0.5f;
            const float dy = static_cast<float>(y) + 0.5f - side * 0.5f;
            const float distance = std::sqrt(dx * dx + dy * dy);
            // Two one-pixel ramps multiplied, one for each edge. At distance 57 both are 1; at 63
            // the outer one is 0.5, giving alpha 127; at 40 the inner one is 0.
            const float coverage = std::clamp(outer - distance + 0.5f, 0.0f, 1.0f) *
                                   std::clamp(distance - inner + 0.5f, 0.0f, 1.0f);
            pixels[static_cast<std::size_t>((y * side + x) * 4 + 3)] =
                static_cast<std::uint8_t>(coverage * 255.0f);
        }
    }
    auto sprite = engine::Sprite::FromTexture(
        std::make_shared<engine::Texture>(side, side, std::move(pixels), "LoaderRing"));
    shared = sprite;
    return sprite;
}

engine::Image& AddRing(engine::GameObject& parent, const char* name, engine::Color color) {
    engine::RectTransform& rect = engine::RectTransform::Create(name, parent);
    rect.SetSize({RingSize, RingSize});
    engine::Image& image = rect.gameObject().AddComponent<engine::Image>();
    image.SetSprite(RingSprite());
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

} // namespace

LoaderCircleAnimation::LoaderCircleAnimation(engine::GameObject& owner, engine::Image& background,
                                             engine::Image& circle)
    : engine::Behaviour(owner), _background(background), _circle(circle) {}

LoaderCircleAnimation& LoaderCircleAnimation::Create(engine::GameObject& parent) {
    engine::RectTransform& rect = engine::RectTransform::Create("Loader", parent);
    rect.FillParent();
    engine::GameObject& overlay = rect.gameObject();
    // Raycasts are not switched off here as they are for the rings, because this image is what
    // takes the taps.
    engine::Image& background = overlay.AddComponent<engine::Image>();
    background.SetColor(DarkenedColor);
    AddRing(overlay, "Track", TrackColor);
    engine::Image& circle = AddRing(overlay, "Circle", RingColor);
    circle.SetType(engine::Image::Type::Filled);
    circle.SetFillMethod(engine::Image::FillMethod::Radial360);
    circle.SetFillOrigin(engine::Image::FillOrigin::Top);
    circle.SetFillAmount(0.0f);
    LoaderCircleAnimation& loader = overlay.AddComponent<LoaderCircleAnimation>(background, circle);
    overlay.SetActive(false);
    return loader;
}

void LoaderCircleAnimation::SetLoader(bool isActive, LoaderType type) {
    gameObject().SetActive(isActive);
    // A missing background costs just the colour; the overlay has already been shown or hidden.
    engine::Image* background = _background.Get();
    if (!background) {
        return;
    }
    switch (type) {
    case LoaderType::Transparent:
        background->SetColor(TransparentColor);
        break;
    case LoaderType::Darkened:
        background->SetColor(DarkenedColor);
        break;
    }
}

bool LoaderCircleAnimation::IsShown() const {
    return gameObject().activeInHierarchy();
}

void LoaderCircleAnimation::Update() {
    engine::Image* circle = _circle.Get();
    if (!circle) {
        return;
    }
    const float deltaTime = static_cast<float>(engine::Time::DeltaTime());
    engine::Transform& ring = circle->transform();
    // At 60 frames per second this is about -3.3 degrees a frame. fmod keeps the sign and holds
    // the angle within one turn, so it does not grow and lose precision during a long wait.
    ring.SetLocalRotation(std::fmod(ring.LocalRotation() + deltaTime * RotationSpeed, 360.0f));
    circle->SetFillAmount(circle->fillAmount() + deltaTime * static_cast<float>(_direction));
    // The fill moves by 1 per second. From 0.98 a frame of 0.0167 s gives 0.9967, past the limit,
    // so the next such frame brings it back to 0.98.
    if (circle->fillAmount() < FillLow || circle->fillAmount() > FillHigh) {
        _direction = -_direction;
        // Flipping the winding along with the direction makes the arc shrink from the end where it
        // began, so the gap travels the same way round as the growth did.
        circle->SetFillClockwise(!circle->fillClockwise());
    }
}

} // namespace varmo
