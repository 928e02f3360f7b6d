/*
 * Keeps its object gliding between its starting local height and TargetY without end; Yoyo
 * reverses each pass, so a full cycle takes twice HalfPeriodSeconds.
 */
#include "game/story/customization/DragHolderAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace varmo {

DragHolderAnimation::DragHolderAnimation(engine::GameObject& owner) : Behaviour(owner) {}

void DragHolderAnimation::Awake() {
    engine::Tweens::LocalMoveY(transform(), TargetY, HalfPeriodSeconds)
        .SetEase(engine::Ease::InOutCubic)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

} // namespace varmo
