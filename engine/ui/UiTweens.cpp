/*
 * Makes each tween out of a getter for the animated value, a setter that writes a step back, and
 * the component's address as the bound target. The lambdas hold the component by reference, not a
 * copy, so they are valid only while it lives, and the target passed last is what ties the tween
 * to that lifetime. A new maker should pass the same component in all three places.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::UiTweens {

TweenHandle Fade(CanvasGroup& group, float to, double duration) {
    return Tweens::To<float>([&group] { return group.alpha(); },
                             [&group](float alpha) { group.SetAlpha(alpha); }, to, duration, &group);
}

TweenHandle Fade(Graphic& graphic, float to, double duration) {
    return Tweens::To<float>([&graphic] { return graphic.alpha(); },
                             [&graphic](float alpha) { graphic.SetAlpha(alpha); }, to, duration, &graphic);
}

TweenHandle Tint(Graphic& graphic, Color to, double duration) {
    return Tweens::To<Color>([&graphic] { return graphic.color(); },
                             [&graphic](Color color) { graphic.SetColor(color); }, to, duration, &graphic);
}

TweenHandle AnchoredMove(RectTransform& rect, Vector2 to, double duration) {
    return Tweens::To<Vector2>([&rect] { return rect.anchoredPosition(); },
                               [&rect](Vector2 position) { rect.SetAnchoredPosition(position); }, to,
                               duration, &rect);
}

TweenHandle AnchoredMoveX(RectTransform& rect, float to, double duration) {
    return Tweens::To<float>([&rect] { return rect.anchoredPosition().x; },
                             [&rect](float x) {
                                 // The y is read again at each step instead of once at the start,
                                 // so AnchoredMoveY or other code can change it while this tween
                                 // runs.
                                 rect.SetAnchoredPosition({x, rect.anchoredPosition().y});
                             },
                             to, duration, &rect);
}

TweenHandle AnchoredMoveY(RectTransform& rect, float to, double duration) {
    return Tweens::To<float>([&rect] { return rect.anchoredPosition().y; },
                             [&rect](float y) {
                                 // The current x is kept for the same reason, so the two axes can
                                 // run with different durations.
                                 rect.SetAnchoredPosition({rect.anchoredPosition().x, y});
                             },
                             to, duration, &rect);
}

TweenHandle SizeDelta(RectTransform& rect, Vector2 to, double duration) {
    return Tweens::To<Vector2>([&rect] { return rect.sizeDelta(); },
                               [&rect](Vector2 size) { rect.SetSizeDelta(size); }, to, duration, &rect);
}

} // namespace engine::UiTweens
