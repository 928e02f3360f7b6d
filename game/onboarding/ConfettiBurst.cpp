/*
 * Moves a fixed pool of coloured rectangles by hand, without a particle system. Awake builds the
 * pool, enabling the object scatters it above the top edge with fresh random motion, and Update
 * adds gravity, movement, spin and fade. The pool and the elapsed clock carry over between runs,
 * so hiding and showing the object again is enough to replay the burst.
 */
#include "game/onboarding/ConfettiBurst.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <string>

namespace varmo {

namespace {

// Gentle, so the pieces float down like paper.
constexpr float Gravity = 225.0f;
// Pieces start fading this long before the burst ends.
constexpr double FadeSeconds = 1.0;

const std::array<engine::Color, 5> Palette{
    engine::Color(1.0f, 0.78f, 0.25f, 1.0f), engine::Color(0.91f, 0.33f, 0.74f, 1.0f),
    engine::Color(0.45f, 0.78f, 1.0f, 1.0f), engine::Color(0.55f, 0.92f, 0.62f, 1.0f),
    engine::Color(1.0f, 1.0f, 1.0f, 1.0f)};

} // namespace

// A negative count becomes zero, which keeps the cast to an unsigned size in Awake from wrapping
// to a huge reserve.
ConfettiBurst::ConfettiBurst(engine::GameObject& owner, int pieceCount, std::uint64_t seed)
    : Behaviour(owner), _pieceCount(std::max(0, pieceCount)), _random(seed) {}

void ConfettiBurst::Awake() {
    _pieces.reserve(static_cast<std::size_t>(_pieceCount));
    for (int index = 0; index < _pieceCount; ++index) {
        engine::RectTransform& rect =
            engine::RectTransform::Create("Piece" + std::to_string(index), gameObject());
        // Anchoring at the bottom left corner makes positions run from 0 to the parent's width and
        // height, as Scatter assumes.
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.SetSize({_random.Range(14.0f, 24.0f), _random.Range(26.0f, 40.0f)});
        engine::Image& image = rect.gameObject().AddComponent<engine::Image>();
        // The palette repeats, so piece 5 has the colour of piece 0.
        image.SetColor(Palette[static_cast<std::size_t>(index) % Palette.size()]);
        image.SetRaycastTarget(false);
        _pieces.push_back({&rect, &image, {}, 0.0f});
    }
}

void ConfettiBurst::OnEnable() {
    Scatter();
}

void ConfettiBurst::Scatter() {
    _elapsed = 0.0;
    const engine::Vector2 size = engine::RectTransform::Of(gameObject()).Size();
    for (Piece& piece : _pieces) {
        if (!piece.rect || !piece.image) {
            continue;
        }
        // The random extra height, up to 500 units above the top edge, makes the pieces enter one
        // after another instead of in a line.
        piece.rect->SetAnchoredPosition({_random.Range(0.0f, size.x), size.y + _random.Range(0.0f, 500.0f)});
        piece.rect->transform().SetLocalRotation(_random.Range(0.0f, 360.0f));
        piece.velocity = {_random.Range(-220.0f, 220.0f), _random.Range(-500.0f, -100.0f)};
        piece.spin = _random.Range(-360.0f, 360.0f);
        // An earlier run leaves the pieces faded out, so the alpha has to be restored here.
        engine::Color color = piece.image->color();
        color.a = 1.0f;
        piece.image->SetColor(color);
    }
}

void ConfettiBurst::Update() {
    const float delta = static_cast<float>(engine::Time::DeltaTime());
    _elapsed += delta;
    if (_elapsed >= Duration) {
        gameObject().SetActive(false);
        return;
    }
    // With 2.5 of the 3 seconds gone, (3 - 2.5) / 1 gives an alpha of 0.5; during the first two
    // seconds the clamp holds it at 1.
    const float alpha = static_cast<float>(std::clamp((Duration - _elapsed) / FadeSeconds, 0.0, 1.0));
    for (Piece& piece : _pieces) {
        if (!piece.rect || !piece.image) {
            continue;
        }
        piece.velocity.y -= Gravity * delta;
        piece.rect->SetAnchoredPosition(piece.rect->anchoredPosition() + piece.velocity * delta);
        piece.rect->transform().SetLocalRotation(piece.rect->transform().LocalRotation() +
                                                 piece.spin * delta);
        engine::Color color = piece.image->color();
        // Skips the colour write while the alpha stands still, as it does until the fade begins.
        if (color.a != alpha) {
            color.a = alpha;
            piece.image->SetColor(color);
        }
    }
}

} // namespace varmo
