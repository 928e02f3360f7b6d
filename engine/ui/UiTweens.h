#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

// Makers of the interface's tweens, beside Tweens:: for transforms. Each starts playing at once and is bound
// to the component it changes: destroying it ends the tween, and TweenManager::KillTarget with it kills it.
// Start values are read when the tween starts.
namespace UiTweens {

// The group's opacity.
TweenHandle Fade(CanvasGroup& group, float to, double duration);
// The graphic's opacity (its colour's alpha).
TweenHandle Fade(Graphic& graphic, float to, double duration);
TweenHandle Tint(Graphic& graphic, Color to, double duration);
TweenHandle AnchoredMove(RectTransform& rect, Vector2 to, double duration);
TweenHandle AnchoredMoveX(RectTransform& rect, float to, double duration);
TweenHandle AnchoredMoveY(RectTransform& rect, float to, double duration);
TweenHandle SizeDelta(RectTransform& rect, Vector2 to, double duration);

} // namespace UiTweens

} // namespace engine
