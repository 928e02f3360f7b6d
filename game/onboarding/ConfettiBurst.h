#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/RandomSource.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <vector>

namespace engine {
class Image;
class RectTransform;
} // namespace engine

namespace varmo {

// A celebration: a fixed number of paper pieces burst from the top of the screen each time the object is
// shown, tumble down and fade, and the object hides itself when they are gone. The pieces are made once and
// never take taps.
class ConfettiBurst : public engine::Behaviour {
public:
    static constexpr double Duration = 3.0;

    ConfettiBurst(engine::GameObject& owner, int pieceCount, std::uint64_t seed);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    struct Piece {
        engine::Ref<engine::RectTransform> rect;
        engine::Ref<engine::Image> image;
        engine::Vector2 velocity;
        float spin = 0.0f;
    };

    void Scatter();

    int _pieceCount;
    engine::RandomSource _random;
    std::vector<Piece> _pieces;
    double _elapsed = 0.0;
};

} // namespace varmo
