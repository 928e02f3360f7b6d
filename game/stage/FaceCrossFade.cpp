/*
 * Changes a rig's face either at once or by fading a second layer in while the first fades out.
 * Show ends a blend in flight through Finish before it starts another, so two blends never
 * overlap. _target holds the incoming face: Shown reports it while a tween runs, and the end of
 * the blend moves it to the first layer, after which the second is transparent again.
 */
#include "game/stage/FaceCrossFade.h"

#include "engine/tween/Tweens.h"
#include "engine/world/SpriteRenderer.h"

#include <utility>

namespace varmo {
namespace {

engine::TweenHandle FadeLayer(engine::SpriteRenderer& layer, float to) {
    return engine::Tweens::To<float>(
        [&layer] { return layer.color().a; },
        [&layer](float alpha) { layer.SetColor(layer.color().WithAlpha(alpha)); }, to,
        FaceCrossFade::blendSeconds, &layer);
}

} // namespace

FaceCrossFade::FaceCrossFade(const engine::AsyncOwner& rig, engine::Ref<engine::SpriteRenderer> face,
                             engine::Ref<engine::SpriteRenderer> secondFace)
    : _rig(rig.LifetimeToken()), _face(std::move(face)), _secondFace(std::move(secondFace)) {}

std::shared_ptr<engine::Sprite> FaceCrossFade::Shown() const {
    if (Blending()) {
        return _target;
    }
    engine::SpriteRenderer* face = _face.Get();
    return face ? face->sprite() : nullptr;
}

bool FaceCrossFade::Blending() const {
    return _blendIn.IsActive() || _fadeOut.IsActive();
}

void FaceCrossFade::Show(std::shared_ptr<engine::Sprite> face, bool blend) {
    engine::SpriteRenderer* layer = _face.Get();
    // Shown already gives the incoming face during a blend, so asking for that face again does not
    // restart it.
    if (!layer || face == Shown()) {
        return;
    }
    // Finish puts the old _target on the first layer, so it must run before _target changes.
    Finish();
    _target = std::move(face);
    engine::SpriteRenderer* second = _secondFace.Get();
    // A null face has nothing to fade in, so it is set at once even when a blend is asked for.
    if (!blend || !second || !_target) {
        layer->SetSprite(_target);
        return;
    }
    second->SetSprite(_target);
    second->SetColor(_tint.WithAlpha(0.0f));
    _blendIn = FadeLayer(*second, 1.0f).SetEase(engine::Ease::OutCubic).OnComplete([this, rig = _rig] {
        if (rig.expired()) {
            return;
        }
        if (engine::SpriteRenderer* blended = _secondFace.Get()) {
            blended->SetColor(_tint.WithAlpha(0.0f));
        }
        if (engine::SpriteRenderer* shown = _face.Get()) {
            shown->SetSprite(_target);
        }
    });
    _fadeOut = FadeLayer(*layer, 0.0f).OnComplete([this, rig = _rig] {
        if (rig.expired()) {
            return;
        }
        if (engine::SpriteRenderer* shown = _face.Get()) {
            shown->SetColor(_tint);
        }
    });
}

void FaceCrossFade::SetTint(engine::Color tint) {
    Finish();
    _tint = tint.WithAlpha(1.0f);
    if (engine::SpriteRenderer* face = _face.Get()) {
        face->SetColor(_tint);
    }
}

void FaceCrossFade::Finish() {
    if (!Blending()) {
        return;
    }
    _blendIn.Kill();
    _fadeOut.Kill();
    if (engine::SpriteRenderer* face = _face.Get()) {
        face->SetSprite(_target);
        face->SetColor(_tint);
    }
    if (engine::SpriteRenderer* second = _secondFace.Get()) {
        second->SetColor(_tint.WithAlpha(0.0f));
    }
}

} // namespace varmo
