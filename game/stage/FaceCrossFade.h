#pragma once

#include "engine/async/AsyncOwner.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tween/TweenHandle.h"

#include <memory>

namespace engine {
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace varmo {

// The face of a character rig: the face layer and a second face layer that a cross-fade blends the new face
// in on. A new face interrupts a blend in flight (which jumps to its end first), so however the calls
// overlap, the rig ends on the face asked for last. The blend's tweens die with the layers, and their
// callbacks do nothing once the rig that owns this is gone.
class FaceCrossFade {
public:
    static constexpr double blendSeconds = 0.5;

    FaceCrossFade(const engine::AsyncOwner& rig, engine::Ref<engine::SpriteRenderer> face,
                  engine::Ref<engine::SpriteRenderer> secondFace);
    // The blend's callbacks point here: the object stays where its rig made it.
    FaceCrossFade(const FaceCrossFade&) = delete;
    FaceCrossFade& operator=(const FaceCrossFade&) = delete;

    // The face shown, or being blended in.
    std::shared_ptr<engine::Sprite> Shown() const;
    bool Blending() const;
    // Shows the face: blended in over blendSeconds, or at once. The face already shown changes nothing.
    void Show(std::shared_ptr<engine::Sprite> face, bool blend);
    // The opaque colour the face layer rests in (black for a silhouette).
    void SetTint(engine::Color tint);

private:
    // Ends a blend in flight at its end state.
    void Finish();

    std::weak_ptr<void> _rig;
    engine::Ref<engine::SpriteRenderer> _face;
    engine::Ref<engine::SpriteRenderer> _secondFace;
    std::shared_ptr<engine::Sprite> _target;
    engine::Color _tint = engine::Color::White();
    engine::TweenHandle _blendIn;
    engine::TweenHandle _fadeOut;
};

} // namespace varmo
